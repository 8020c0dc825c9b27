/*
 * Registers model names in x_hhb by deleting and then reinserting each one, all inside one
 * Transaction. The Transaction is committed only after every name was written; a failing prepare
 * or exec throws an sqlError before the commit.
 */
#include "modelregistry.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/data/sqlerror.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"

void RegisterModel(const QString &hh) { RegisterModels({hh}); }

void RegisterModels(const QStringList &names)
{
    Transaction t;
    QSqlQuery remove(dbhouse->database());
    QSqlQuery insert(dbhouse->database());
    const QString removeSql = QStringLiteral("delete from x_hhb where hh= :hh ");
    const QString insertSql = QStringLiteral("insert into x_hhb(hh) values(:hh)");
    if (!remove.prepare(removeSql))
        throw sqlError(remove.lastError(), removeSql);
    if (!insert.prepare(insertSql))
        throw sqlError(insert.lastError(), insertSql);
    // A name listed twice is deleted and inserted again, so it still ends with one row.
    for (const QString &hh : names) {
        remove.bindValue(0, hh);
        if (!remove.exec())
            throw sqlError(remove.lastError(), removeSql);
        insert.bindValue(0, hh);
        if (!insert.exec())
            throw sqlError(insert.lastError(), insertSql);
    }
    t.commit();
}
