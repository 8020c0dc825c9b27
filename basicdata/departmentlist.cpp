#include "departmentlist.h"

#include <QComboBox>

#include "core/tdbhouse.h"

void FillDepartmentList(QComboBox *box)
{
    box->clear();
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select distinct bmmc from ryk order by bmmc "));
    q->open();
    for (q->first(); !q->eof(); q->next())
        box->addItem(q->asString(QStringLiteral("bmmc")));
    q->close();
    // Adding the first item selects it; the box's text stays empty.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}
