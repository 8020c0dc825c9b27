#pragma once

#include <QDateTime>
#include <QString>

// The typed values of an attendance record (entry tab and edit dialog), all converted before anything is
// written: year and month (WagePeriod), days worked and bonus as numbers (an empty bonus is 0), the record date.
// Text that does not convert throws ConversionError.
struct AttendanceRecordFields
{
    int nf = 0;
    int yf = 0;
    double kqts = 0;
    double je = 0;
    QDateTime rq;

    static AttendanceRecordFields parse(const QString &year, const QString &month, const QString &days,
                                        const QString &bonus, const QString &date);
};

// The bonus edit's text for the days typed: the rule's bonus in its shortest form, "0" when nothing is typed.
QString AttendanceBonusText(const QString &days);
