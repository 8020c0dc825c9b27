#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The change-password dialog "密码录入框": asks for the old password and the new one twice. On "确定" it closes
// with mrYes; the caller reads the old password from Edit1 and the new one from Edit3 before the dialog goes.
class Tmmlr1_fm : public QDialog
{
    Q_OBJECT
public:
    explicit Tmmlr1_fm(QWidget *owner);

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QPushButton *BitBtn1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BitBtn1Click();
    void refuse(const QString &text, const QString &title, QLineEdit *focus);
};
