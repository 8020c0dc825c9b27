#include "pay/attendancerecordfields.h"

#include "core/text/textformat.h"
#include "pay/attendancerule.h"
#include "pay/wageperiod.h"

AttendanceRecordFields AttendanceRecordFields::parse(const QString &year, const QString &month, const QString &days,
                                                     const QString &bonus, const QString &date)
{
    AttendanceRecordFields fields;
    fields.nf = WagePeriod::parseYear(year);
    fields.yf = WagePeriod::parseMonth(month);
    fields.kqts = TextFormat::parseNumber(days);
    fields.je = bonus.isEmpty() ? 0.0 : TextFormat::parseNumber(bonus);
    fields.rq = TextFormat::parseDateTime(date);
    return fields;
}

QString AttendanceBonusText(const QString &days)
{
    if (days.isEmpty())
        return QStringLiteral("0");
    return TextFormat::numberText(AttendanceRule::read().bonus(TextFormat::parseNumber(days)));
}
