#pragma once

#include <QDialog>

#include "core/formshownonce.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The login dialog "用户登录". Its owner is the main window, whose menu the operator's rights apply to and whose
// status bar shows the operator and the date.
class Tloginfm : public FormShownOnce<QDialog>
{
    Q_OBJECT
public:
    explicit Tloginfm(QWidget *owner);
    ~Tloginfm() override;

    // Applies the rights of CurrentUserCode to the owner's menu: with rights, only granted items stay enabled.
    void ApplyUserRights();

    // Esc does not leave the login; only "退出" does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow() override;
    void Timer1Timer();
    void Edit1KeyPress();
    void Edit2KeyPress();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();
    void showOperatorAndDate();

    QLabel *Label1;
    QLineEdit *Edit1;
    QLabel *Label2;
    QLineEdit *Edit2;
    QLabel *lts;
    QPushButton *spSkinButton3;
    QPushButton *spSkinButton1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QTimer *Timer1;
    int LoginFailures = 0;
};
