#include "departmentlist.h"

#include <QComboBox>

#include "core/tdbhouse.h"

void FillDepartmentList(QComboBox *box)
{
    box->clear();
    box->setEditText(QString());
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select distinct bmmc from ryk order by bmmc "));
    q->open();
    for (q->first(); !q->eof(); q->next())
        box->addItem(q->asString(QStringLiteral("bmmc")));
    q->close();
}
