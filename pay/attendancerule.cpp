/*
 * Loads, saves and applies the attendance rule of x_kqcs through the shared qcx and qup datasets.
 * read takes the first row's values, save updates every row and inserts one when none was updated,
 * and bonus compares the shortfall with the tolerance.
 */
#include "pay/attendancerule.h"

#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"

AttendanceRule AttendanceRule::read()
{
    Dataset *q = dbhouse->qcx;
    // Both datasets are shared, so each is closed and its SQL cleared before it is reused.
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_kqcs "));
    q->open();
    AttendanceRule rule;
    if (!q->isEmpty()) {
        rule.qqts = q->asFloat(QStringLiteral("qqts"));
        rule.je = q->asFloat(QStringLiteral("je"));
        rule.hcts = q->asFloat(QStringLiteral("hcts"));
    }
    // Closed after reading, so the next user of qcx finds it closed.
    q->close();
    return rule;
}

void AttendanceRule::save() const
{
    Transaction transaction;
    Dataset *q = dbhouse->qup;
    const auto bind = [&] {
        q->setParam(QStringLiteral("qqts"), qqts);
        q->setParam(QStringLiteral("je"), je);
        q->setParam(QStringLiteral("hcts"), hcts);
    };
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update x_kqcs set qqts= :qqts,je= :je,hcts= :hcts "));
    bind();
    // An emptied table would otherwise keep nothing of what the clerk confirmed.
    if (q->exec() == 0) {
        q->clearSql();
        q->addSql(QStringLiteral("insert into x_kqcs(qqts,je,hcts) values(:qqts,:je,:hcts)"));
        // Parameters are bound again for the insert text before it runs.
        bind();
        q->exec();
    }
    transaction.commit();
}

double AttendanceRule::bonus(double kqts) const
{
    // Example: with qqts 26 and hcts 2, kqts 24 gives a shortfall of 2, which earns je; kqts 23.5
    // gives 2.5, which gives 0. Working more than qqts gives a negative shortfall, which also
    // earns je.
    const long double shortfall = static_cast<long double>(qqts) - static_cast<long double>(kqts);
    return shortfall > static_cast<long double>(hcts) ? 0.0 : je;
}
