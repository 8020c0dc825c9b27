/*
 * Turns typed wage years and months into integers, checking each against its range.
 */
#include "pay/wageperiod.h"

#include "core/apperror.h"
#include "core/text/textformat.h"

namespace WagePeriod {

int parseYear(const QString &text)
{
    const int year = TextFormat::parseInteger(text);
    // For example, "0" or "10000" throws, while "2024" passes.
    if (year < 1 || year > 9999)
        throw ConversionError(QStringLiteral("'%1' 不是有效的年份").arg(text));
    return year;
}

int parseMonth(const QString &text)
{
    const int month = TextFormat::parseInteger(text);
    if (month < 1 || month > 12)
        throw ConversionError(QStringLiteral("'%1' 不是有效的月份（应为 1 到 12）").arg(text));
    return month;
}

} // namespace WagePeriod
