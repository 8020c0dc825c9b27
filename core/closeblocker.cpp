/*
 * While it lives, installs itself as an event filter on the widget and on each ancestor,
 * swallowing their Close events; its destructor removes the filter from those still alive.
 */
#include "closeblocker.h"

#include <QCloseEvent>
#include <QWidget>

CloseBlocker::CloseBlocker(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
}

CloseBlocker::~CloseBlocker()
{
    for (const auto &w : std::as_const(m_watched)) {
        if (w)
            w->removeEventFilter(this);
    }
}

bool CloseBlocker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
