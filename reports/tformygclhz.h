#pragma once

#include "reports/quantitysummaryscreen.h"

class ButtonEdit;
class ListGridView;

// "员工所做工序汇总": quantities per employee and process of a month or a date range, printed per workshop or per
// employee.
class TFormygclhz : public QuantitySummaryScreen
{
    Q_OBJECT
public:
    explicit TFormygclhz(QWidget *parent = nullptr);

private:
    void periodChosen() override;
    void spSkinButton1Click(); // 统计
    void printMonth(bool byWorkshop);
    void spSkinButton4Click(); // 导出Excel
    void BitBtn1Click();       // model lookup
    void BitBtn2Click();       // employee lookup

    ButtonEdit *Edit1, *Edit2;
    ListGridView *DBGrid1;
};
