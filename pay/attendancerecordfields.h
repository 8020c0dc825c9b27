#pragma once

#include <QDateTime>

class QLineEdit;

// The typed values of an attendance record (entry tab and edit dialog), all read before anything is written:
// year, month, days worked, bonus (an empty bonus is 0) and record date. Text that does not convert throws a
// ConversionError naming the field.
struct AttendanceRecordFields
{
    int nf = 0;
    int yf = 0;
    double kqts = 0;
    double je = 0;
    QDateTime rq;

    static AttendanceRecordFields read(const QLineEdit *year, const QLineEdit *month, const QLineEdit *days,
                                       const QLineEdit *bonus, const QLineEdit *date);
};

// The bonus edit's text for the days typed: the rule's bonus in its shortest form, "0" when nothing is typed.
QString AttendanceBonusText(const QLineEdit *days);
