#pragma once

#include "pay/monthpayscreen.h"

class DateEdit;
class QLineEdit;
class QPushButton;

// "销售人员工资管理": the monthly pay of the sales staff (x_xsgzb). The screen works out the sales without VAT,
// the tax, the commission and the total itself, and saves what its edits show.
class TFormxsgz : public MonthPayScreen
{
    Q_OBJECT
public:
    explicit TFormxsgz(QWidget *parent = nullptr);

private:
    void FormShow() override;
    void BitBtn6Click(); // 计算工资
    void BitBtn2Click(); // 新增
    void BitBtn3Click(); // 保存
    void BitBtn1Click(); // employee lookup
    void clearEntry();

    QLineEdit *Edit13, *Edit14; // year, month
    DateEdit *Edit16;           // registration date
    QLineEdit *Edit1, *Edit2;   // employee number, name
    QLineEdit *Edit3, *Edit4, *Edit15, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12;
    QPushButton *BitBtn2, *BitBtn3, *BitBtn6;
};
