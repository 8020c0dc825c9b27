#include "payinput.h"

#include <QLineEdit>
#include <cmath>

#include "core/apperror.h"
#include "core/text/textformat.h"

namespace {

// Larger amounts are typing slips (an extra row of zeros, "1e300"), and their sums would lose the cents.
constexpr double AmountLimit = 1e10;

ConversionError named(const QString &caption, const QString &problem)
{
    return ConversionError(QStringLiteral("%1：%2").arg(caption, problem));
}

int integerIn(const QString &text, const QString &caption, int low, int high, const QString &what)
{
    int value = 0;
    try {
        value = TextFormat::parseInteger(text);
    } catch (const ConversionError &error) {
        throw named(caption, error.message());
    }
    if (value < low || value > high)
        throw named(caption, QStringLiteral("'%1' 不是有效的%2(%3-%4)").arg(text, what).arg(low).arg(high));
    return value;
}

} // namespace

double PayAmount(const QLineEdit *edit, const QString &caption)
{
    const QString text = edit->text();
    if (text.trimmed().isEmpty())
        throw ConversionError(QStringLiteral("%1不能为空！").arg(caption));
    double value = 0;
    try {
        value = TextFormat::parseNumber(text);
    } catch (const ConversionError &error) {
        throw named(caption, error.message());
    }
    if (!std::isfinite(value) || std::fabs(value) >= AmountLimit)
        throw named(caption, QStringLiteral("'%1' 超出允许的范围").arg(text));
    return value;
}

int PayYear(const QString &text, const QString &caption)
{
    return integerIn(text, caption, 1900, 2100, QStringLiteral("年份"));
}

int PayMonth(const QString &text, const QString &caption)
{
    return integerIn(text, caption, 1, 12, QStringLiteral("月份"));
}

QDateTime PayDate(const QLineEdit *edit, const QString &caption)
{
    try {
        return TextFormat::parseDateTime(edit->text());
    } catch (const ConversionError &error) {
        throw named(caption, error.message());
    }
}
