#pragma once

#include "pay/payrecordscreen.h"

// Deductions ("扣款"), kept in gzkk; the wage-slip run takes the month's sum off each employee's pay.
class TFormgzkk : public PayRecordScreen
{
    Q_OBJECT
public:
    explicit TFormgzkk(QWidget *parent = nullptr);
};
