#pragma once

#include <QDate>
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
        int row = 0; // in the sheet, counted from 1 as Excel shows it
        int nf = 0;
        int yf = 0;
        QString ygbh;
        QString ygxm;
        QString bmmc;
        double kqts = 0;
        double ycqts = 0;
        QDateTime rq;
    };
    // A row left out because its employee number is not in the employee table (a footer line, a number that
    // lost its leading zeros).
    struct Unknown
    {
        int row = 0;
        QString ygbh;
    };
    // What a workbook holds, checked and ready to write.
    struct Sheet
    {
        QList<Record> records;
        int skipped = 0; // rows with data but without the year, month or employee number a record needs
        QList<Unknown> unknown;
        QDate month; // the machine report's month (its first day); invalid for the hand-filled sheet
    };
    struct Result
    {
        int imported = 0;
        int replaced = 0; // of the imported, those that replaced a record already there
        int skipped = 0;
        QList<Unknown> unknown;
        QDate month;
    };

    // The first sheet: row 1 holds titles; then year, month, employee number, name, department, days worked,
    // required days and date in columns A to H. Days that are no number count as 0, a date that is none is today.
    // Throws ConversionError naming the row for a year or month the screens refuse, days outside 0 to 31 and a
    // cell whose value the file does not hold.
    static Sheet readManualSheet(const Workbook &book);
    // The second sheet: the report's month from the title in B2 ("统计时间:2026-10-01 ~ 2026-10-31",
    // "2026年10月01日~…"; a title without one is refused); from row 5 on, employee number, name and department in
    // A to C and "required/worked" days in L.
    static Sheet readMachineReport(const Workbook &book);

    // How many records already stored the sheet's records would replace.
    static int storedToReplace(const Sheet &sheet);
    // Writes the records with the bonus of the current rule and `czy` as operator, in one transaction;
    // `progress` is told how many records are written so far.
    static Result write(const Sheet &sheet, const QString &czy, const std::function<void(int)> &progress = {});
    // The question before a machine report is written: its month, its records and how many it replaces.
    static QString machineQuestion(const Sheet &sheet, int replaced);
    // The text of the message after an import.
    static QString summary(const Result &result);
};
