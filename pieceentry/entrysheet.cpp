/*
 * Works the sheet table jjgz_sgk through the data module's shared datasets: qin inserts rows, qsg
 * holds the grid's rows, qsum adds them up and qup updates them. Each function closes its dataset
 * and rebuilds the SQL before use, so whatever that dataset held open is lost. FindProcess alone
 * opens a dataset of its own, which its caller owns and which stays open beside the shared ones.
 */
#include "entrysheet.h"

#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"

namespace EntrySheet {

Dataset *PrepareRowInsert(bool remark)
{
    // One list gives both the column names and the parameter names, so adding a column here also
    // adds its parameter.
    QStringList columns{QStringLiteral("ygbh"), QStringLiteral("ygxm"), QStringLiteral("pyzjh"), QStringLiteral("hh"),
                        QStringLiteral("gxbh"), QStringLiteral("gxmc"), QStringLiteral("gxdj"),  QStringLiteral("sl"),
                        QStringLiteral("je"),   QStringLiteral("nf"),   QStringLiteral("yf"),    QStringLiteral("rq"),
                        QStringLiteral("bmmc"), QStringLiteral("czy"),  QStringLiteral("dw"),    QStringLiteral("djh")};
    if (remark)
        columns << QStringLiteral("bzsm");
    Dataset *qin = dbhouse->qin;
    qin->close();
    qin->clearSql();
    qin->addSql(QStringLiteral("insert into jjgz_sgk(%1)").arg(columns.join(QLatin1Char(','))));
    // Joining with ",:" after a leading ":" turns "ygbh,ygxm" into ":ygbh,:ygxm", one parameter
    // per column.
    qin->addSql(QStringLiteral(" values(:%1 )").arg(columns.join(QStringLiteral(",:"))));
    for (const char *name : {"ygbh", "ygxm", "pyzjh", "hh", "gxbh", "gxmc", "bmmc", "djh", "dw"})
        qin->setParam(QString::fromLatin1(name), QStringLiteral(""));
    for (const char *name : {"gxdj", "sl", "je", "nf", "yf", "rq"})
        qin->setParamNull(QString::fromLatin1(name));
    // The operator is read once, as the insert is prepared, and every later exec reuses it.
    qin->setParam(QStringLiteral("czy"), dbhouse->CurrentUserCode);
    if (remark)
        qin->setParam(QStringLiteral("bzsm"), QStringLiteral(""));
    return qin;
}

void AddBlankRows(int count, bool emptyRemark)
{
    // The commit comes only after the last exec; a count of zero or less inserts nothing.
    Transaction transaction;
    Dataset *qin = PrepareRowInsert(emptyRemark);
    for (int i = 0; i < count; ++i)
        qin->exec();
    transaction.commit();
}

void Reopen(const QString &order)
{
    Dataset *qsg = dbhouse->qsg;
    qsg->close();
    qsg->clearSql();
    qsg->addSql(QStringLiteral("select * from jjgz_sgk "));
    qsg->addSql(order);
    qsg->open();
    // The grid starts on the first row of the new order.
    qsg->first();
}

Totals Sum()
{
    Dataset *qsum = dbhouse->qsum;
    qsum->close();
    qsum->clearSql();
    qsum->addSql(
        QStringLiteral("select sum(sl) as expr1001, sum(%1) as expr1002 from jjgz_sgk ").arg(Tdbhouse::RowAmountSql()));
    qsum->open();
    const Totals totals{qsum->asFloat("expr1001"), qsum->asFloat("expr1002")};
    // Closed once its values are read, so qsum holds no open result between calls.
    qsum->close();
    return totals;
}

std::unique_ptr<Dataset> FindProcess(const QString &model, const QString &number)
{
    // The dataset named qgx is its own, so the shared datasets keep their state while the caller
    // holds the result.
    auto process = std::make_unique<Dataset>(QStringLiteral("qgx"), dbhouse->connectionName());
    process->addSql(QStringLiteral("select * from sgkgx where hh= :hh and gxbh= :gxbh "));
    process->setParam(QStringLiteral("hh"), model);
    process->setParam(QStringLiteral("gxbh"), number);
    process->open();
    return process;
}

void GiveModel(const QString &model)
{
    // The right-hand sides read the row as it was; the column comparison is without regard to case, as hh's.
    const QString changed =
        QStringLiteral("coalesce(jjgz_sgk.gxbh,'')<>'' and (jjgz_sgk.hh is null or jjgz_sgk.hh<> :hh)");
    // Because max() always yields one row, the subquery never comes back empty. A row holding
    // model "A" and process "01" given model "B" takes the name, unit and price of "B"'s process
    // "01". Where "B" has no "01", the name and unit become '', the price Null and the amount 0.
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(
        QStringLiteral("update jjgz_sgk set hh= :hh, (gxmc,dw,gxdj,je)=(select "
                       "case when %1 then coalesce(max(sgkgx.gxmc),'') else jjgz_sgk.gxmc end, "
                       "case when %1 then coalesce(max(sgkgx.dw),'') else jjgz_sgk.dw end, "
                       "case when %1 then max(sgkgx.gxdj) else jjgz_sgk.gxdj end, "
                       "case when %1 then coalesce(max(sgkgx.gxdj),0)*coalesce(jjgz_sgk.sl,0) else jjgz_sgk.je end "
                       "from sgkgx where sgkgx.hh= :hh and sgkgx.gxbh=jjgz_sgk.gxbh) ")
            .arg(changed));
    q->setParam(QStringLiteral("hh"), model);
    q->exec();
}

} // namespace EntrySheet
