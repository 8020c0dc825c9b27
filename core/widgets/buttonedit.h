#pragma once

#include <QLineEdit>

#include "core/widgets/focuswatch.h"

class QPushButton;

// An edit with a ">>>" button for a lookup or picker. The button is shown while the edit has the focus, hidden
// when the focus leaves for anything but the button, and hidden again after a click. The screen places the button
// beside the edit and connects its clicked signal to the lookup.
//
//     auto *edit = new ButtonEdit(this);
//     edit->setObjectName("Edit1");
//     edit->button()->setObjectName("BitBtn5");
//     row->addWidget(edit);
//     row->addWidget(edit->button());
//     connectCommand(edit->button(), &QPushButton::clicked, this, [this] { BitBtn5Click(); });
class ButtonEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ButtonEdit(QWidget *parent = nullptr);

    QPushButton *button() const { return m_button; }
    // The edit and its button side by side in a widget of their own, for one cell of a grid (spacing -1: the
    // style's).
    QWidget *withButton(QWidget *parent = nullptr, int spacing = -1);
    // For sites whose button is always visible: focus changes and clicks no longer hide it.
    void setButtonAlwaysShown(bool shown);
    // For sites whose button stays after its click until the edit is left (a cancelled list leaves it at hand).
    void setButtonKeptAfterClick(bool kept) { m_keptAfterClick = kept; }

protected:
    // What a click does before the screen's own handlers run; hides the button.
    virtual void buttonClicked();
    void hideButton();
    // While held (a picker of our own is open), focus changes neither show nor hide the button.
    void holdButton(bool held) { m_held = held; }

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keepsButton() const { return m_alwaysShown || m_held; }

    QPushButton *m_button;
    FocusWatch m_focusWatch;
    bool m_alwaysShown = false;
    bool m_keptAfterClick = false;
    bool m_held = false;
    // The button was used and the edit has not been entered since: it stays hidden.
    bool m_used = false;
};
