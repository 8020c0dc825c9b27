#pragma once

#include <QDialog>

#include "core/formshownonce.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The login dialog "用户登录", owned by the main window. After each attempt it tells the operator that attempt
// leaves current, with the operator's rights, through `attempted`. It closes with Accepted once an operator has
// logged in, else with Rejected; closed before any attempt, it closes the main window too.
class Tloginfm : public FormShownOnce<QDialog>
{
    Q_OBJECT
public:
    explicit Tloginfm(QWidget *owner);
    ~Tloginfm() override;

    // Esc does not leave the login; only "退出" does.
    void reject() override;

signals:
    // CurrentUserCode and the names of the menus and menu items granted to it (none when it has no rights).
    void attempted(const QString &code, const QStringList &granted);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow() override;
    void Timer1Timer();
    void Edit1KeyPress();
    void Edit2KeyPress();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();
    void ApplyUserRights();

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
    bool LoginTried = false;
    bool LoginOk = false;
};
