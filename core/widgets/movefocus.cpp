#include "movefocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

void MoveFocusTo(QWidget *box)
{
    box->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit()) {
        // Enter accepts an inline completion when the selection runs to the end of the text: the completion must
        // be that of the text itself, not a stale one that Enter would put in its place.
        if (QCompleter *completer = combo->completer())
            completer->setCompletionPrefix(combo->lineEdit()->text());
        combo->lineEdit()->selectAll();
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
        spin->selectAll();
}
