#include "entrysheet.h"

#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"

namespace EntrySheet {

void AddBlankRows(int count, bool emptyRemark)
{
    Transaction transaction;
    Dataset *qin = dbhouse->qin;
    qin->close();
    qin->clearSql();
    if (emptyRemark) {
        qin->addSql(QStringLiteral(
            "insert into jjgz_sgk(ygbh,ygxm,pyzjh,hh,gxbh,gxmc,gxdj,sl,je,nf,yf,rq,bmmc,czy,dw,djh,bzsm)"));
        qin->addSql(QStringLiteral(
            " values(:ygbh,:ygxm,:pyzjh,:hh,:gxbh,:gxmc,:gxdj,:sl,:je,:nf,:yf,:rq,:bmmc,:czy,:dw,:djh,:bzsm )"));
        qin->setParam(QStringLiteral("bzsm"), QStringLiteral(""));
    } else {
        qin->addSql(
            QStringLiteral("insert into jjgz_sgk(ygbh,ygxm,pyzjh,hh,gxbh,gxmc,gxdj,sl,je,nf,yf,rq,bmmc,czy,dw,djh)"));
        qin->addSql(QStringLiteral(
            " values(:ygbh,:ygxm,:pyzjh,:hh,:gxbh,:gxmc,:gxdj,:sl,:je,:nf,:yf,:rq,:bmmc,:czy,:dw,:djh )"));
    }
    for (const char *name : {"ygbh", "ygxm", "pyzjh", "hh", "gxbh", "gxmc", "bmmc", "djh", "dw"})
        qin->setParam(QString::fromLatin1(name), QStringLiteral(""));
    for (const char *name : {"gxdj", "sl", "je", "nf", "yf", "rq"})
        qin->setParamNull(QString::fromLatin1(name));
    qin->setParam("czy", dbhouse->CurrentUserCode);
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
    qsg->first();
}

Totals Sum()
{
    Dataset *qsum = dbhouse->qsum;
    qsum->close();
    qsum->clearSql();
    qsum->addSql(QStringLiteral("select sum(sl) as expr1001, sum(sl*gxdj) as expr1002 from jjgz_sgk "));
    qsum->open();
    const Totals totals{qsum->asFloat("expr1001"), qsum->asFloat("expr1002")};
    qsum->close();
    return totals;
}

ProcessFault CheckProcess(const QString &model, const QString &process, double price)
{
    Dataset q(QStringLiteral("qgxdj"), dbhouse->connectionName());
    q.addSql(QStringLiteral("select gxdj from sgkgx where hh= :hh and gxbh= :gxbh "));
    q.setParam(QStringLiteral("hh"), model);
    q.setParam(QStringLiteral("gxbh"), process);
    q.open();
    if (q.isEmpty())
        return ProcessFault::NotOfModel;
    return q.asFloat(QStringLiteral("gxdj")) == price ? ProcessFault::None : ProcessFault::OtherPrice;
}

} // namespace EntrySheet
