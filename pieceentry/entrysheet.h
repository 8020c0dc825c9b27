#pragma once

#include <QString>

class Dataset;

// The sheet jjgz_sgk on the data module's qsg, as every entry screen works it.
namespace EntrySheet {

struct Totals
{
    double quantity = 0;
    double amount = 0;
};

// The insert of a sheet row, prepared on qin with the values of a blank row: the empty text in the texts, Null in the
// numbers and the date, the operator in czy; `remark` names bzsm too (the empty text). Callers set what their rows
// hold before each exec.
Dataset *PrepareRowInsert(bool remark = false);
// Inserts blank rows, in one transaction; `emptyRemark` names bzsm too (the empty text).
void AddBlankRows(int count, bool emptyRemark = false);
// Reopens qsg in iid order, or the order given, on its first row.
void Reopen(const QString &order = QStringLiteral(" order by iid "));
// Quantity and amount of the whole sheet.
Totals Sum();

// What a row holding `process` of `model` at `price` is: a process of that model at its price, or not.
enum class ProcessFault
{
    None,
    NotOfModel, // the model has no process of that number
    OtherPrice  // the process's price is another
};
// A row with a quantity is saved only as a process of its model at that process's price.
ProcessFault CheckProcess(const QString &model, const QString &process, double price);

} // namespace EntrySheet
