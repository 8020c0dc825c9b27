/*
 * Puts WenQuanYi Zen Hei first, with the current family kept as the fallback.
 */
#include "programfont.h"

#include <QApplication>
#include <QFont>

void installProgramFont()
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), font.family()});
    QApplication::setFont(font);
}
