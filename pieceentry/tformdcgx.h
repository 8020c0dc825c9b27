#pragma once

#include <QDialog>

#include "core/formshownonce.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class GridPackView;

// The process multi-select of the entry screens: the caller fills qdcgx; the user ticks processes (sgkgx.sfxz)
// and picks with "选择" (mrYes). "查询" lists processes by name or initials, for one model or for all. Given the
// model of the row being filled, the dialog stays on that model: a process of another model is never offered.
class TFormdcgx : public FormShownOnce<QDialog>
{
    Q_OBJECT
public:
    explicit TFormdcgx(QWidget *owner = nullptr, const QString &model = QString());

    QLineEdit *Edit1;
    QComboBox *ComboBox1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    GridPackView *dbgrid3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow() override;
    void BitBtn1Click();
    void dbgrid3DblClick();

    QString m_model;
};
