/*
 * Converts the attendance edits into typed values, each through the shared field converters, which
 * throw and name the field. Also gives the bonus text for the typed days, using the stored rule.
 */
#include "pay/attendancerecordfields.h"

#include <QLineEdit>

#include "core/text/textformat.h"
#include "pay/attendancerule.h"
#include "pay/payfieldvalues.h"

AttendanceRecordFields AttendanceRecordFields::read(const QLineEdit *year, const QLineEdit *month,
                                                    const QLineEdit *days, const QLineEdit *bonus,
                                                    const QLineEdit *date)
{
    AttendanceRecordFields fields;
    fields.nf = FieldYear(year, QStringLiteral("年份"));
    fields.yf = FieldMonth(month, QStringLiteral("月份"));
    fields.kqts = FieldNumber(days, QStringLiteral("出勤天数"));
    // An empty bonus is 0 and is never converted; any other text must convert or throw.
    fields.je = bonus->text().isEmpty() ? 0.0 : FieldNumber(bonus, QStringLiteral("全勤奖"));
    fields.rq = FieldDate(date, QStringLiteral("登记日期"));
    return fields;
}

QString AttendanceBonusText(const QLineEdit *days)
{
    // With empty days the rule is not read. Otherwise x_kqcs is read on each call, so the current
    // rule applies.
    if (days->text().isEmpty())
        return QStringLiteral("0");
    return TextFormat::numberText(AttendanceRule::read().bonus(FieldNumber(days, QStringLiteral("出勤天数"))));
}
