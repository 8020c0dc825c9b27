#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// The program's own text forms of numbers and dates, independent of the system locale.
namespace TextFormat {

// Shortest decimal text of up to 15 significant digits: 0.1+0.2 gives "0.3", 0.35*3 gives "1.05", 0 gives "0".
QString numberText(double value);
// How a half in the last kept place goes.
enum class Half
{
    AwayFromZero,
    ToEven
};
// The value as numberText shows it, rounded to `decimals` decimals: 45.5 x 2.05 lies just below 93.275 in binary,
// yet the clerk sees 93.275 and gets 93.28 (1.005 gives 1.01, -93.275 gives -93.28). A figure that rounds to zero
// has no minus sign.
QString fixedText(double value, int decimals, Half half = Half::AwayFromZero);
// A number with a display format such as "0.00000" or "0.00", as fixedText gives it; an empty format gives
// numberText.
QString formatNumber(double value, const QString &displayFormat);

// "yyyy-MM-dd", with " H:mm:ss" when the time is not midnight.
QString dateText(const QDateTime &value);
QString dateText(const QDate &value);
// The form every date is stored in and bound as: "yyyy-MM-dd HH:mm:ss".
QString dbDateText(const QDateTime &value);
QString dbDateText(const QDate &value);

// The largest magnitude a number may have: a sum of such amounts still keeps its cents exact.
inline constexpr double MaxNumber = 1e9;
// Throws ConversionError unless the value is finite and within MaxNumber; `what` names the value in the message.
double checkNumber(double value, const QString &what);

// Parses what a clerk types or what the database holds; throws ConversionError on bad text.
// A typed number must be finite and within MaxNumber ("nan", "inf", "1e300" are refused).
double parseNumber(const QString &text);
// A number the database holds as text: converted as it stands, whatever its size.
double parseStoredNumber(const QString &text);
// A number in the C locale's form, as QString::toDouble reads it (`ok` false when it is none), at a fraction of
// its cost for the usual forms: files and imports read thousands of them.
double readNumber(QStringView text, bool *ok);
int parseInteger(const QString &text);
QDateTime parseDateTime(const QString &text);
QDate parseDate(const QString &text);
// The wage year and month, refused outside the years the screens can show and outside 1 to 12.
inline constexpr int MinWageYear = 1998;
inline constexpr int MaxWageYear = 2050;
int parseWageYear(const QString &text);
int parseWageMonth(const QString &text);
// The same checks for callers that word the refusal themselves: nullopt when the text is no wage year or month.
std::optional<int> wageYear(const QString &text);
std::optional<int> wageMonth(const QString &text);
// A Null text binds as Null; this gives the empty text instead, for columns that hold it.
QString nonNullText(const QString &text);
// Reads a stored value (text, number or date) as a date-time; an invalid result for Null or unreadable text.
QDateTime toDateTime(const QVariant &value);

} // namespace TextFormat
