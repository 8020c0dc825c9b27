/*
 * Picks what to close by the parent: a QMdiSubWindow parent is closed in the screen's place.
 */
#include "closescreen.h"

#include <QMdiSubWindow>

void CloseScreen(QWidget *screen)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        frame->close();
    else
        screen->close();
}
