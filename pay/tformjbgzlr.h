#pragma once

#include "pay/payrecordscreen.h"

// Overtime pay ("加班"), kept in gzjb with hours and rate; the wage-slip run adds the month's sum to the pay.
class TFormjbgzlr : public PayRecordScreen
{
    Q_OBJECT
public:
    explicit TFormjbgzlr(QWidget *parent = nullptr);
};
