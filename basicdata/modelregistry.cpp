#include "modelregistry.h"

#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"

void RegisterModel(const QString &hh)
{
    Transaction t;
    dbhouse->qup->close();
    dbhouse->qup->clearSql();
    dbhouse->qup->addSql(QStringLiteral("delete from x_hhb where hh= :hh "));
    dbhouse->qup->setParam(QStringLiteral("hh"), hh);
    dbhouse->qup->exec();
    dbhouse->qin->close();
    dbhouse->qin->clearSql();
    dbhouse->qin->addSql(QStringLiteral("insert into x_hhb(hh) values(:hh)"));
    dbhouse->qin->setParam(QStringLiteral("hh"), hh);
    dbhouse->qin->exec();
    t.commit();
}
