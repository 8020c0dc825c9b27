/*
 * Reads attendance records from a workbook into a Sheet: from the hand-filled first sheet or from
 * the machine report's second sheet. Every row is converted and checked, and the read throws
 * before anything is written. Rows whose employee number ryk lacks move to Sheet::unknown.
 * storedToReplace and machineQuestion let the caller count, and ask about, the stored records that
 * will be replaced. write then deletes each matching record and inserts the new one inside one
 * Transaction, with the bonus from a rule read once. Every set of employee numbers is keyed
 * through numberKey, and summary turns the Result into the closing message.
 */
#include "pay/attendanceimport.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

#include "core/apperror.h"
#include "core/data/sqlerror.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/files/workbook.h"
#include "core/text/textformat.h"
#include "pay/attendancerule.h"

namespace {

// The upper bound that days() accepts for days worked and required days.
constexpr double MaxDays = 31;
// How many of the rows left out for an unknown employee number the summary names one by one.
constexpr int UnknownNamed = 5;

// Appended to each refusal, so the message ends by saying that nothing was imported.
const QString NothingImported = QStringLiteral("，没有导入任何记录。");

// Employee numbers compare as the column does (COLLATE NOCASE): ASCII letters without regard to case.
QString numberKey(const QString &ygbh)
{
    // Only A to Z are lowered; full-width and other letters stay as they are. Example: "Ab12"
    // gives "ab12".
    QString key = ygbh;
    for (QChar &c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return key;
}

// The cells of one sheet row, trimmed; a cell whose value the file does not hold stops the import.
class SheetRow
{
public:
    // Holds a reference to the workbook, so a SheetRow must not outlive `book`.
    SheetRow(const Workbook &book, int sheet, int row) : m_book(book), m_sheet(sheet), m_row(row) {}

    // Row indexes count from 0 and Excel counts from 1. Example: index 4 is row 5.
    int number() const { return m_row + 1; }
    QString text(int column, const QString &caption) const
    {
        // This is checked before reading the text, so a formula without a saved result stops the
        // import and is not read as empty text.
        if (m_book.cellUnreadable(m_sheet, m_row, column))
            throw ConversionError(QStringLiteral("第 %1 行的%2是公式，但文件里没有保存它的计算结果，无法读取。"
                                                 "请在 Excel 中打开这个工作簿并保存后再导入，没有导入任何记录。")
                                      .arg(number())
                                      .arg(caption));
        return m_book.cellText(m_sheet, m_row, column).trimmed();
    }
    // Tells an empty row, which is ignored, from a partly filled one, which counts as skipped.
    bool blank() const { return m_book.rowIsBlank(m_sheet, m_row); }

    [[noreturn]] void refuse(const QString &why) const
    {
        // The message takes the form "第 n 行：<why>" followed by NothingImported.
        throw ConversionError(QStringLiteral("第 %1 行：%2").arg(number()).arg(why) + NothingImported);
    }
    // Days as typed: text that is no number counts as 0; a number must be a count of days of a month.
    double days(const QString &text, const QString &caption) const
    {
        bool ok = false;
        const double days = text.toDouble(&ok);
        if (!ok)
            return 0.0;
        // The finite check comes first because NaN would pass both range comparisons. Examples:
        // "24.5" is kept, while "32" and "-1" are refused.
        if (!std::isfinite(days) || days < 0 || days > MaxDays)
            refuse(QStringLiteral("%1必须是 0 到 %2 之间的数（现为“%3”）").arg(caption).arg(MaxDays).arg(text));
        return days;
    }
    // The wage year and month pass the same check as typed ones.
    int wageValue(int (*parse)(const QString &), const QString &text) const
    {
        // refuse is [[noreturn]], so the catch branch needs no return value; the parser's message
        // gains the row number.
        try {
            return parse(text);
        } catch (const ConversionError &error) {
            refuse(error.message());
        }
    }

private:
    const Workbook &m_book;
    int m_sheet;
    int m_row;
};

// Leaves out the records whose employee number is not in ryk, naming them.
void keepKnownEmployees(AttendanceImport::Sheet &sheet)
{
    // Every number in ryk is read once per call, so each record is checked in memory rather than
    // with a query per row.
    QSet<QString> known;
    QSqlQuery query(dbhouse->database());
    if (!query.exec(QStringLiteral("select ygbh from ryk ")))
        throw sqlError(query.lastError(), query.lastQuery());
    while (query.next())
        known.insert(numberKey(query.value(0).toString()));
    QList<AttendanceImport::Record> kept;
    kept.reserve(sheet.records.size());
    // Known records are moved into `kept` and replace the list at the end. An unknown one keeps
    // its row and its number text as typed.
    for (AttendanceImport::Record &record : sheet.records) {
        if (known.contains(numberKey(record.ygbh)))
            kept.append(std::move(record));
        else
            sheet.unknown.append({record.row, record.ygbh});
    }
    sheet.records = std::move(kept);
}

// The numbers already recorded in each month of the records, read once per month.
QHash<QPair<int, int>, QSet<QString>> storedNumbers(const QList<AttendanceImport::Record> &records)
{
    // The key is (nf, yf), and the value holds the numberKey forms of the employees already stored
    // for that month.
    QHash<QPair<int, int>, QSet<QString>> stored;
    QSqlQuery numbers(dbhouse->database());
    const QString sql = QStringLiteral("select ygbh from x_kqjlb where nf= :nf and yf= :yf ");
    if (!numbers.prepare(sql))
        throw sqlError(numbers.lastError(), sql);
    for (const AttendanceImport::Record &record : records) {
        const QPair<int, int> month(record.nf, record.yf);
        // Each month is queried once, however many records it has.
        if (stored.contains(month))
            continue;
        // The set is created before the query, so a month with no stored rows is still marked as
        // read.
        QSet<QString> &known = stored[month];
        numbers.bindValue(QStringLiteral(":nf"), record.nf);
        numbers.bindValue(QStringLiteral(":yf"), record.yf);
        if (!numbers.exec())
            throw sqlError(numbers.lastError(), sql);
        while (numbers.next())
            known.insert(numberKey(numbers.value(0).toString()));
    }
    return stored;
}

// The report's month in its title: the first year and month written as "2026-10", "2026/10", "2026.10" or
// "2026年10月", with or without a day.
QDate titleMonth(const QString &title)
{
    // Matches four digits with no digit before them, then optional spaces, then one of "-", "/",
    // "." or "年", then one or two digits with no digit after them. A longer digit run therefore
    // never matches, and only the first match counts.
    static const QRegularExpression pattern(QStringLiteral(R"((?<!\d)(\d{4})\s*[-/.年]\s*(\d{1,2})(?!\d))"));
    const QRegularExpressionMatch match = pattern.match(title);
    // The lambda builds the AppError and the caller throws it; each message begins with the B2
    // title.
    const auto refuse = [&](const QString &why) {
        return AppError(QStringLiteral("考勤报表第二个工作表 B2 单元格的标题“%1”%2").arg(title, why) + NothingImported);
    };
    if (!match.hasMatch())
        throw refuse(QStringLiteral("里没有能认出的考勤月份（应如“统计时间:2026-10-01 ~ 2026-10-31”）"));
    try {
        // The year and month go through the same parsers as typed ones, and the day is always 1. A
        // ConversionError from either parser becomes an AppError that quotes the title.
        return QDate(TextFormat::parseWageYear(match.captured(1)), TextFormat::parseWageMonth(match.captured(2)), 1);
    } catch (const ConversionError &error) {
        throw refuse(QStringLiteral("：") + error.message());
    }
}

} // namespace

AttendanceImport::Sheet AttendanceImport::readManualSheet(const Workbook &book)
{
    constexpr int sheetIndex = 0;
    Sheet sheet;
    // Midnight of today stands in for any date cell that does not convert.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // The loop starts at 1, so the title row is never read as a record.
    for (int r = 1; r < book.rowCount(sheetIndex); ++r) {
        const SheetRow row(book, sheetIndex, r);
        const QString year = row.text(0, QStringLiteral("年份"));
        const QString month = row.text(1, QStringLiteral("月份"));
        const QString number = row.text(2, QStringLiteral("员工编号"));
        // A row without year, month or employee number becomes no record. It adds to `skipped`
        // only when some other cell holds data. Example: a row with only a name counts as skipped.
        if (year.isEmpty() || month.isEmpty() || number.isEmpty()) {
            if (!row.blank())
                ++sheet.skipped;
            continue;
        }
        Record record;
        record.row = row.number();
        // Parsed only after the skip check, so a bad year or month throws with its row number.
        record.nf = row.wageValue(TextFormat::parseWageYear, year);
        record.yf = row.wageValue(TextFormat::parseWageMonth, month);
        record.ygbh = number;
        record.ygxm = row.text(3, QStringLiteral("员工姓名"));
        record.bmmc = row.text(4, QStringLiteral("部门"));
        record.kqts = row.days(row.text(5, QStringLiteral("出勤天数")), QStringLiteral("出勤天数"));
        record.ycqts = row.days(row.text(6, QStringLiteral("应出勤天数")), QStringLiteral("应出勤天数"));
        // An invalid result from toDateTime, including for an empty cell, falls back to today.
        const QDateTime rq = TextFormat::toDateTime(row.text(7, QStringLiteral("日期")));
        record.rq = rq.isValid() ? rq : today;
        sheet.records.append(record);
    }
    // Unknown numbers are filtered only after every row converted, so any conversion error throws
    // before ryk is queried.
    keepKnownEmployees(sheet);
    return sheet;
}

AttendanceImport::Sheet AttendanceImport::readMachineReport(const Workbook &book)
{
    constexpr int sheetIndex = 1;
    // The report needs a second sheet (index 1); a one-sheet workbook is refused before any cell
    // is read.
    if (book.sheetCount() <= sheetIndex)
        throw AppError(QStringLiteral("这个工作簿只有一个工作表，不是考勤机生成的考勤报表（考勤记录在第二个工作表），"
                                      "没有导入任何记录。"));
    // Cell B2 is sheet row 1, column 1, and its readability is checked before the title text is
    // taken from it.
    if (book.cellUnreadable(sheetIndex, 1, 1))
        throw AppError(QStringLiteral("考勤报表第二个工作表 B2 单元格的标题是公式，但文件里没有保存它的计算结果，"
                                      "读不出考勤月份") +
                       NothingImported);
    Sheet sheet;
    sheet.month = titleMonth(book.cellText(sheetIndex, 1, 1).trimmed());
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // Index 4 is Excel row 5; the rows above it hold the report's title and headings.
    for (int r = 4; r < book.rowCount(sheetIndex); ++r) {
        const SheetRow row(book, sheetIndex, r);
        Record record;
        record.ygbh = row.text(0, QStringLiteral("员工编号"));
        // Only the employee number is required here, because the year and month come from the
        // title.
        if (record.ygbh.isEmpty()) {
            if (!row.blank())
                ++sheet.skipped;
            continue;
        }
        record.row = row.number();
        record.nf = sheet.month.year();
        record.yf = sheet.month.month();
        record.ygxm = row.text(1, QStringLiteral("姓名"));
        record.bmmc = row.text(2, QStringLiteral("部门"));
        // "26/24.5": required days, then the days worked (at most 8 characters of them).
        const QString days = row.text(11, QStringLiteral("出勤天数"));
        // Example: "26/24.5" gives ycqts 26 and kqts 24.5. Without a slash, the text is the days
        // worked and ycqts stays 0. Text that is still no number after the 8-character cut counts
        // as 0.
        const qsizetype slash = days.indexOf('/');
        if (slash >= 0) {
            record.ycqts = row.days(days.left(slash).trimmed(), QStringLiteral("应出勤天数"));
            record.kqts = row.days(days.mid(slash + 1, 8).trimmed(), QStringLiteral("出勤天数"));
        } else {
            record.kqts = row.days(days.left(8).trimmed(), QStringLiteral("出勤天数"));
        }
        // Machine records always carry today's date.
        record.rq = today;
        sheet.records.append(record);
    }
    keepKnownEmployees(sheet);
    return sheet;
}

int AttendanceImport::storedToReplace(const Sheet &sheet)
{
    // Each pair of (month, employee key) is counted once, so two sheet rows for the same stored
    // record count as one replaced record.
    const QHash<QPair<int, int>, QSet<QString>> stored = storedNumbers(sheet.records);
    QSet<QPair<QPair<int, int>, QString>> replaced;
    for (const Record &record : sheet.records) {
        const QPair<int, int> month(record.nf, record.yf);
        const QString key = numberKey(record.ygbh);
        if (stored.value(month).contains(key))
            replaced.insert({month, key});
    }
    return int(replaced.size());
}

AttendanceImport::Result AttendanceImport::write(const Sheet &sheet, const QString &czy,
                                                 const std::function<void(int)> &progress)
{
    // One rule for the whole import: nothing can change it while the import runs.
    const AttendanceRule rule = AttendanceRule::read();
    Result result;
    result.skipped = sheet.skipped;
    result.unknown = sheet.unknown;
    result.month = sheet.month;
    // commit is reached only if every statement succeeded, since each failure throws before it.
    Transaction transaction;
    const QString removeSql = QStringLiteral("delete from x_kqjlb where nf= :nf and yf= :yf and ygbh= :ygbh  ");
    QSqlQuery remove(dbhouse->database());
    if (!remove.prepare(removeSql))
        throw sqlError(remove.lastError(), removeSql);
    const QString insertSql = QStringLiteral("insert into x_kqjlb(ygbh,ygxm,nf,yf,kqts,ycqts,je,czy,bmmc,rq)"
                                             " values(:ygbh,:ygxm,:nf,:yf,:kqts,:ycqts,:je,:czy,:bmmc,:rq)");
    QSqlQuery insert(dbhouse->database());
    if (!insert.prepare(insertSql))
        throw sqlError(insert.lastError(), insertSql);
    // The operator text is made non-null once and then bound to every insert.
    const QString operatorCode = TextFormat::nonNullText(czy);

    // Only a record that is there is deleted before its insert, so a first import costs no more than its inserts.
    QHash<QPair<int, int>, QSet<QString>> recorded = storedNumbers(sheet.records);
    for (const Record &record : sheet.records) {
        // Every month of the records was read by storedNumbers, so this lookup finds an existing
        // set.
        QSet<QString> &known = recorded[qMakePair(record.nf, record.yf)];
        const QString key = numberKey(record.ygbh);
        if (known.contains(key)) {
            remove.bindValue(QStringLiteral(":nf"), record.nf);
            remove.bindValue(QStringLiteral(":yf"), record.yf);
            remove.bindValue(QStringLiteral(":ygbh"), record.ygbh);
            if (!remove.exec())
                throw sqlError(remove.lastError(), removeSql);
            ++result.replaced;
        }
        // The key is added after the insert, so a later sheet row with the same employee and month
        // deletes this row and counts as replaced. Example: a sheet holding one stored employee
        // twice gives storedToReplace 1, but write gives replaced 2 and imported 2, leaving one
        // row.
        known.insert(key);

        insert.bindValue(QStringLiteral(":ygbh"), record.ygbh);
        insert.bindValue(QStringLiteral(":ygxm"), TextFormat::nonNullText(record.ygxm));
        insert.bindValue(QStringLiteral(":nf"), record.nf);
        insert.bindValue(QStringLiteral(":yf"), record.yf);
        insert.bindValue(QStringLiteral(":kqts"), record.kqts);
        insert.bindValue(QStringLiteral(":ycqts"), record.ycqts);
        // The bonus follows the rule read at the start and kqts; an imported bonus column is never
        // used.
        insert.bindValue(QStringLiteral(":je"), rule.bonus(record.kqts));
        insert.bindValue(QStringLiteral(":czy"), operatorCode);
        insert.bindValue(QStringLiteral(":bmmc"), TextFormat::nonNullText(record.bmmc));
        insert.bindValue(QStringLiteral(":rq"), TextFormat::dbDateText(record.rq));
        if (!insert.exec())
            throw sqlError(insert.lastError(), insertSql);
        ++result.imported;
        // Called after each insert with the running count, for example 1, 2 and 3 for three
        // records.
        if (progress)
            progress(result.imported);
    }
    transaction.commit();
    return result;
}

QString AttendanceImport::machineQuestion(const Sheet &sheet, int replaced)
{
    // The record count is taken after unknown employees were left out, so it matches what write
    // will insert.
    return QStringLiteral(
               "您确定要导入考勤机生成的记录吗？\n将导入 %1 年 %2 月的考勤记录 %3 条，替换该月已有的记录 %4 条。")
        .arg(sheet.month.year())
        .arg(sheet.month.month())
        .arg(sheet.records.size())
        .arg(replaced);
}

QString AttendanceImport::summary(const Result &result)
{
    QString text = QStringLiteral("导入成功！");
    // Only a machine report carries a valid month, so the hand-filled sheet's summary has no month
    // prefix.
    if (result.month.isValid())
        text += QStringLiteral("%1 年 %2 月：").arg(result.month.year()).arg(result.month.month());
    text += QStringLiteral("共导入 %1 条考勤记录（其中替换原有记录 %2 条），跳过 %3 行（缺少年份、月份或员工编号）。")
                .arg(result.imported)
                .arg(result.replaced)
                .arg(result.skipped);
    if (!result.unknown.isEmpty()) {
        QStringList named;
        // The first UnknownNamed rows are named and "……" marks any more. Example: 7 unknown rows
        // give the count 7, five names and "……".
        for (const Unknown &unknown : result.unknown.mid(0, UnknownNamed))
            named << QStringLiteral("第 %1 行“%2”").arg(unknown.row).arg(unknown.ygbh);
        text += QStringLiteral("\n另有 %1 行的员工编号不在员工档案中，没有导入：%2%3。")
                    .arg(result.unknown.size())
                    .arg(named.join(QStringLiteral("、")))
                    .arg(result.unknown.size() > UnknownNamed ? QStringLiteral("……") : QString());
    }
    return text;
}
