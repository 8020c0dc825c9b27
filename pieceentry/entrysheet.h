#pragma once

#include <QString>

// The sheet jjgz_sgk on the data module's qsg, as every entry screen works it.
namespace EntrySheet {

struct Totals
{
    double quantity = 0;
    double amount = 0;
};

// Inserts blank rows, in one transaction; `emptyRemark` names bzsm too (the empty text).
void AddBlankRows(int count, bool emptyRemark = false);
// Reopens qsg in iid order, or the order given, on its first row.
void Reopen(const QString &order = QStringLiteral(" order by iid "));
// Quantity and amount of the whole sheet.
Totals Sum();

} // namespace EntrySheet
