#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class Workbook;

// The attendance imports: the hand-filled sheet and the attendance machine's report. A workbook is read and
// checked whole first, then every record is written in one transaction, replacing the record of the same year,
// month and employee; a workbook that cannot be read or checked writes nothing.
class AttendanceImport
{
public:
    // One record of a workbook, converted and ready to write.
    struct Record
    {
        int nf = 0;
        int yf = 0;
        QString ygbh;
        QString ygxm;
        QString bmmc;
        double kqts = 0;
        double ycqts = 0;
        QDateTime rq;
    };
    struct Result
    {
        int imported = 0;
        int replaced = 0; // of the imported, those that replaced a record already there
        int skipped = 0;  // rows with data but without the year, month or employee number a record needs
    };

    // The first sheet: row 1 holds titles; then year, month, employee number, name, department, days worked,
    // required days and date in columns A to H. Days that are no number count as 0, a date that is none is today.
    // A year or month that is no whole number (or no month) throws ConversionError naming the row.
    static QList<Record> readManualSheet(const Workbook &book, int *skipped);
    // The second sheet: the report period's start in B2 before "~" (today when it is no date) gives year and
    // month; from row 5 on, employee number, name and department in A to C and "required/worked" days in L.
    static QList<Record> readMachineReport(const Workbook &book, int *skipped);

    // Writes the records with the bonus of the current rule and `czy` as operator, in one transaction;
    // `progress` is told how many records are written so far.
    static Result write(const QList<Record> &records, const QString &czy,
                        const std::function<void(int)> &progress = {});
    // The text of the message after an import.
    static QString summary(const Result &result);
};
