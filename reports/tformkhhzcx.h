#pragma once

#include "reports/quantitysummaryscreen.h"

class ButtonEdit;
class ListGridView;
class QGroupBox;
class QStackedWidget;
class QLineEdit;

// "款式汇总": quantity and amount (quantity x unit price) per model and process, of a month or a date range.
class TFormkhhzcx : public QuantitySummaryScreen
{
    Q_OBJECT
public:
    explicit TFormkhhzcx(QWidget *parent = nullptr);

private:
    void periodChosen() override;
    Dataset *shownResult() const override;
    void spSkinButton1Click(); // 统计
    void spSkinButton2Click(); // 导出Excel

    QGroupBox *m_monthBox, *m_rangeBox;
    QStackedWidget *m_periodBoxes;
    ButtonEdit *Edit1;
    QLineEdit *Edit2;
    ListGridView *DBGrid1, *DBGrid2;
};
