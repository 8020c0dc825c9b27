#include "textformat.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "core/apperror.h"

namespace TextFormat {

QString numberText(double value)
{
    // -0 compares equal to 0, so negative zero also prints "0".
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString fixedText(double value, int decimals, Half half)
{
    // NaN and infinities skip rounding and come out as numberText gives them.
    if (!std::isfinite(value))
        return numberText(value);
    decimals = std::max(decimals, 0);
    // The 15 significant digits that numberText shows, as "-d.dddddddddddddde+XX".
    constexpr int Significant = 15;
    char text[32];
    // Scientific form with 14 decimals gives one digit, a point, 14 digits and an exponent, so the
    // fixed offsets below hold: 93.275 becomes "9.32750000000000e+01", with exponent 1.
    const char *end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, Significant - 1).ptr;
    const char *p = text;
    const bool negative = *p == '-';
    p += negative;
    char digits[Significant];
    digits[0] = *p;
    std::copy(p + 2, p + 1 + Significant, digits + 1);
    p += 2 + Significant; // past the 'e'
    int exponent = 0;
    // from_chars does not take a leading '+', so it is skipped; a '-' is read as part of the
    // exponent.
    std::from_chars(p + (*p == '+'), end, exponent);

    // The digits down to the last kept place, 10^-decimals, as a whole number of that place, with a digit in front
    // for a carry; the digits after it decide the rounding. With none kept the value is below a tenth of that place
    // and rounds to zero.
    const int kept = exponent + decimals + 1;
    // With 93.275 at 2 decimals, kept = 1 + 2 + 1 = 4 and whole becomes "09327". The next digit is
    // '5' with only zeros after it, so under Half::ToEven the odd 7 rounds up, giving "09328".
    QVarLengthArray<char, 48> whole(1, '0');
    // Every shown digit is kept, so zeros pad out to the last place and nothing rounds: 1e20 at 2
    // decimals gives kept = 23.
    if (kept >= Significant) {
        whole.append(digits, Significant);
        whole.insert(whole.end(), kept - Significant, '0');
    } else if (kept >= 0) {
        whole.append(digits, kept);
        const char first = digits[kept];
        const bool beyondHalf = std::any_of(digits + kept + 1, digits + Significant, [](char c) { return c != '0'; });
        // With nothing kept, odd is false, so under ToEven a bare tie such as 0.005 at 2 decimals
        // rounds down to 0.00.
        const bool odd = kept > 0 && (digits[kept - 1] - '0') % 2 == 1;
        if (first > '5' || (first == '5' && (beyondHalf || half == Half::AwayFromZero || odd))) {
            qsizetype i = whole.size() - 1;
            // The carry runs left through nines into the spare front '0': 9.995 at 2 decimals,
            // rounding away from zero, gives "1000" and then "10.00".
            for (; whole[i] == '9'; --i)
                whole[i] = '0';
            ++whole[i];
        }
    }

    // "09328" with 2 decimals gives integers = 3, so "093" goes before the point and "28" after
    // it. For 0.006, whole is "1" and integers is -1, so one zero is padded after the point.
    const qsizetype integers = whole.size() - decimals; // the carry digit among them
    QVarLengthArray<char, 64> out;
    if (negative && std::any_of(whole.begin(), whole.end(), [](char c) { return c != '0'; }))
        out.append('-'); // no "-0.00"
    qsizetype first = 0;
    // Leading zeros go, but the last integer digit always stays, so "093" prints as "93" and "00"
    // as "0".
    while (first < integers - 1 && whole[first] == '0')
        ++first;
    if (integers > 0)
        out.append(whole.data() + first, integers - first);
    else
        out.append('0');
    if (decimals > 0) {
        out.append('.');
        if (integers < 0)
            out.insert(out.end(), -integers, '0');
        const qsizetype from = std::max<qsizetype>(integers, 0);
        out.append(whole.data() + from, whole.size() - from);
    }
    return QString::fromLatin1(out.data(), out.size());
}

// The number of characters after the first '.' sets the decimals: "0.00" gives 2, and a format
// with no point gives 0.
QString formatNumber(double value, const QString &displayFormat)
{
    if (displayFormat.isEmpty())
        return numberText(value);
    const int point = displayFormat.indexOf('.');
    return fixedText(value, point < 0 ? 0 : int(displayFormat.size() - point - 1));
}

QString dateText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    if (value.time() == QTime(0, 0))
        return value.date().toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString(QStringLiteral("yyyy-MM-dd H:mm:ss"));
}

QString dateText(const QDate &value)
{
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString dbDateText(const QDateTime &value)
{
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// A date binds as its midnight, ending in " 00:00:00".
QString dbDateText(const QDate &value) { return dbDateText(QDateTime(value, QTime(0, 0))); }

namespace {
bool withinRange(double value) { return std::isfinite(value) && std::abs(value) <= MaxNumber; }
} // namespace

double checkNumber(double value, const QString &what)
{
    if (withinRange(value))
        return value;
    // NaN and infinities get the invalid-number message; finite values beyond MaxNumber get the
    // out-of-range message, which names the limit.
    if (!std::isfinite(value))
        throw ConversionError(QStringLiteral("%1 不是有效的数值").arg(what));
    throw ConversionError(QStringLiteral("%1 超出范围：数值的绝对值不能超过 %2").arg(what, numberText(MaxNumber)));
}

double readNumber(QStringView text, bool *ok)
{
    // ASCII without a leading '+' is what std::from_chars reads; a result it takes whole and finite is the one
    // QString::toDouble gives. Anything else goes to QString::toDouble itself.
    char ascii[64];
    const qsizetype size = text.size();
    bool plain = size > 0 && size < qsizetype(sizeof ascii);
    for (qsizetype i = 0; plain && i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        plain = c < 0x80;
        ascii[i] = char(c);
    }
    if (plain) {
        double value = 0;
        const auto [end, error] = std::from_chars(ascii, ascii + size, value);
        if (error == std::errc() && end == ascii + size && std::isfinite(value)) {
            *ok = true;
            return value;
        }
    }
    return text.toDouble(ok);
}

double parseStoredNumber(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are trimmed, so " 12.5 " reads as 12.5; the message quotes the text as
    // given.
    const double value = readNumber(QStringView(text).trimmed(), &ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' 不是有效的数值").arg(text));
    return value;
}

double parseNumber(const QString &text)
{
    const double value = parseStoredNumber(text);
    // The value's name for the message is put together only when there is a message.
    return withinRange(value) ? value : checkNumber(value, QStringLiteral("'%1'").arg(text));
}

int parseInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' 不是有效的整数").arg(text));
    return value;
}

QDateTime parseDateTime(const QString &text)
{
    const QDateTime value = toDateTime(text);
    if (!value.isValid())
        throw ConversionError(QStringLiteral("'%1' 不是有效的日期").arg(text));
    return value;
}

QDate parseDate(const QString &text) { return parseDateTime(text).date(); }

namespace {

// Backs both the throwing and the optional forms, so both accept the same texts; the bounds are
// inclusive, so "2050" is a wage year and "13" is no month.
std::optional<int> wholeNumberIn(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

int parseInRange(const QString &text, const QString &caption, int low, int high)
{
    const std::optional<int> value = wholeNumberIn(text, low, high);
    if (!value)
        throw ConversionError(
            QStringLiteral("%1必须是 %2 到 %3 之间的整数（现为“%4”）").arg(caption).arg(low).arg(high).arg(text));
    return *value;
}

} // namespace

int parseWageYear(const QString &text) { return parseInRange(text, QStringLiteral("年份"), MinWageYear, MaxWageYear); }

int parseWageMonth(const QString &text) { return parseInRange(text, QStringLiteral("月份"), 1, 12); }

std::optional<int> wageYear(const QString &text) { return wholeNumberIn(text, MinWageYear, MaxWageYear); }

std::optional<int> wageMonth(const QString &text) { return wholeNumberIn(text, 1, 12); }

QString nonNullText(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

QDateTime toDateTime(const QVariant &value)
{
    if (value.isNull())
        return QDateTime();
    // Stored dates and date-times pass through without text parsing; any other type is read as
    // text.
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    // "yyyy-MM-dd", the form dates are read from workbooks in, without the pattern below (an import has thousands).
    const auto digit = [&](int i) {
        return text.at(i) >= u'0' && text.at(i) <= u'9' ? text.at(i).unicode() - u'0' : -1;
    };
    // Only the eight digit positions are checked here, so an impossible month or day gives an
    // invalid result at once, without trying the pattern.
    if (text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-') {
        const int d[8] = {digit(0), digit(1), digit(2), digit(3), digit(5), digit(6), digit(8), digit(9)};
        if (std::all_of(std::begin(d), std::end(d), [](int x) { return x >= 0; })) {
            const QDate date(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], d[4] * 10 + d[5], d[6] * 10 + d[7]);
            return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
        }
    }
    // Takes '-', '/' or '.' between one- or two-digit month and day, and an optional time after a
    // space or 'T', with optional seconds; fractional seconds are matched but dropped.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?(?:\.\d+)?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return QDateTime();
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Missing time groups capture empty text, which toInt reads as 0, so a bare date gets
    // midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

} // namespace TextFormat
