/*
 * Decides which typed characters a numeric edit accepts and applies that decision to key presses
 * through an event filter owned by the edit.
 */
#include "numerickeyfilter.h"

#include <QKeyEvent>

QChar TypedCharacter(const QKeyEvent *key)
{
    const QString text = key->text();
    return text.isEmpty() || text[0] == QChar(0x7f) ? QChar() : text[0];
}

void NumericKeyFilter(QChar &key)
{
    const char16_t c = key.unicode();
    if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 8 || c == 27)
        return;
    key = QChar(0);
}

// The filter is parented to the edit, so it is deleted with the edit; each call adds another
// filter.
void NumericKeyEventFilter::install(QObject *edit) { edit->installEventFilter(new NumericKeyEventFilter(edit)); }

bool NumericKeyEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without a character (arrows, Enter, F2 ...) and shortcuts (Ctrl+A selects the text) are not the
        // filter's business.
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (!shortcut && text.size() == 1 && text[0].isPrint()) {
            QChar c = text[0];
            NumericKeyFilter(c);
            // A refused key is consumed by returning true, so the edit never sees it; accepted
            // keys and keys without a printable character fall through to the default handling.
            if (c.isNull())
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
