#include "departmentlist.h"

#include <QComboBox>

#include "core/data/tdbhouse.h"
#include "core/widgets/comboboxfill.h"

void FillDepartmentList(QComboBox *box)
{
    FillComboBox(box, dbhouse->qcx, QStringLiteral("select distinct bmmc from ryk order by bmmc collate pinyin "),
                 QStringLiteral("bmmc"));
    // Adding the first item selects it; the box's text stays empty.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}
