#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class GridPackView;

// The process multi-select of the entry screens: the caller fills qdcgx; the user ticks processes (sgkgx.sfxz)
// and picks with "选择" (mrYes). "查询" lists processes by name or initials, for one model or for all.
class TFormdcgx : public QDialog
{
    Q_OBJECT
public:
    explicit TFormdcgx(QWidget *owner = nullptr);
    ~TFormdcgx() override;

    QLineEdit *Edit1;
    QComboBox *ComboBox1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    GridPackView *dbgrid3;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void BitBtn1Click();
    void dbgrid3DblClick();

    bool m_shown = false;
};

extern TFormdcgx *Formdcgx;
