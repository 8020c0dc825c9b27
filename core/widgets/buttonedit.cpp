#include "buttonedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
// A dialog or menu over the screen takes the focus without leaving the edit for good.
bool leavesForGood(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}
} // namespace

ButtonEdit::ButtonEdit(QWidget *parent) : QLineEdit(parent)
{
    m_button = new QPushButton(QStringLiteral(">>>"), parent ? parent : this);
    m_button->setAutoDefault(false);
    m_button->setFixedWidth(m_button->fontMetrics().horizontalAdvance(QStringLiteral(">>>")) + 16);
    m_button->hide();
    m_button->installEventFilter(this);
    // Connected first, so the button is already hidden when the screen's lookup runs.
    connect(m_button, &QPushButton::clicked, this, [this] { buttonClicked(); });
    // A dialog opened from the edit (Enter) may send the focus on while the screen is inactive; the edit then
    // never loses the focus itself, and the screen's next focus widget is the first to hear of it.
    m_focusWatch.start([this](QWidget *, QWidget *now) {
        if (now && now != this && now != m_button && now->window() == window() && !keepsButton())
            m_button->hide();
    });
}

QWidget *ButtonEdit::withButton(QWidget *parent, int spacing)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(this, 1);
    row->addWidget(m_button);
    return box;
}

void ButtonEdit::setButtonAlwaysShown(bool shown)
{
    m_alwaysShown = shown;
    m_button->setVisible(shown);
}

void ButtonEdit::buttonClicked()
{
    if (!m_keptAfterClick)
        hideButton();
}

void ButtonEdit::hideButton()
{
    m_used = true;
    if (!m_alwaysShown)
        m_button->hide();
}

void ButtonEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The screen becoming active again when the button's dialog has closed does not enter the edit anew.
    if (m_used && event->reason() == Qt::ActiveWindowFocusReason)
        return;
    m_used = false;
    if (!m_held)
        m_button->show();
}

void ButtonEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!keepsButton() && leavesForGood(event) && QApplication::focusWidget() != m_button)
        m_button->hide();
}

bool ButtonEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && event->type() == QEvent::FocusOut && !keepsButton()) {
        const auto *focus = static_cast<QFocusEvent *>(event);
        if (leavesForGood(focus) && QApplication::focusWidget() != this)
            m_button->hide();
    }
    return QLineEdit::eventFilter(watched, event);
}
