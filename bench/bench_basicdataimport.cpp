// Importing 10,000 processes from a workbook (read, checked, written in one transaction) against bare prepared
// inserts of the same rows in one transaction. Goal: within 2x. The sheet carries a date column beside the five
// the import reads, as clerks' sheets do: the reader turns every one of those cells into text too.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <tuple>

#include "basicdata/basicdataimport.h"
#include "common/benchworkshop.h"
#include "core/data/tdbhouse.h"
#include "core/files/workbook.h"
#include "core/programfolder.h"
#include "fixture/testworkbook.h"

namespace {

// The import must report exactly this many rows imported, or the run exits with 1.
const int Processes = 10000;
const int Rounds = 5;

// Twenty processes per model: i 0–19 gives M0000, i 20 gives M0001, so 10,000 rows span M0000 to
// M0499.
QString model(int i) { return QStringLiteral("M%1").arg(i / 20, 4, 10, QLatin1Char('0')); }
// Numbers 01 to 20 restart with each model, so every model and number pair is unique.
QString number(int i) { return QStringLiteral("%1").arg(i % 20 + 1, 2, 10, QLatin1Char('0')); }
QString name(int i) { return QStringLiteral("缝合工序%1").arg(i); }
// Prices cycle every 40 rows from 0.05 to 2.00; i = 39 gives 0.05 × 40 = 2.00.
double price(int i) { return 0.05 * (i % 40 + 1); }

// The baseline deletes sgkgx inside its own transaction, so every round inserts into an empty
// table.
void bareInserts()
{
    QSqlDatabase db = dbhouse->database();
    QSqlQuery(db).exec(QStringLiteral("BEGIN"));
    QSqlQuery(db).exec(QStringLiteral("delete from sgkgx "));
    QSqlQuery insert(db);
    // xs is fixed at 1 in the statement, and every row gets the same pyzjh and unit.
    insert.prepare(QStringLiteral("insert into sgkgx(hh,gxbh,gxmc,gxdj,pyzjh,dw,xs) values(?,?,?,?,?,?,1)"));
    for (int i = 0; i < Processes; ++i) {
        insert.addBindValue(model(i));
        insert.addBindValue(number(i));
        insert.addBindValue(name(i));
        insert.addBindValue(price(i));
        insert.addBindValue(QStringLiteral("fhgx"));
        insert.addBindValue(QStringLiteral("件"));
        insert.exec();
    }
    QSqlQuery(db).exec(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    BenchWorkshop workshop(2024);
    QTemporaryDir dir;
    TestWorkbook book;
    book.sheet(QStringLiteral("工序"));
    book.row(0, {QStringLiteral("型号"), QStringLiteral("工序编号"), QStringLiteral("工序名称"), QStringLiteral("单位"),
                 QStringLiteral("单价"), QStringLiteral("日期")});
    // The date column cycles through 366 days from 2024-01-01, a full leap year, so the reader has
    // real dates to convert.
    for (int i = 0; i < Processes; ++i)
        book.row(i + 1,
                 {model(i), number(i), name(i), QStringLiteral("件"), price(i), QDate(2024, 1, 1).addDays(i % 366)});
    const QString xlsx = dir.filePath(QStringLiteral("processes.xlsx"));
    const QString xls = dir.filePath(QStringLiteral("processes.xls"));
    if (!book.writeXlsx(xlsx) || !book.writeXls(xls)) {
        std::fprintf(stderr, "cannot write the workbooks\n");
        return 1;
    }

    QList<double> bare, fromXlsx, fromXls, readXlsx, readXls;
    // Each round times the bare inserts, then the .xlsx and .xls imports in that order.
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        bareInserts();
        bare << timer.nsecsElapsed() / 1e6;
        for (auto [path, times, reads] :
             {std::tuple{xlsx, &fromXlsx, &readXlsx}, std::tuple{xls, &fromXls, &readXls}}) {
            // Reading alone, to tell the reader's share from the checks and writes.
            timer.restart();
            // The opened workbook is thrown away; only the reading time is kept, to set beside the
            // full import.
            Workbook::open(path);
            *reads << timer.nsecsElapsed() / 1e6;
            timer.restart();
            const BasicDataImport::Result result = BasicDataImport::run(BasicDataImport::Kind::Processes, path, true);
            *times << timer.nsecsElapsed() / 1e6;
            // A short import stops the benchmark with exit code 1, whereas a missed speed goal is
            // only printed.
            if (result.imported != Processes) {
                std::fprintf(stderr, "imported %d of %d rows\n", result.imported, Processes);
                return 1;
            }
        }
    }
    const double b = median(bare);
    std::printf("bare prepared inserts %8.1f ms (median of %d)\n", b, Rounds);
    for (const auto &[name, times, reads] :
         {std::tuple{".xlsx", &fromXlsx, &readXlsx}, std::tuple{".xls ", &fromXls, &readXls}}) {
        const double import = median(*times);
        // The 2x goal only decides the printed verdict; main still returns 0.
        std::printf("import from %s     %8.1f ms  %.2fx (%s; reading the workbook alone %.1f ms)\n", name, import,
                    import / b, import <= 2 * b ? "within 2x" : "GOAL MISSED", median(*reads));
    }
    return 0;
}
