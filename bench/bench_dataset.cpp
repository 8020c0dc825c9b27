// Opening a month of saved piece-wage records (about 85,000 rows) through the Dataset layer, against the same
// select read cell by cell with a bare QSqlQuery, side by side. Goal: every row read through the Dataset within 1.3x
// of the bare query. Beside them, the same month opened as the saved-records list opens it: rows read on demand,
// here the first screenful.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

#include "common/benchworkshop.h"
#include "core/data/tdbhouse.h"

namespace {

constexpr int Year = 2024;
constexpr int Month = 6;
constexpr int Rounds = 5;
const char *const Statement = "select * from jjgzbak where nf= :nf and yf= :yf order by iid ";

// The previous result is dropped before the clock starts, as the bare query's is after it stops.
double timeDataset(int &rows, bool onDemand)
{
    Dataset *q = dbhouse->qsgcx;
    q->close();
    q->setFetchOnDemand(onDemand);
    QElapsedTimer timer;
    timer.start();
    q->clearSql();
    q->addSql(QString::fromLatin1(Statement));
    q->setParam(QStringLiteral("nf"), Year);
    q->setParam(QStringLiteral("yf"), Month);
    q->open();
    rows = q->recordCount();
    if (onDemand) {
        for (int r = 0; r < 40; ++r)
            q->valueAt(r, q->fieldIndex(QStringLiteral("je2")));
    }
    return timer.nsecsElapsed() / 1e6;
}

double timeBareQuery(int &rows)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(dbhouse->database());
    query.setForwardOnly(true);
    query.prepare(QString::fromLatin1(Statement));
    query.bindValue(QStringLiteral(":nf"), Year);
    query.bindValue(QStringLiteral(":yf"), Month);
    query.exec();
    const int columns = query.record().count();
    QList<QList<QVariant>> kept;
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        kept << row;
    }
    rows = int(kept.size());
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchWorkshop workshop(Year);

    QList<double> datasetTimes, bareTimes, onDemandTimes;
    int datasetRows = 0, bareRows = 0, onDemandRows = 0;
    for (int round = 0; round < Rounds; ++round) {
        bareTimes << timeBareQuery(bareRows);
        datasetTimes << timeDataset(datasetRows, false);
        onDemandTimes << timeDataset(onDemandRows, true);
    }
    const double dataset = median(datasetTimes), bare = median(bareTimes);
    std::printf("a month of saved records (%d rows): Dataset %.1f ms, bare QSqlQuery %.1f ms (%d rows), ratio %.2f\n",
                datasetRows, dataset, bare, bareRows, dataset / bare);
    std::printf("the same month read on demand (%d rows counted, the first 40 read): %.1f ms\n", onDemandRows,
                median(onDemandTimes));
    return dataset <= 1.3 * bare && onDemandRows == bareRows ? 0 : 1;
}
