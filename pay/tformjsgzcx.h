#pragma once

#include "pay/payquery.h"
#include "pay/payscreen.h"

class PanelStatusBar;
class QLineEdit;
class QPushButton;
class TimeWageFields;

// Time wages ("计时工资管理"), kept in x_jsgzb: an entry tab with the list of the month being entered, its
// remarks and the edit dialog TFormxgjs, and a query tab with the summary dialog TFormjshz. The wage-slip run adds
// the month's sum to each employee's pay.
class TFormjsgzcx : public PayScreen
{
    Q_OBJECT
public:
    explicit TFormjsgzcx(QWidget *parent = nullptr);

    TimeWageFields *fields;
    QPushButton *BitBtn2;
    ListGridView *DBGrid1, *DBGrid2;
    PanelStatusBar *sb1, *sb2;
    QLineEdit *Edit17, *Edit18, *Edit19;

protected:
    void FormShow() override;

private:
    void buildEntryTab();
    void buildQueryTab();
    // The entry list: the month of the entry tab's year and month edits, with its count and total.
    void openMonth(PayQuery &query, PanelStatusBar *bar);

    void pg1Change(int index);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn14Click();
    void BitBtn3Click();
    void BitBtn13Click();
    void BitBtn9Click();
    void BitBtn8Click();
    void DBGrid1CellClick();

    PayQuery m_entry;
    PayQuery m_query;
};
