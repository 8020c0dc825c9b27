#pragma once

#include <functional>

#include "core/pick/pickdialog.h"

class QComboBox;
class QLineEdit;
class DateEdit;

// Picks an order from qdcdd (no close box). Filters: the order number / customer edit (Edit1), the date range
// "登记日期从" (Edit2, date button BitBtn1) .. "到" (Edit3, BitBtn2) and "是否完成" (ComboBox1: 所有, 是, 否).
class TFormdcddcx : public PickDialog
{
    Q_OBJECT
public:
    explicit TFormdcddcx(QWidget *owner = nullptr);

    // The order picker of the entry screens: the dialog with the dates today - 90 days .. today and the order
    // number / customer search `search`, its "查询" clicked, shown modally; on "选择" with a row, `copy` reads
    // qdcdd's current row. The dialog is freed and qdcdd closed in every case. Returns whether `copy` ran.
    static bool PickOrder(QWidget *owner, const std::function<void()> &copy, const QString &search = {});

    // "登记日期从" := today - 90 days, "到" := today.
    void setRecentDates();

    QLineEdit *Edit1;
    DateEdit *Edit2;
    DateEdit *Edit3;
    QComboBox *ComboBox1;

protected:
    void Button1Click() override;
    bool canPick() const override;
    void FormShow() override;

private:
    QString m_search; // what the search edit holds when the dialog shows
};
