#include "pay/attendanceemployeelookup.h"

#include <QLineEdit>

#include "core/data/tdbhouse.h"
#include "core/pick/tformdcryxx.h"

PickResult PickAttendanceEmployee(QWidget *owner, const QString &typed, QLineEdit *ygbh, QLineEdit *ygxm,
                                  QLineEdit *bmmc)
{
    Dataset *q = dbhouse->qdcry;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral(
        "select * from ryk  where ygbh like :ygbh or ygxm like :ygxm or pyzjh like :pyzjh  order by bmmc  "));
    const QString pattern = typed + QLatin1Char('%');
    q->setParam(QStringLiteral("ygbh"), pattern);
    q->setParam(QStringLiteral("ygxm"), pattern);
    q->setParam(QStringLiteral("pyzjh"), pattern);
    q->open();
    const PickResult result = PickLookup(
        q, [owner] { return new TFormdcryxx(owner); },
        [&] {
            ygbh->setText(q->asString(QStringLiteral("ygbh")));
            ygxm->setText(q->asString(QStringLiteral("ygxm")));
            bmmc->setText(q->asString(QStringLiteral("bmmc")));
        },
        {.noRowMessage = QStringLiteral("没有找到员工信息！"), .noRowStyle = PickOptions::NoRowStyle::Plain});
    q->close();
    return result;
}
