#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The password dialog "对话输入框" of the operator screen: "确定" closes with mrYes, "取消" with mrNo.
class TDialogfm : public QDialog
{
    Q_OBJECT
public:
    explicit TDialogfm(QWidget *owner);

    QLabel *l1;
    QLabel *Label1;
    QLabel *Label2; // set by the caller to "用户代号：" and the code
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

private:
    void BitBtn1Click();
    void BitBtn2Click();
};
