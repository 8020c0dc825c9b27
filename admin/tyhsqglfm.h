#pragma once

#include <QWidget>

#include "core/formshownonce.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ListGridView;

// The rights editor "用户授权管理": grants and revokes the main-menu rights of an operator from the catalogues
// fcd (main functions) and scd (their sub-functions).
class Tyhsqglfm : public FormShownOnce<QWidget>
{
    Q_OBJECT
public:
    explicit Tyhsqglfm(QWidget *parent = nullptr);
    ~Tyhsqglfm() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow() override;
    void FormClose();
    void ComboBox1Change();
    void ComboBox1Exit();
    void Look1Enter();
    void look3Enter();
    void Look2Enter();
    void Look1DblClick();
    void look3DblClick();
    void Look2DblClick();
    void SB1Click();
    void SB3Click();
    void SB4Click();
    void sb2Click();
    void scjl(bool subFunction);
    void grantMainFunction();
    void grantSubFunction();
    void insertRight(const QString &code, const QString &funcename, const QString &funccname);
    // Replaces the operator's right to the current main function (or sub-function).
    void regrant(bool subFunction, const QString &code);
    void openRights(const QString &code);
    void openSubFunctions();
    void setActiveLabel(QLabel *active);
    bool refuseEmptyCode();
    bool refuseAdmin();
    bool canGrantByDoubleClick();
    QString chosenCode() const;

    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    ListGridView *Look1;
    ListGridView *look3;
    ListGridView *Look2;
    QLabel *Label1;
    QLabel *Label5;
    QLabel *Label2;
    QPushButton *SB1;
    QPushButton *SB3;
    QPushButton *SB4;
    QPushButton *sb2;
    QPushButton *BitBtn1;
    QLabel *m_activeLabel = nullptr;
};
