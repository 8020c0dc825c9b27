/*
 * Converts edit text into a checked number, wage year, wage month or date. Each failure throws a
 * ConversionError that carries the edit itself and a message naming the field's caption and the
 * refused text.
 */
#include "payfieldvalues.h"

#include <QLineEdit>
#include <cmath>

#include "core/apperror.h"
#include "core/text/textformat.h"

namespace {

[[noreturn]] void refuse(const QLineEdit *edit, const QString &caption, const QString &expected)
{
    throw ConversionError(edit,
                          QStringLiteral("%1“%2”不是有效的%3，请重新输入！").arg(caption, edit->text(), expected));
}

} // namespace

double FieldNumber(const QLineEdit *edit, const QString &caption)
{
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        refuse(edit, caption, QStringLiteral("数值"));
    // Example: "1e300" converts to a finite value but lies above MaxNumber, so this message states
    // the limit as numberText formats it.
    if (std::abs(value) > TextFormat::MaxNumber)
        throw ConversionError(edit, QStringLiteral("%1“%2”超出范围：数值的绝对值不能超过 %3，请重新输入！")
                                        .arg(caption, edit->text(), TextFormat::numberText(TextFormat::MaxNumber)));
    return value;
}

int FieldYear(const QLineEdit *edit, const QString &caption)
{
    // wageYear gives no value for text outside MinWageYear to MaxWageYear, and the message shows
    // that range to the clerk.
    const std::optional<int> year = TextFormat::wageYear(edit->text());
    if (!year)
        refuse(edit, caption, QStringLiteral("年份(%1-%2)").arg(TextFormat::MinWageYear).arg(TextFormat::MaxWageYear));
    return *year;
}

int FieldMonth(const QLineEdit *edit, const QString &caption)
{
    const std::optional<int> month = TextFormat::wageMonth(edit->text());
    if (!month)
        refuse(edit, caption, QStringLiteral("月份(1-12)"));
    return *month;
}

QDateTime FieldDate(const QLineEdit *edit, const QString &caption)
{
    const QDateTime value = TextFormat::toDateTime(edit->text());
    if (!value.isValid())
        refuse(edit, caption, QStringLiteral("日期"));
    return value;
}
