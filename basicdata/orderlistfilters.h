#pragma once

#include <QString>

class DateEdit;
class QComboBox;
class QHBoxLayout;
class QLineEdit;

// The filters of an order list, as the order screen and the progress screen both show them: number (Edit1),
// model (Edit2), done state (ComboBox1: 所有/是/否) and the registration dates (Edit3 with BitBtn1, Edit4 with
// BitBtn2). The screen places row() and presets the dates.
class OrderListFilters
{
public:
    OrderListFilters();

    // The filters in one row, the number captioned `numberCaption`.
    QHBoxLayout *row(const QString &numberCaption) const;
    // Opens the order list qddcx on what the filters hold (see OpenOrderList).
    void open() const;

    QLineEdit *Edit1, *Edit2;
    QComboBox *ComboBox1;
    DateEdit *Edit3, *Edit4;
};
