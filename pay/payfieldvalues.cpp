#include "payfieldvalues.h"

#include <QLineEdit>
#include <cmath>

#include "core/apperror.h"
#include "core/text/textformat.h"

namespace {

[[noreturn]] void refuse(const QString &caption, const QString &text, const QString &expected)
{
    throw ConversionError(QStringLiteral("%1“%2”不是有效的%3，请重新输入！").arg(caption, text, expected));
}

int wholeNumberIn(const QLineEdit *edit, const QString &caption, int low, int high, const QString &expected)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        refuse(caption, edit->text(), expected);
    return value;
}

} // namespace

double FieldNumber(const QLineEdit *edit, const QString &caption)
{
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        refuse(caption, edit->text(), QStringLiteral("数值"));
    return value;
}

int FieldYear(const QLineEdit *edit, const QString &caption)
{
    return wholeNumberIn(edit, caption, 1, 9999, QStringLiteral("年份"));
}

int FieldMonth(const QLineEdit *edit, const QString &caption)
{
    return wholeNumberIn(edit, caption, 1, 12, QStringLiteral("月份(1-12)"));
}

QDateTime FieldDate(const QLineEdit *edit, const QString &caption)
{
    const QDateTime value = TextFormat::toDateTime(edit->text());
    if (!value.isValid())
        refuse(caption, edit->text(), QStringLiteral("日期"));
    return value;
}
