#include "pay/attendanceimport.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

#include "core/apperror.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/files/workbook.h"
#include "core/text/textformat.h"
#include "pay/attendancerule.h"
#include "pay/payfieldvalues.h"

namespace {

// Days as typed into the sheet; text that is no number counts as 0.
double daysOrZero(const QString &text)
{
    bool ok = false;
    const double days = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(days) ? days : 0.0;
}

// Employee numbers compare as the column does (COLLATE NOCASE): ASCII letters without regard to case.
QString numberKey(const QString &ygbh)
{
    QString key = ygbh;
    for (QChar &c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return key;
}

bool rowHasData(const Workbook &book, int sheet, int row)
{
    for (int column = 0; column < book.columnCount(sheet); ++column) {
        if (!book.cellText(sheet, row, column).trimmed().isEmpty())
            return true;
    }
    return false;
}

void prepare(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throw DatabaseError(QStringLiteral("%1\n%2").arg(query.lastError().text(), sql));
}

void execute(QSqlQuery &query)
{
    if (!query.exec())
        throw DatabaseError(QStringLiteral("%1\n%2").arg(query.lastError().text(), query.lastQuery()));
}

} // namespace

QList<AttendanceImport::Record> AttendanceImport::readManualSheet(const Workbook &book, int *skipped)
{
    constexpr int sheet = 0;
    QList<Record> records;
    *skipped = 0;
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    for (int row = 1; row < book.rowCount(sheet); ++row) {
        const auto cell = [&](int column) { return book.cellText(sheet, row, column).trimmed(); };
        if (cell(0).isEmpty() || cell(1).isEmpty() || cell(2).isEmpty()) {
            if (rowHasData(book, sheet, row))
                ++*skipped;
            continue;
        }
        const std::optional<int> year = YearValue(cell(0));
        const std::optional<int> month = MonthValue(cell(1));
        if (!year || !month) {
            throw ConversionError(QStringLiteral("第 %1 行的%2“%3”不是有效的%4，没有导入任何记录。")
                                      .arg(row + 1)
                                      .arg(year ? QStringLiteral("月份") : QStringLiteral("年份"), year ? cell(1) : cell(0),
                                           year ? QStringLiteral("月份(1-12)") : QStringLiteral("年份")));
        }
        Record record;
        record.nf = *year;
        record.yf = *month;
        record.ygbh = cell(2);
        record.ygxm = cell(3);
        record.bmmc = cell(4);
        record.kqts = daysOrZero(cell(5));
        record.ycqts = daysOrZero(cell(6));
        const QDateTime rq = TextFormat::toDateTime(cell(7));
        record.rq = rq.isValid() ? rq : today;
        records.append(record);
    }
    return records;
}

QList<AttendanceImport::Record> AttendanceImport::readMachineReport(const Workbook &book, int *skipped)
{
    constexpr int sheet = 1;
    if (book.sheetCount() <= sheet)
        throw AppError(QStringLiteral("这个工作簿只有一个工作表，不是考勤机生成的考勤报表（考勤记录在第二个工作表），"
                                      "没有导入任何记录。"));
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const QString title = book.cellText(sheet, 1, 1).trimmed();
    const QDateTime start = TextFormat::toDateTime(title.left(title.indexOf('~')).trimmed());
    const QDate period = start.isValid() ? start.date() : today.date();

    QList<Record> records;
    *skipped = 0;
    for (int row = 4; row < book.rowCount(sheet); ++row) {
        const auto cell = [&](int column) { return book.cellText(sheet, row, column).trimmed(); };
        Record record;
        record.ygbh = cell(0);
        if (record.ygbh.isEmpty()) {
            if (rowHasData(book, sheet, row))
                ++*skipped;
            continue;
        }
        record.nf = period.year();
        record.yf = period.month();
        record.ygxm = cell(1);
        record.bmmc = cell(2);
        // "26/24.5": required days, then the days worked (at most 8 characters of them).
        const QString days = book.cellText(sheet, row, 11);
        const qsizetype slash = days.indexOf('/');
        if (slash >= 0) {
            record.ycqts = daysOrZero(days.left(slash));
            record.kqts = daysOrZero(days.mid(slash + 1, 8));
        } else {
            record.kqts = daysOrZero(days.left(8));
        }
        record.rq = today;
        records.append(record);
    }
    return records;
}

AttendanceImport::Result AttendanceImport::write(const QList<Record> &records, const QString &czy,
                                                 const std::function<void(int)> &progress)
{
    // One rule for the whole import: nothing can change it while the import runs.
    const AttendanceRule rule = AttendanceRule::read();
    Result result;
    Transaction transaction;
    QSqlQuery remove(dbhouse->database());
    prepare(remove, QStringLiteral("delete from x_kqjlb where nf= :nf and yf= :yf and ygbh= :ygbh  "));
    QSqlQuery insert(dbhouse->database());
    prepare(insert, QStringLiteral("insert into x_kqjlb(ygbh,ygxm,nf,yf,kqts,ycqts,je,czy,bmmc,rq)"
                                   " values(:ygbh,:ygxm,:nf,:yf,:kqts,:ycqts,:je,:czy,:bmmc,:rq)"));
    const QString operatorCode = TextFormat::nonNullText(czy);

    // The numbers already recorded in each month of the workbook, read once: only a record that is there is
    // deleted before its insert, so a first import costs no more than its inserts.
    QHash<QPair<int, int>, QSet<QString>> recorded;
    QSqlQuery numbers(dbhouse->database());
    prepare(numbers, QStringLiteral("select ygbh from x_kqjlb where nf= :nf and yf= :yf "));
    for (const Record &record : records) {
        const QPair<int, int> month(record.nf, record.yf);
        if (recorded.contains(month))
            continue;
        QSet<QString> &known = recorded[month];
        numbers.bindValue(QStringLiteral(":nf"), record.nf);
        numbers.bindValue(QStringLiteral(":yf"), record.yf);
        execute(numbers);
        while (numbers.next())
            known.insert(numberKey(numbers.value(0).toString()));
    }
    numbers.finish();

    for (const Record &record : records) {
        QSet<QString> &known = recorded[qMakePair(record.nf, record.yf)];
        const QString key = numberKey(record.ygbh);
        if (known.contains(key)) {
            remove.bindValue(QStringLiteral(":nf"), record.nf);
            remove.bindValue(QStringLiteral(":yf"), record.yf);
            remove.bindValue(QStringLiteral(":ygbh"), record.ygbh);
            execute(remove);
            ++result.replaced;
        }
        known.insert(key);

        insert.bindValue(QStringLiteral(":ygbh"), record.ygbh);
        insert.bindValue(QStringLiteral(":ygxm"), TextFormat::nonNullText(record.ygxm));
        insert.bindValue(QStringLiteral(":nf"), record.nf);
        insert.bindValue(QStringLiteral(":yf"), record.yf);
        insert.bindValue(QStringLiteral(":kqts"), record.kqts);
        insert.bindValue(QStringLiteral(":ycqts"), record.ycqts);
        insert.bindValue(QStringLiteral(":je"), rule.bonus(record.kqts));
        insert.bindValue(QStringLiteral(":czy"), operatorCode);
        insert.bindValue(QStringLiteral(":bmmc"), TextFormat::nonNullText(record.bmmc));
        insert.bindValue(QStringLiteral(":rq"), TextFormat::dbDateText(record.rq));
        execute(insert);
        ++result.imported;
        if (progress)
            progress(result.imported);
    }
    transaction.commit();
    return result;
}

QString AttendanceImport::summary(const Result &result)
{
    return QStringLiteral("导入成功！共导入 %1 条考勤记录（其中替换原有记录 %2 条），跳过 %3 行（缺少年份、月份或员工编号）。")
        .arg(result.imported)
        .arg(result.replaced)
        .arg(result.skipped);
}
