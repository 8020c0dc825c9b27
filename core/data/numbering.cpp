#include "numbering.h"

#include <QDate>

#include "core/apperror.h"
#include "core/data/tdbhouse.h"
#include "core/text/textformat.h"

namespace {

// Only numbers of the automatic length with this month's prefix take part, so hand-typed ones do not disturb
// the sequence; all candidates have the same length, so the largest text is the largest number.
QString nextNumber(const QString &statement, const QString &column, int length, const QString &prefix, int digits)
{
    Dataset *q = dbhouse->qlsh;
    q->close();
    q->clearSql();
    q->addSql(statement);
    q->setParam(QStringLiteral("t1"), length);
    q->setParam(column, prefix + QLatin1Char('%'));
    q->open();
    const QString largest = q->asString(QStringLiteral("expr1000"));
    q->close();
    if (largest.isEmpty())
        return prefix + QStringLiteral("1").rightJustified(digits, QLatin1Char('0'));
    const QString sequence = largest.mid(prefix.size(), digits);
    for (QChar c : sequence) {
        if (!c.isDigit())
            throw ConversionError(QStringLiteral("'%1' 不是有效的整数").arg(sequence));
    }
    const qlonglong next = TextFormat::parseInteger(sequence) + 1LL;
    return prefix + QString::number(next).rightJustified(digits, QLatin1Char('0'));
}

} // namespace

QString NextOrderNumber()
{
    return nextNumber(QStringLiteral("select max(zdhtbh) as expr1000 from x_ddb where length(zdhtbh)= :t1 and zdhtbh "
                                     "like :zdhtbh  "),
                      QStringLiteral("zdhtbh"), 11, QDate::currentDate().toString(QStringLiteral("yyyyMM")), 5);
}

QString NextProcessNumber()
{
    return nextNumber(
        QStringLiteral("select max(gxbh) as expr1000 from x_jzgxb where length(gxbh)= :t1 and gxbh like :gxbh "),
        QStringLiteral("gxbh"), 13, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).mid(2, 4), 9);
}
