/*
 * Sets the wait cursor and, over a visible widget, a centred label until the object is destroyed;
 * the destructor removes both.
 */
#include "busynotice.h"

#include <QApplication>
#include <QLabel>

BusyNotice::BusyNotice(QWidget *over, const QString &text)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a visible widget only the cursor changes, and the destructor still restores it.
    if (!over || !over->isVisible())
        return;
    m_notice = new QLabel(text, over);
    m_notice->setObjectName(QStringLiteral("BusyNotice"));
    m_notice->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid gray; padding: 8px 16px;"));
    m_notice->adjustSize();
    m_notice->move((over->width() - m_notice->width()) / 2, (over->height() - m_notice->height()) / 2);
    m_notice->show();
    m_notice->raise();
    // Paints at once, because the event loop does not run until the command ends.
    m_notice->repaint();
}

BusyNotice::~BusyNotice()
{
    delete m_notice;
    QApplication::restoreOverrideCursor();
}
