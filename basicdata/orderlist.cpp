/*
 * Rebuilds the statement of the shared qddcx list from the filters and opens it. Each filter that
 * is set adds one condition with a named parameter.
 */
#include "orderlist.h"

#include <QDateTime>

#include "core/data/tdbhouse.h"
#include "core/text/textformat.h"

void OpenOrderList(const QString &htbh, const QString &hh, const QString &sfwc, const QString &from, const QString &to)
{
    // An empty text gives an invalid QDateTime, which leaves that bound out below.
    const QDateTime rq0 = from.isEmpty() ? QDateTime() : TextFormat::parseDateTime(from);
    const QDateTime rq1 = to.isEmpty() ? QDateTime() : TextFormat::parseDateTime(to);

    Dataset *q = dbhouse->qddcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_ddb where htbh like :htbh "));
    // The trailing % makes the like a prefix match, so an empty number matches every order.
    q->setParam(QStringLiteral("htbh"), htbh + QLatin1Char('%'));
    if (!hh.isEmpty()) {
        q->addSql(QStringLiteral(" and  hh like :hh   "));
        q->setParam(QStringLiteral("hh"), hh + QLatin1Char('%'));
    }
    if (sfwc != QStringLiteral("所有")) {
        q->addSql(QStringLiteral(" and sfwc= :sfwc "));
        q->setParam(QStringLiteral("sfwc"), sfwc);
    }
    if (rq0.isValid()) {
        q->addSql(QStringLiteral(" and drq>= :rq0 "));
        q->setParam(QStringLiteral("rq0"), rq0);
    }
    if (rq1.isValid()) {
        q->addSql(QStringLiteral(" and drq<= :rq1 "));
        q->setParam(QStringLiteral("rq1"), rq1);
    }
    // collate pinyin applies to hh only; htbh sorts by its default collation.
    q->addSql(QStringLiteral(" order by htbh,hh collate pinyin "));
    q->open();
}
