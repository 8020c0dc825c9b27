#pragma once

#include "pay/monthpayscreen.h"

class DateEdit;
class QLineEdit;
class QPushButton;

// "行政工资管理": the monthly pay of the administrative staff (x_xzgzb), with the copy of a whole month into
// another and the delete of a whole month.
class TFormxzgzgl : public MonthPayScreen
{
    Q_OBJECT
public:
    explicit TFormxzgzgl(QWidget *parent = nullptr);

private:
    // One row of the month being copied, read before anything is written.
    struct CopiedPay
    {
        QString ygbh, ygxm;
        double dxje, jjje, jbje, kkje, zgzje;
    };

    void FormShow() override;
    void BitBtn8Click();  // 计算总工资
    void BitBtn1Click();  // 新增
    void BitBtn2Click();  // 保存
    void BitBtn6Click();  // employee lookup
    void BitBtn13Click(); // 复制工资
    void BitBtn15Click(); // 批量删除
    void Edit4KeyPress();
    QList<CopiedPay> readMonth(int nf, int yf);
    int countMonth(int nf, int yf);
    void deleteMonth(int nf, int yf);

    QLineEdit *Edit1, *Edit2; // year, month
    DateEdit *Edit3;          // registration date
    QLineEdit *Edit4, *Edit5; // employee number, name
    QLineEdit *Edit6, *Edit7, *Edit10, *Edit8, *Edit9;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn8;
};
