/*
 * Pairs a line edit with a ">>>" button that opens the date picker. Focus-in shows the button.
 * Focus-out of either the edit or the button hides it, unless the focus moved between the two, the
 * window lost activation, or a popup opened. m_picking keeps the picker's focus changes from
 * showing the button again, and m_alwaysShown turns off all hiding.
 */
#include "dateedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>

#include "core/command.h"
#include "core/modalresult.h"
#include "core/tbrdateform.h"
#include "core/textformat.h"

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    // The screen places the button in its layout beside the edit.
    m_button = new QPushButton(QStringLiteral(">>>"), parent ? parent : this);
    m_button->setAutoDefault(false);
    m_button->setFixedWidth(m_button->fontMetrics().horizontalAdvance(QStringLiteral(">>>")) + 16);
    m_button->hide();
    m_button->installEventFilter(this);
    connectCommand(m_button, &QPushButton::clicked, this, [this] { PickDate(); });
}

void DateEdit::setButtonAlwaysShown(bool shown)
{
    m_alwaysShown = shown;
    m_button->setVisible(shown);
}

bool DateEdit::PickDate()
{
    bool picked = false;
    QDate date;
    // Held for the whole pick, so focus coming back to the edit while the form closes does not
    // show the button again.
    m_picking = true;
    {
        // The form lives in its own block, so it is destroyed before the focus is moved.
        TBrDateForm form(window());
        if (form.exec() == ModalResult::mrOk) {
            date = form.PickedDate().date();
            setText(TextFormat::dateText(date));
            picked = true;
        }
    }
    if (!m_alwaysShown)
        m_button->hide();
    if (picked && m_next)
        m_next->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
    m_picking = false;
    // The signal is emitted last, after m_picking is cleared, so handlers see the edit in its
    // normal state.
    if (picked)
        emit datePicked(date);
    return picked;
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!m_picking)
        m_button->show();
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_alwaysShown)
        return;
    // Leaving for the button keeps it; a dialog or menu over the screen is not leaving.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (QApplication::focusWidget() != m_button)
        m_button->hide();
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The button's own focus-out hides it unless the focus went to the edit, mirroring
    // focusOutEvent.
    if (watched == m_button && event->type() == QEvent::FocusOut && !m_picking && !m_alwaysShown) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            QApplication::focusWidget() != this)
            m_button->hide();
    }
    return QLineEdit::eventFilter(watched, event);
}
