/*
 * Looks up employees in ryk through the shared pay employee pick, using the typed text as a
 * prefix. The picked row's number, name and department are copied into the given edits.
 */
#include "pay/attendanceemployeelookup.h"

#include <QLineEdit>

#include "core/data/tdbhouse.h"
#include "pay/payemployeelookup.h"

PickResult PickAttendanceEmployee(QWidget *owner, const QString &typed, QLineEdit *ygbh, QLineEdit *ygxm,
                                  QLineEdit *bmmc)
{
    // The lambda reads whatever row qdcry is on when PickPayEmployee calls it.
    Dataset *q = dbhouse->qdcry;
    return PickPayEmployee(
        owner,
        QStringLiteral("select * from ryk  where ygbh like :ygbh or ygxm like :ygxm or pyzjh like :pyzjh  order by "
                       "bmmc collate pinyin  "),
        typed + QLatin1Char('%'),
        [&] {
            ygbh->setText(q->asString(QStringLiteral("ygbh")));
            ygxm->setText(q->asString(QStringLiteral("ygxm")));
            bmmc->setText(q->asString(QStringLiteral("bmmc")));
        },
        {.noRowMessage = QStringLiteral("没有找到员工信息！"), .noRowStyle = PickOptions::NoRowStyle::Plain});
}
