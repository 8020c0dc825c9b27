/*
 * Reads pay values through TextFormat's parse functions, which throw ConversionError themselves.
 * Each call is wrapped so the rethrown error's message starts with the field's caption, e.g.
 * "所属年份：" followed by the parser's own message.
 */
#include "payinput.h"

#include <QLineEdit>

#include "core/apperror.h"
#include "core/text/textformat.h"

namespace {

// Runs a conversion; its error names the field.
template <typename Parse> auto named(const QString &caption, Parse parse)
{
    try {
        return parse();
    } catch (const ConversionError &error) {
        // The rethrown error carries only the combined text, caption first and then the parser's
        // message; no edit is attached to it.
        throw ConversionError(QStringLiteral("%1：%2").arg(caption, error.message()));
    }
}

} // namespace

double PayAmount(const QLineEdit *edit, const QString &caption)
{
    // A blank edit is refused before parsing with its own message, instead of the parser's.
    if (edit->text().trimmed().isEmpty())
        throw ConversionError(QStringLiteral("%1不能为空！").arg(caption));
    return named(caption, [edit] { return TextFormat::parseNumber(edit->text()); });
}

int PayYear(const QString &text, const QString &caption)
{
    return named(caption, [&text] { return TextFormat::parseWageYear(text); });
}

int PayMonth(const QString &text, const QString &caption)
{
    return named(caption, [&text] { return TextFormat::parseWageMonth(text); });
}

QDateTime PayDate(const QLineEdit *edit, const QString &caption)
{
    return named(caption, [edit] { return TextFormat::parseDateTime(edit->text()); });
}
