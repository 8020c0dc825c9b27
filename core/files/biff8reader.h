#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include "core/files/workbooksheet.h"

// Reads an Excel 97-2003 workbook (BIFF8 in its compound file) directly, in one pass over its records; numbers in
// a date or time format become text as in an .xlsx. Every offset and length in the file is checked against the
// bytes there are, so a damaged file ends the reading without harm.
namespace Biff8Reader {

// The sheets in workbook order; nullopt for a file this reader does not make sense of (another BIFF version, a
// damaged compound file), which FreeXL then tries. Throws WorkbookError for a workbook with a password, an
// encrypted .xlsx, and a sheet that refuses a cell.
std::optional<QList<WorkbookSheet>> read(const QString &path, const QByteArray &file);

} // namespace Biff8Reader
