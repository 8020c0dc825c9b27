#pragma once

#include <QString>
#include <functional>

// The two imports of basic data from a workbook in a fixed layout: row 1 holds titles, data rows follow, the
// columns are fixed per import. The whole first sheet is read and checked before anything is written; a row that
// cannot be stored stops the import with its row number and reason, and nothing is written. Then, in one
// transaction, the table is emptied (for a replace) and the rows whose key is not yet present are inserted.
namespace BasicDataImport {

enum class Kind
{
    Processes, // sgkgx: model, process number, process name, unit, unit price
    Employees, // ryk: employee number, name, department, hourly rate
};

struct Result
{
    int imported = 0;
    int skipped = 0; // key already present, or the first two columns not both filled
};

// Moves along the checked rows as they are written: `row` of `rows`.
using Progress = std::function<void(int row, int rows)>;

// Throws AppError with the clerk's message when the file cannot be read or a row is bad; nothing is written then.
Result run(Kind kind, const QString &path, bool replace, const Progress &progress = {});

} // namespace BasicDataImport
