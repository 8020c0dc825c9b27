#include "fieldandbuttonkeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace {

// What the clerk sees as one window: a screen in the main window's MDI area, a dialog, a top-level window.
QWidget *windowOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w))
            return w;
    }
    return widget;
}

void selectWholeText(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit()) {
        // Enter accepts an inline completion when the selection runs to the end of the text: the completion must
        // be that of the text itself, not a stale one that Enter would put in its place.
        if (QCompleter *completer = combo->completer())
            completer->setCompletionPrefix(combo->lineEdit()->text());
        combo->lineEdit()->selectAll();
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->selectAll();
}

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class FieldAndButtonKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched->isWidgetType())
                focusIn(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::Hide:
            // A window shown again is opened anew.
            if (!event->spontaneous() && watched->isWidgetType() && m_lastFocus.contains(watched))
                m_lastFocus.remove(watched);
            break;
        case QEvent::KeyPress:
            if (auto *button = qobject_cast<QPushButton *>(watched);
                button && button->hasFocus() && isEnter(static_cast<QKeyEvent *>(event))) {
                button->click();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Qt sends a field focused in an inactive window (by the constructor, by a lookup behind its message box) its
    // focus event only when the window becomes active, or sends it one as the window shows and may lose that
    // selection before the window is active. A field arrives anew unless it is the field the window had, active,
    // when the clerk left it.
    void focusIn(QWidget *widget, Qt::FocusReason reason)
    {
        QWidget *window = windowOf(widget);
        QPointer<QWidget> &last = m_lastFocus[window];
        const bool returning = last == widget;
        if (widget->isActiveWindow())
            last = widget;
        if (reason != Qt::MouseFocusReason && !returning)
            selectWholeText(widget);
    }

    QHash<QObject *, QPointer<QWidget>> m_lastFocus;
};

} // namespace

void InstallFieldAndButtonKeys() { qApp->installEventFilter(new FieldAndButtonKeys(qApp)); }
