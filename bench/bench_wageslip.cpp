// The wage-slip run of one month of a large workshop, against one hand-written statement that computes the same
// net pay per employee. Prints both times and checks that both give the same amounts.
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/benchworkshop.h"
#include "common/workshopdata.h"
#include "core/data/tdbhouse.h"
#include "core/text/tglobal.h"
#include "reports/tformgzsc.h"

namespace {

// The generated year holds months 1 to 12 of the year BenchWorkshop is built with, so Year must
// match it.
const int Year = 2024;
const int Month = 6;
// With five rounds, median sorts the times and takes index 2, the middle one.
const int Rounds = 5;

// Net pay per employee: piece wages (price × quantity) plus time wages, attendance money and
// overtime, minus deductions, plus the bracket amount for the piece sum. For example, a piece sum
// of 4200 lies in 4000..4999.99 and adds 100. Each part is summed per employee before the joins,
// so one employee's many rows are not multiplied by the other tables. Employees come only from
// piece, time or overtime rows.
const char *netPaySql = R"(
with p as (select ygbh, sum(gxdj*sl) as je from jjgzbak where nf= :nf and yf= :yf group by ygbh),
     t as (select ygbh, sum(jsje) as jsje from x_jsgzb where nf= :nf and yf= :yf group by ygbh),
     o as (select ygbh, sum(jbje) as jbje from gzjb where nf= :nf and yf= :yf group by ygbh),
     q as (select ygbh, sum(je) as qqje from x_kqjlb where nf= :nf and yf= :yf group by ygbh),
     k as (select ygbh, sum(kkje) as kkje from gzkk where nf= :nf and yf= :yf group by ygbh),
     ids as (select ygbh from p union select ygbh from t union select ygbh from o)
select ids.ygbh,
       coalesce(p.je,0) + coalesce(t.jsje,0) + coalesce(q.qqje,0) - coalesce(k.kkje,0) + coalesce(o.jbje,0)
       + coalesce((select round(c.je,2) from x_ccje c where c.fw1 <= coalesce(p.je,0) and coalesce(p.je,0) <= c.fw2
                   order by c.je limit 1), 0) as sfje
from ids left join p on p.ygbh=ids.ygbh left join t on t.ygbh=ids.ygbh left join o on o.ygbh=ids.ygbh
         left join q on q.ygbh=ids.ygbh left join k on k.ygbh=ids.ygbh
order by ids.ygbh)";

// Maps each employee number to the statement's net pay; a failed statement ends the process with
// code 1.
QHash<QString, double> runStatement()
{
    QSqlQuery query(dbhouse->database());
    query.setForwardOnly(true);
    query.prepare(QString::fromLatin1(netPaySql));
    query.bindValue(QStringLiteral(":nf"), Year);
    query.bindValue(QStringLiteral(":yf"), Month);
    if (!query.exec()) {
        std::fprintf(stderr, "statement failed: %s\n", qPrintable(query.lastError().text()));
        std::exit(1);
    }
    QHash<QString, double> pay;
    while (query.next())
        pay.insert(query.value(0).toString(), query.value(1).toDouble());
    return pay;
}

// Maps each employee number to the net pay the wage-slip run stored in hfsck; a repeated number
// keeps the later row.
QHash<QString, double> slips()
{
    QSqlQuery query(dbhouse->database());
    query.exec(QStringLiteral("select ygbh,sfje from hfsck"));
    QHash<QString, double> pay;
    while (query.next())
        pay.insert(query.value(0).toString(), query.value(1).toDouble());
    return pay;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);

    BenchWorkshop workshop(Year);
    workshop.settings().s_sfcc = QStringLiteral("是");

    auto *form = new TFormgzsc;
    form->show();
    // The form is driven through its widgets by object name: year, then month, then the button
    // that makes the slips.
    form->findChild<QSpinBox *>(QStringLiteral("SpinEdit1"))->setValue(Year);
    form->findChild<QSpinBox *>(QStringLiteral("SpinEdit2"))->setValue(Month);
    QPushButton *runButton = form->findChild<QPushButton *>(QStringLiteral("spSkinButton2"));

    // One warm-up of each, then the two side by side.
    runButton->click();
    runStatement();
    QElapsedTimer timer;
    QList<double> runTimes, statementTimes;
    // Both are timed in every round, one right after the other, so they run under similar
    // conditions.
    for (int round = 0; round < Rounds; ++round) {
        timer.restart();
        runButton->click();
        // Nanoseconds become milliseconds with fractions: 2,500,000 ns gives 2.5.
        runTimes << timer.nsecsElapsed() / 1e6;
        timer.restart();
        runStatement();
        statementTimes << timer.nsecsElapsed() / 1e6;
    }

    // The slips left by the last click are compared with a fresh run of the statement.
    const QHash<QString, double> expected = runStatement();
    const QHash<QString, double> actual = slips();
    // A size mismatch counts as one difference, since the loop walks only the statement's
    // employees and would miss extra slips.
    int differences = expected.size() == actual.size() ? 0 : 1;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // The tolerance absorbs floating-point rounding between the two ways of summing.
        if (!actual.contains(it.key()) || std::fabs(actual.value(it.key()) - it.value()) > 1e-6)
            ++differences;
    }

    const double run = median(runTimes), statement = median(statementTimes);
    QSqlQuery count(dbhouse->database());
    count.prepare(QStringLiteral("select count(*) from jjgzbak where nf= ? and yf= ?"));
    count.addBindValue(Year);
    count.addBindValue(Month);
    count.exec();
    count.next();
    std::printf("month %d-%02d: %lld piece-wage rows, %lld slips\n", Year, Month, count.value(0).toLongLong(),
                static_cast<long long>(actual.size()));
    std::printf("wage-slip run          %8.1f ms (median of %d)\n", run, Rounds);
    std::printf("hand-written statement %8.1f ms (median of %d)\n", statement, Rounds);
    std::printf("ratio                  %8.2f (goal: within 3)\n", run / statement);
    std::printf("slips differing from the statement: %d\n", differences);
    form->close();
    // Any difference makes the exit code 1.
    return differences == 0 ? 0 : 1;
}
