#pragma once

#include <QString>

// The wage year and month as clerks type them: whole numbers, the year within its 16-bit column and the month 1
// to 12. Bad text throws ConversionError, so a typo never files a record under a month that does not exist.
namespace WagePeriod {

int parseYear(const QString &text);
int parseMonth(const QString &text);

} // namespace WagePeriod
