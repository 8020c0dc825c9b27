#pragma once

#include <QString>
#include <memory>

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

// The process numbered `number` of `model`, open on a dataset of its own: empty when the model has none.
std::unique_ptr<Dataset> FindProcess(const QString &model, const QString &number);
// Every row takes `model`, by one statement. A row whose model changes while it holds a process number takes that
// number's process of `model` (name, unit, price and the amount with them), as a row being edited does; when
// `model` has none, the name, unit and price are emptied and the save refuses the row.
void GiveModel(const QString &model);

} // namespace EntrySheet
