/*
 * Installs one application-wide filter that turns wheel events into Up or Down key presses for
 * whichever listed grid has the focus, either itself or through a child such as a cell editor. The
 * grids are held as QPointers, so a deleted grid is skipped.
 */
#include "wheeltogridfilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

WheelToGridFilter::WheelToGridFilter(QObject *screen, QList<QAbstractItemView *> grids) : QObject(screen)
{
    for (QAbstractItemView *grid : grids)
        m_grids << grid;
    qApp->installEventFilter(this);
}

bool WheelToGridFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    for (const auto &grid : std::as_const(m_grids)) {
        if (!grid || !(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget())))
            continue;
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // A purely horizontal wheel turn is consumed without any key press; every wheel event is
        // consumed while a listed grid has the focus, wherever the pointer is.
        if (delta == 0)
            return true;
        QKeyEvent press(QEvent::KeyPress, delta > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(grid, &press);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
