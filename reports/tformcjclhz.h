#pragma once

#include "reports/quantitysummaryscreen.h"

class ListGridView;
class QLineEdit;

// "车间产量汇总": quantities per workshop, model and process (or per process only) of a month or a date range,
// printed per workshop.
class TFormcjclhz : public QuantitySummaryScreen
{
    Q_OBJECT
public:
    explicit TFormcjclhz(QWidget *parent = nullptr);

private:
    void workshopOptionChosen();
    void spSkinButton1Click(); // 统计
    void spSkinButton2Click(); // 导出Excel
    void spSkinButton3Click(); // 打印
    // Opens the summary per workshop and model, or per process only, and shows its figures; false when it found
    // nothing.
    bool summarise(bool perWorkshop, const Period &period, const QList<Filter> &filters);

    QRadioButton *rb1, *rb2;
    QLineEdit *Edit1;
    ListGridView *DBGrid1;
};
