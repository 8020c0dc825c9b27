#include "listscreen.h"

#include <QCloseEvent>

#include "core/dataset.h"

ListScreen::ListScreen(Dataset *list, QWidget *parent) : FormShownOnce<QWidget>(parent), m_list(list) {}

void ListScreen::closeEvent(QCloseEvent *event)
{
    m_list->close();
    event->accept();
}

bool ListScreen::hasRows() const { return m_list->isOpen() && !m_list->isEmpty(); }
