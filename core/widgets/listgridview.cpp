/*
 * Gives a dataset grid single whole-row selection and no edit triggers, so it works as a read-only
 * list.
 */
#include "listgridview.h"

ListGridView::ListGridView(QWidget *parent) : DatasetGridView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}
