#include "closeotherforms.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

bool CloseOtherForms()
{
    // The list is taken once; a screen that agrees is destroyed later, so the walk is not disturbed.
    QList<QPointer<QWidget>> forms;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<QMainWindow *>(window)) {
            for (QMdiArea *area : main->findChildren<QMdiArea *>()) {
                for (QMdiSubWindow *child : area->subWindowList())
                    forms << child;
            }
        } else if (window->isVisible() && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog)) {
            forms << window;
        }
    }
    bool allClosed = true;
    for (const QPointer<QWidget> &form : forms) {
        if (form && !form->close())
            allClosed = false;
    }
    return allClosed;
}
