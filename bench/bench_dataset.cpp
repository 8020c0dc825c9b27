// Opening a month of saved piece-wage records (about 85,000 rows) through the Dataset layer, against the same
// select read cell by cell with a bare QSqlQuery, side by side. Goal: the Dataset within 2x of the bare query.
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

double timeDataset(int &rows)
{
    QElapsedTimer timer;
    timer.start();
    Dataset *q = dbhouse->qsgcx;
    q->close();
    q->clearSql();
    q->addSql(QString::fromLatin1(Statement));
    q->setParam(QStringLiteral("nf"), Year);
    q->setParam(QStringLiteral("yf"), Month);
    q->open();
    rows = q->recordCount();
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

    QList<double> datasetTimes, bareTimes;
    int datasetRows = 0, bareRows = 0;
    for (int round = 0; round < Rounds; ++round) {
        bareTimes << timeBareQuery(bareRows);
        datasetTimes << timeDataset(datasetRows);
    }
    const double dataset = median(datasetTimes), bare = median(bareTimes);
    std::printf("a month of saved records (%d rows): Dataset %.1f ms, bare QSqlQuery %.1f ms (%d rows), ratio %.2f\n",
                datasetRows, dataset, bare, bareRows, dataset / bare);
    return dataset <= 2 * bare ? 0 : 1;
}
