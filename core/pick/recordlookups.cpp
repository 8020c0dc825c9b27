/*
 * Wraps PickLookup for two shared queries. Each function resets its data-module query, binds the
 * pattern, opens it, runs the lookup with its own dialog and closes the query again. The query is
 * therefore closed on return in every outcome, and copy must read it inside the callback.
 */
#include "recordlookups.h"

#include <QLineEdit>

#include "core/data/dataset.h"
#include "core/data/tdbhouse.h"
#include "core/pick/tformdchh.h"
#include "core/pick/tformdcryxx.h"

PickResult PickEmployee(QWidget *owner, const QString &pattern, const std::function<void()> &copy, QWidget *noRowFocus)
{
    Dataset *q = dbhouse->qdcry;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral(
        "select * from ryk where ygbh like :ygbh or ygxm like :ygxm or pyzjh like :pyzjh order by iid "));
    // The pattern goes into all three parameters as given; any % wildcards must come from the
    // caller.
    q->setParam(QStringLiteral("ygbh"), pattern);
    q->setParam(QStringLiteral("ygxm"), pattern);
    q->setParam(QStringLiteral("pyzjh"), pattern);
    q->open();
    const PickResult result =
        PickLookup(q, [owner] { return new TFormdcryxx(owner); }, copy, {.noRowFocus = noRowFocus});
    q->close();
    return result;
}

PickResult PickModelName(QWidget *owner, const QString &sql, const std::optional<QString> &hhPattern, QLineEdit *edit)
{
    Dataset *q = dbhouse->qdchh;
    q->close();
    q->clearSql();
    q->addSql(sql);
    // Without hhPattern no parameter is set and the statement opens as given.
    if (hhPattern)
        q->setParam(QStringLiteral("hh"), *hhPattern);
    q->open();
    const PickResult result = PickLookup(
        q, [owner] { return new TFormdchh(owner); }, [q, edit] { edit->setText(q->asString(QStringLiteral("hh"))); });
    q->close();
    return result;
}
