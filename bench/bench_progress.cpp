// The production progress of an order on a large workshop's year (about 1,000,000 saved records): the screen's
// rebuild on a click in the order list, against the same statements run bare through QSqlQuery. Goal: the screen
// within 2x of the bare statements. Also prints the plan of the sum of the booked quantities.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cstdio>

#include "common/benchworkshop.h"
#include "common/workshopdata.h"
#include "core/data/tdbhouse.h"
#include "core/text/rounding.h"
#include "core/widgets/listgridview.h"
#include "reports/tformscjdcx.h"

namespace {

const int Year = 2024;
const int Orders = 20; // the first orders of the list, one rebuild each per round
const int Rounds = 5;

// The statement has named parameters :hh and :djh, and every use below swaps each one for "?". The
// values are then bound by position in that order: model first, order number second.
const char *const SumSql = "select hh,gxbh,sum(sl) as expr1007 from jjgzbak where   hh= :hh and djh= :djh   group by "
                           "hh,gxbh order by hh collate pinyin,gxbh ";

// Prepares on dbhouse's connection and binds the values positionally in list order. On any failure
// it prints the driver's error and ends the process with code 1, so a broken statement stops the
// benchmark rather than timing an empty result.
QSqlQuery exec(const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery query(dbhouse->database());
    query.prepare(sql);
    for (const QVariant &value : binds)
        query.addBindValue(value);
    if (!query.exec()) {
        std::fprintf(stderr, "statement failed: %s\n", qPrintable(query.lastError().text()));
        std::exit(1);
    }
    return query;
}

// The rebuild's statements, one by one as the screen runs them, with the rows read back.
int bareRebuild(const QString &htbh)
{
    QSqlDatabase db = dbhouse->database();
    // The delete, inserts and updates of one order share this transaction and are committed
    // together at the commit below, before the table is read back.
    db.transaction();
    // Emptying x_jdb first makes the row count returned below cover only this order's rebuild.
    exec(QStringLiteral("delete from x_jdb "));
    QSqlQuery order = exec(QStringLiteral("select * from x_ddb where htbh= ? order by htbh "), {htbh});
    // The column index is looked up once here, while the other columns below are looked up by name
    // on every row.
    const int zslColumn = order.record().indexOf(QStringLiteral("zsl"));
    while (order.next()) {
        const QString hh = order.value(QStringLiteral("hh")).toString();
        const double zsl = order.value(zslColumn).toDouble();
        // Each process of the line's model gets one x_jdb row. The required quantity xdzsl is xs
        // times zsl: xs 2 and zsl 150 give 300. ywcsl, wwcsl and bfb start at 0 and are filled by
        // the updates that follow.
        QSqlQuery processes = exec(QStringLiteral("select * from sgkgx where hh= ? order by gxbh "), {hh});
        while (processes.next()) {
            const double xs = processes.value(QStringLiteral("xs")).toDouble();
            exec(QStringLiteral("insert into x_jdb(htbh,khmc,hh,gxbh,gxmc,xdsl,xs,xdzsl,ywcsl,wwcsl,bfb,strbfb,xdrq,"
                                "jhrq) values(?,?,?,?,?,?,?,?,0,0,0,'',?,?)"),
                 {htbh, order.value(QStringLiteral("khmc")), hh, processes.value(QStringLiteral("gxbh")),
                  processes.value(QStringLiteral("gxmc")), zsl, xs, xs * zsl, order.value(QStringLiteral("drq")),
                  order.value(QStringLiteral("jhrq"))});
        }
        // The bind order, model then order number, follows the :hh then :djh order of SumSql.
        // Column 1 of each result row is the process and column 2 the booked sum.
        QSqlQuery sums = exec(QString::fromLatin1(SumSql).replace(":hh", "?").replace(":djh", "?"), {hh, htbh});
        while (sums.next()) {
            const QString gxbh = sums.value(1).toString();
            const double done = sums.value(2).toDouble();
            QSqlQuery process = exec(QStringLiteral("select * from sgkgx where gxbh= ? and hh= ? "), {gxbh, hh});
            // When no process row matches, xs is 0, so the required quantity is 0 and the
            // percentage falls back to 0.
            const double xs = process.next() ? process.value(QStringLiteral("xs")).toDouble() : 0;
            const double required = xs * zsl;
            // For done 120 and required 300, the ratio 0.4 goes through RoundDecimals with 2
            // before being scaled by 100. In the update, wwcsl is clamped at 0, so done 350
            // against required 300 stores 0 rather than -50.
            const double bfb = required != 0 ? RoundDecimals(2, done / required) * 100 : 0;
            exec(QStringLiteral("update x_jdb set ywcsl=?,wwcsl=?,bfb=?,strbfb=? where htbh=? and gxbh=? and hh=?"),
                 {done, qMax(required - done, 0.0), bfb, QString::number(bfb) + '%', htbh, gxbh, hh});
        }
    }
    db.commit();
    // The read-back runs after the commit and fetches every column of every row. This charges the
    // bare side with the reading the screen needs to fill its grid.
    QSqlQuery table = exec(QStringLiteral("select * from x_jdb order by hh collate pinyin,gxbh "));
    int rows = 0;
    while (table.next()) {
        for (int c = 0; c < table.record().count(); ++c)
            table.value(c);
        ++rows;
    }
    return rows;
}

// The sum of the booked quantities alone, the one statement that reads the saved records.
double timeSums(const QStringList &numbers, const QStringList &models)
{
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < numbers.size(); ++r) {
        QSqlQuery sums =
            exec(QString::fromLatin1(SumSql).replace(":hh", "?").replace(":djh", "?"), {models[r], numbers[r]});
        while (sums.next())
            sums.value(2);
    }
    // The result is the average in milliseconds per order: nanoseconds divided by 1e6, then by the
    // number of orders timed.
    return timer.nsecsElapsed() / 1e6 / numbers.size();
}

void printPlan()
{
    // The positional binds use the first model and order number from WorkshopData. Column 3 of
    // SQLite's query-plan rows is the detail text printed for each step.
    QSqlQuery plan = exec(QStringLiteral("explain query plan ") +
                              QString::fromLatin1(SumSql).replace(":hh", "?").replace(":djh", "?"),
                          {WorkshopData::model(0), WorkshopData::orderNumber(0)});
    while (plan.next())
        std::printf("  plan: %s\n", qPrintable(plan.value(3).toString()));
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    BenchWorkshop workshop(Year);
    printPlan();

    auto *form = new TFormscjdcx;
    form->resize(1280, 900);
    form->show();
    // The order numbers and models for the bare runs are read from DBGrid1 after this click,
    // taking columns 1 and 3 of its first Orders rows.
    form->findChild<QLineEdit *>(QStringLiteral("Edit3"))->clear();
    form->findChild<QPushButton *>(QStringLiteral("spSkinButton1"))->click();
    auto *orders = form->findChild<ListGridView *>(QStringLiteral("DBGrid1"));
    QStringList numbers, models;
    for (int r = 0; r < Orders; ++r) {
        numbers << orders->datasetModel()->displayText(r, 1);
        models << orders->datasetModel()->displayText(r, 3);
    }

    QList<double> screenTimes, bareTimes, sumTimes;
    // Both row counts add up over every round, so the output divides them by Rounds to give one
    // round's rows.
    int screenRows = 0, bareRows = 0;
    QElapsedTimer timer;
    // Within a round, all bare rebuilds run first, then the sums alone, then the screen's clicks.
    // Each of the three is stored as milliseconds per order.
    for (int round = 0; round < Rounds; ++round) {
        timer.start();
        for (int r = 0; r < Orders; ++r)
            bareRows += bareRebuild(numbers[r]);
        bareTimes << timer.nsecsElapsed() / 1e6 / Orders;
        sumTimes << timeSums(numbers, models);

        timer.start();
        for (int r = 0; r < Orders; ++r) {
            // The click lands at the centre of the row's column-2 cell. After each click the rows
            // the screen rebuilt are counted from dbhouse->qjdcx.
            const QRect cell = orders->visualRect(orders->model()->index(r, 2));
            QTest::mouseClick(orders->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            screenRows += dbhouse->qjdcx->recordCount();
        }
        screenTimes << timer.nsecsElapsed() / 1e6 / Orders;
    }
    const double screen = median(screenTimes), bare = median(bareTimes);
    std::printf("progress of an order (%d orders, %d progress rows a round): screen %.2f ms, bare statements %.2f ms "
                "(%d rows), ratio %.2f\n",
                Orders, screenRows / Rounds, screen, bare, bareRows / Rounds, screen / bare);
    std::printf("of which the sum of the booked quantities: %.3f ms\n", median(sumTimes));
    delete form;
    // The exit code is 0 only when the screen's median stays within twice the bare median and both
    // sides produced the same total rows. For example, bare 10 ms allows at most 20 ms.
    return screen <= 2 * bare && screenRows == bareRows ? 0 : 1;
}
