#pragma once

#include <QHash>

#include "pay/payquery.h"
#include "pay/payscreen.h"

class DateEdit;
class ListGridView;
class PanelStatusBar;
class QComboBox;
class QLineEdit;

// "员工考勤管理": attendance records with the full-attendance bonus; the entry tab lists the entry month, the query
// tab any month, department or date range.
class TFormygkqcx : public PayScreen
{
    Q_OBJECT
public:
    explicit TFormygkqcx(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Entry tab.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn11Click();
    void Edit5Change();
    // The entry list of the entry year and month, with its count and total.
    void reopenEntryList();
    // Query tab.
    void TabSheet2Show();
    void BitBtn7Click();
    void BitBtn10Click();
    void BitBtn15Click();
    void DBGrid2CellClick();

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit7, *Edit8, *Edit9;
    DateEdit *Edit6;
    QLineEdit *Edit10, *Edit11, *Edit12;
    QComboBox *ComboBox1;
    DateEdit *Edit13, *Edit14;
    ListGridView *DBGrid1, *DBGrid2;
    PanelStatusBar *StatusBar1, *StatusBar2;
    // Where Enter moves the focus from an edit.
    QHash<QObject *, QWidget *> m_enterMoves;
    // The query tab's list and total, kept for the refresh after an edit.
    PayQuery m_query;
};
