#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "清除指定员工年月计件工资": the employee, wage year and month whose saved piece wages the caller deletes on
// "确定" (mrYes). "确定" refuses an empty employee or a year or month out of range with the dialog kept open; the
// caller reads the checked year and month from `nf` and `yf`.
class TFormqczd : public QDialog
{
    Q_OBJECT
public:
    explicit TFormqczd(QWidget *owner = nullptr);

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    int nf = 0;
    int yf = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BitBtn1Click();
    void BitBtn3Click();
};
