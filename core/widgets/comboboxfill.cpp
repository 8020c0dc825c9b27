/*
 * Refills a combo box with one field of every row that a fresh query on the given dataset returns.
 */
#include "comboboxfill.h"

#include <QComboBox>

#include "core/data/dataset.h"

void FillComboBox(QComboBox *box, Dataset *q, const QString &sql, const QString &field)
{
    box->clear();
    q->close();
    q->clearSql();
    q->addSql(sql);
    q->open();
    for (q->first(); !q->eof(); q->next())
        box->addItem(q->asString(field));
    q->close();
}
