#pragma once

#include "pay/payquery.h"
#include "pay/payrecordkind.h"
#include "pay/payscreen.h"

class ButtonEdit;
class PanelStatusBar;
class QComboBox;
class QLineEdit;
class QPushButton;

// The screen shape of deductions and overtime: an entry tab that saves one row at a time and lists the rows of the
// last eight days, a query tab with count and total where rows are deleted or edited in a dialog, and a tab of
// monthly sums per employee. Each screen gives its PayRecordKind; the handlers keep the names of the deductions
// screen, which the overtime screen shares.
class PayRecordScreen : public PayScreen
{
    Q_OBJECT
public:
    PayRecordScreen(PayRecordKind kind, QWidget *parent);

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildEntryTab();
    void buildQueryTab();
    void buildSummaryTab();
    QLineEdit *entryEdit(const QString &name) const;

    void bitiniClick();
    void openEntryList();
    void spSkinButton1Click();
    void spSkinButton3Click();
    void Edit1KeyPress();
    void BitBtn4Click();
    void Edit5Exit();
    void spSkinButton4Click();
    void spSkinButton6Click();
    void spSkinButton7Click();
    void spSkinButton10Click();
    void DBGrid2CellClick();

    const PayRecordKind m_kind;
    PayQuery m_query;

public:
    // Entry tab.
    ButtonEdit *Edit1;
    QLineEdit *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    QLineEdit *Edit15 = nullptr, *Edit16 = nullptr; // hours and rate
    QPushButton *bitini;
    ListGridView *DBGrid1;
    // Query tab.
    QLineEdit *Edit9, *Edit10, *Edit11;
    QComboBox *ComboBox1;
    PanelStatusBar *sb1;
    ListGridView *DBGrid2;
    // Summary tab.
    QLineEdit *Edit12, *Edit13, *Edit14;
    QComboBox *ComboBox2;
    ListGridView *DBGrid3;
};
