#pragma once

#include <QString>

// How a workbook shows a stored number: as a number, a date or a time, by its cell's number format.
namespace ExcelNumberFormat {

enum class Kind
{
    Number,
    Date,
    Time
};

// The formats Excel knows by number, including the Chinese date and time formats 27 to 36 and 50 to 58.
Kind builtInKind(int id);
// A format code such as "yyyy-mm-dd", "yyyy\"年\"m\"月\"d\"日\"" or "h:mm:ss"; quoted text and colours do not count.
Kind codeKind(const QString &code);
// The text a clerk sees: a number in its shortest form ("20", "24.5"), a date "yyyy-MM-dd" (with " H:mm:ss" when
// it has a time of day), a time "H:mm:ss". Day numbers count from 1900 (or 1904 when the workbook says so).
QString valueText(double value, Kind kind, bool date1904);

} // namespace ExcelNumberFormat
