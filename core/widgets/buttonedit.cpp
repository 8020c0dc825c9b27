#include "buttonedit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWindow>

ButtonEdit::ButtonEdit(QWidget *parent) : QLineEdit(parent)
{
    m_button = new QPushButton(QStringLiteral(">>>"), parent ? parent : this);
    m_button->setAutoDefault(false);
    m_button->setFixedWidth(m_button->fontMetrics().horizontalAdvance(QStringLiteral(">>>")) + 16);
    m_button->hide();
    m_focusWatch.start([this](QWidget *, QWidget *now) {
        if (now && now->window() == window())
            focusMoved(now);
    });
}

// QWidget's destructor clears the focus, which the window reports when this edit is no longer one.
ButtonEdit::~ButtonEdit() { disconnect(m_focusMoves); }

// The button follows the focus of the edit's window, not the application's: a dialog over the screen leaves it as
// it is. The application hears of a focus moved while the window is inactive (a lookup behind its dialog) only
// when the window is active again; the window itself says so at once.
void ButtonEdit::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    QWindow *shownIn = window()->windowHandle();
    if (shownIn == m_window)
        return;
    disconnect(m_focusMoves);
    m_window = shownIn;
    if (shownIn)
        m_focusMoves = connect(shownIn, &QWindow::focusObjectChanged, this, [this](QObject *now) {
            if (!window()->isActiveWindow())
                focusMoved(now);
        });
}

void ButtonEdit::focusMoved(QObject *now)
{
    if (m_alwaysShown || !now)
        return;
    m_button->setVisible(now == this || now == m_button);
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
