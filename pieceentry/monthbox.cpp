/*
 * Builds an editable wage-month box of twelve zero-padded items that never adds typed text as an
 * item.
 */
#include "monthbox.h"

#include <QComboBox>

QComboBox *MonthBox(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int month = 1; month <= 12; ++month)
        box->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    return box;
}
