#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "清除指定员工年月计件工资": the employee, wage year and month whose saved piece wages the caller deletes on
// "确定" (mrYes).
class TFormqczd : public QDialog
{
    Q_OBJECT
public:
    explicit TFormqczd(QWidget *owner = nullptr);
    ~TFormqczd() override;

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BitBtn3Click();
};

extern TFormqczd *Formqczd;
