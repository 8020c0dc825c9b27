#pragma once

#include <QChar>
#include <QObject>

class QKeyEvent;

// The character a key press types, or a null character for keys that type none. X11 sends Delete with the DEL
// character, which types nothing either: a filter that refused it would keep Delete from deleting.
QChar TypedCharacter(const QKeyEvent *key);

// The key filter of numeric edits: digits, point, minus, Backspace and Esc pass; any other key becomes
// character 0, which the edit ignores. It does not look at the text, so "1.2.3" and "5-" can be typed.
void NumericKeyFilter(QChar &key);

// Installs NumericKeyFilter on an edit: key presses whose character it refuses are dropped.
class NumericKeyEventFilter : public QObject
{
public:
    using QObject::QObject;
    static void install(QObject *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
