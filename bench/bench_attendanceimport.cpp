// Importing a 10,000-row hand-filled attendance workbook (.xlsx and .xls): reading and checking the workbook,
// then replacing and inserting the records in one transaction, against inserting the same rows with bare prepared
// statements in one transaction. Goal: each import within 2x of the bare inserts. The verdict is printed; the exit
// code says only whether the benchmark could run, so that `make bench` goes on to the others.
//
// Where the time goes: FreeXL turns every date cell of an .xls into text with a loop over the days since 1900
// (about 75 microseconds a cell), so the .xls is also timed without its date column; QXmlStreamReader's own
// tokenising of the .xlsx sheet part is most of the .xlsx time.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "common/benchworkshop.h"
#include "common/workshopdata.h"
#include "core/data/tdbhouse.h"
#include "core/files/workbook.h"
#include "core/text/textformat.h"
#include "fixture/testworkbook.h"
#include "pay/attendanceimport.h"

namespace {

constexpr int Year = 2024;
constexpr int ImportYear = 2025; // years of their own, so every round starts without the imported records
constexpr int Rows = 10000;
constexpr int Rounds = 5;

TestWorkbook attendanceWorkbook(bool withDates)
{
    TestWorkbook book;
    book.sheet(QStringLiteral("考勤"));
    book.row(0, {QStringLiteral("年份"), QStringLiteral("月份"), QStringLiteral("员工编号"), QStringLiteral("员工姓名"),
                 QStringLiteral("部门"), QStringLiteral("出勤天数"), QStringLiteral("应出勤天数"),
                 QStringLiteral("日期")});
    for (int i = 0; i < Rows; ++i) {
        // Every employee once a month, over as many months as it takes.
        const int employee = i % WorkshopData::Employees;
        const int slot = i / WorkshopData::Employees;
        const int year = ImportYear + slot / 12;
        const int month = 1 + slot % 12;
        book.row(i + 1, {year, month, WorkshopData::employeeNumber(employee), WorkshopData::employeeName(employee),
                         WorkshopData::department(employee), 20 + i % 8, 26,
                         withDates ? QVariant(QDate(year, month, 28)) : QVariant()});
    }
    return book;
}

void clearImportYear()
{
    QSqlQuery query(dbhouse->database());
    query.exec(QStringLiteral("delete from x_kqjlb where nf>=%1").arg(ImportYear));
}

double timeBareInserts(const QList<AttendanceImport::Record> &records)
{
    clearImportYear();
    QElapsedTimer timer;
    timer.start();
    QSqlDatabase db = dbhouse->database();
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into x_kqjlb(ygbh,ygxm,nf,yf,kqts,ycqts,je,czy,bmmc,rq)"
                                  " values(:ygbh,:ygxm,:nf,:yf,:kqts,:ycqts,:je,:czy,:bmmc,:rq)"));
    for (const AttendanceImport::Record &record : records) {
        insert.bindValue(QStringLiteral(":ygbh"), record.ygbh);
        insert.bindValue(QStringLiteral(":ygxm"), record.ygxm);
        insert.bindValue(QStringLiteral(":nf"), record.nf);
        insert.bindValue(QStringLiteral(":yf"), record.yf);
        insert.bindValue(QStringLiteral(":kqts"), record.kqts);
        insert.bindValue(QStringLiteral(":ycqts"), record.ycqts);
        insert.bindValue(QStringLiteral(":je"), 100.0);
        insert.bindValue(QStringLiteral(":czy"), QStringLiteral("qob"));
        insert.bindValue(QStringLiteral(":bmmc"), record.bmmc);
        insert.bindValue(QStringLiteral(":rq"), TextFormat::dbDateText(record.rq));
        insert.exec();
    }
    db.commit();
    return timer.nsecsElapsed() / 1e6;
}

struct Phases
{
    double read = 0;  // the workbook into memory
    double check = 0; // its rows into checked records
    double write = 0; // the transaction
    double total() const { return read + check + write; }
};

// The whole import as the dialog runs it, from the file to the committed rows.
Phases timeImport(const QString &path, bool replacing, AttendanceImport::Result &result)
{
    if (!replacing)
        clearImportYear();
    Phases phases;
    QElapsedTimer timer;
    timer.start();
    const Workbook book = Workbook::open(path);
    phases.read = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const AttendanceImport::Sheet sheet = AttendanceImport::readManualSheet(book);
    phases.check = timer.nsecsElapsed() / 1e6;
    timer.restart();
    result = AttendanceImport::write(sheet, QStringLiteral("qob"));
    phases.write = timer.nsecsElapsed() / 1e6;
    return phases;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchWorkshop workshop(Year);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("kq.xlsx"));
    const QString xls = dir.filePath(QStringLiteral("kq.xls"));
    const QString xlsWithoutDates = dir.filePath(QStringLiteral("kq-nodates.xls"));
    const TestWorkbook book = attendanceWorkbook(true);
    if (!book.writeXlsx(xlsx) || !book.writeXls(xls) || !attendanceWorkbook(false).writeXls(xlsWithoutDates)) {
        std::printf("could not write the workbooks\n");
        return 1;
    }
    const QList<AttendanceImport::Record> records = AttendanceImport::readManualSheet(Workbook::open(xlsx)).records;

    // Each round times the bare inserts and every import one after the other, so that a machine busy with other
    // work weighs on both sides of a ratio alike.
    struct Series
    {
        const char *name;
        QString path;
        QList<double> fresh, replacing, reads, checks, writes;
        AttendanceImport::Result result;
    };
    QList<Series> series = {{"xlsx", xlsx, {}, {}, {}, {}, {}, {}},
                            {"xls", xls, {}, {}, {}, {}, {}, {}},
                            {"xls without dates", xlsWithoutDates, {}, {}, {}, {}, {}, {}}};
    QList<double> bareTimes;
    for (int round = 0; round < Rounds; ++round) {
        bareTimes << timeBareInserts(records);
        for (Series &s : series) {
            const Phases fresh = timeImport(s.path, false, s.result);
            s.fresh << fresh.total();
            s.reads << fresh.read;
            s.checks << fresh.check;
            s.writes << fresh.write;
            s.replacing << timeImport(s.path, true, s.result).total();
        }
    }
    const double bare = median(bareTimes);
    std::printf("bare prepared inserts of %lld rows in one transaction: %.1f ms\n", records.size(), bare);
    for (const Series &s : std::as_const(series)) {
        const double fresh = median(s.fresh), replacing = median(s.replacing);
        std::printf("import of the %s workbook (%d records): %.1f ms, ratio %.2f (%s) [reading %.1f, checking %.1f, "
                    "writing %.1f ms]; importing it again, replacing every record: %.1f ms, ratio %.2f\n",
                    s.name, s.result.imported, fresh, fresh / bare, fresh <= 2 * bare ? "within 2x" : "GOAL MISSED",
                    median(s.reads), median(s.checks), median(s.writes), replacing, replacing / bare);
    }
    clearImportYear();
    return 0;
}
