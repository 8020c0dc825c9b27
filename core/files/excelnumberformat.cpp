#include "core/files/excelnumberformat.h"

#include <QDateTime>

#include <cmath>

#include "core/text/textformat.h"

namespace ExcelNumberFormat {

namespace {

// 9999-12-31, the last day Excel shows.
constexpr double LastDay = 2958465;

std::pair<QDate, QTime> serialDateTime(double value, bool date1904)
{
    double day = std::floor(value);
    qint64 seconds = std::llround((value - day) * 86400);
    if (seconds >= 86400) {
        day += 1;
        seconds -= 86400;
    }
    // Excel counts 1900-02-29, a day that never was: day numbers below 61 start one day later.
    const QDate base = date1904 ? QDate(1904, 1, 1) : day < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    return {base.addDays(qint64(day)), QTime(0, 0).addSecs(int(seconds))};
}

// "yyyy-MM-dd" as TextFormat::dateText writes it, without its format parsing: a sheet has a date in every row.
QString dateText(const QDate &date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999)
        return TextFormat::dateText(date);
    const char16_t text[10] = {char16_t('0' + year / 1000),
                               char16_t('0' + year / 100 % 10),
                               char16_t('0' + year / 10 % 10),
                               char16_t('0' + year % 10),
                               u'-',
                               char16_t('0' + month / 10),
                               char16_t('0' + month % 10),
                               u'-',
                               char16_t('0' + day / 10),
                               char16_t('0' + day % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

} // namespace

Kind builtInKind(int id)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58))
        return Kind::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47))
        return Kind::Time;
    return Kind::Number;
}

Kind codeKind(const QString &code)
{
    // The letters that stand for parts of a date or time, outside quoted text, escapes and brackets.
    QString letters;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == '"' || c == '[') {
            const qsizetype end = code.indexOf(c == '"' ? '"' : ']', i + 1);
            if (end < 0)
                break;
            // [h], [mm] and [ss] are elapsed times; [Red], [$-804] and conditions say nothing of the value
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            if (c == '[' && !inside.isEmpty() && inside.count(inside.at(0)) == inside.size())
                letters += inside.at(0);
            i = end;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i; // the next character is shown or padded as it is
        } else if (QStringLiteral("ydmhs").contains(c)) {
            letters += c;
        }
    }
    const bool time = letters.contains('h') || letters.contains('s');
    // "m" beside hours or seconds means minutes
    if (letters.contains('y') || letters.contains('d') || (letters.contains('m') && !time))
        return Kind::Date;
    return time ? Kind::Time : Kind::Number;
}

QString valueText(double value, Kind kind, bool date1904)
{
    if (kind == Kind::Number || !std::isfinite(value) || value < 0 || value > LastDay) {
        // Whole numbers (counts, codes, years) are most cells; their text needs no shortest-digits search.
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
            return QString::number(qint64(value));
        return TextFormat::numberText(value);
    }
    const auto [date, time] = serialDateTime(value, date1904);
    if (kind == Kind::Time && value < 1)
        return time.toString(QStringLiteral("H:mm:ss"));
    // Most date cells are plain dates: they need no (slow) local date-time.
    if (time == QTime(0, 0))
        return dateText(date);
    return TextFormat::dateText(QDateTime(date, time));
}

} // namespace ExcelNumberFormat
