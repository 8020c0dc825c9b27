/*
 * Runs one employee select on the shared dataset dbhouse->qdcry and passes it to PickLookup with
 * the pick dialog TFormdcryxx; qdcry is closed afterwards, so `copy` is the only place the picked
 * row can be read.
 */
#include "payemployeelookup.h"

#include "core/data/dataset.h"
#include "core/data/tdbhouse.h"
#include "core/pick/tformdcryxx.h"

PickResult PickPayEmployee(QWidget *owner, const QString &sql, const QString &pattern,
                           const std::function<void()> &copy, const PickOptions &options)
{
    Dataset *q = dbhouse->qdcry;
    q->close();
    q->clearSql();
    q->addSql(sql);
    // A null pattern binds nothing, which suits a select without the three placeholders, such as
    // "select * from ryk ".
    if (!pattern.isNull()) {
        q->setParam(QStringLiteral("ygbh"), pattern);
        q->setParam(QStringLiteral("ygxm"), pattern);
        q->setParam(QStringLiteral("pyzjh"), pattern);
    }
    q->open();
    const PickResult result = PickLookup(
        q, [owner] { return new TFormdcryxx(owner); }, copy, options);
    q->close();
    return result;
}
