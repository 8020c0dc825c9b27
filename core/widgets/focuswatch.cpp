/*
 * Passes every application focus change to the handler, through connectCommand, while this object
 * lives.
 */
#include "focuswatch.h"

#include <QApplication>
#include <QWidget>

#include "core/command.h"

void FocusWatch::start(std::function<void(QWidget *old, QWidget *now)> handler)
{
    connectCommand(qApp, &QApplication::focusChanged, this, std::move(handler));
}
