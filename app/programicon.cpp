/*
 * Builds the icon from four resource images, 16 to 256 pixels, so that each size has its own
 * drawing.
 */
#include "programicon.h"

#include <QApplication>
#include <QIcon>

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/jjgz-%1.png").arg(size), QSize(size, size));
    return icon;
}

void installProgramIcon() { QApplication::setWindowIcon(programIcon()); }
