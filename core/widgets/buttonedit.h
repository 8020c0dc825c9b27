#pragma once

#include <QLineEdit>
#include <QPointer>

#include "core/widgets/focuswatch.h"

class QPushButton;
class QWindow;

// An edit with a ">>>" button for a lookup or picker. The button shows while the edit or the button has the focus of
// the screen: a dialog over the screen (the button's own, a message) leaves it, and a focus moved while the screen
// was inactive is heard when it is active again. The screen places the button beside the edit and connects its
// clicked signal to the lookup.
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
    ~ButtonEdit() override;

    QPushButton *button() const { return m_button; }
    // The edit and its button side by side in a widget of their own, for one cell of a grid (spacing -1: the
    // style's).
    QWidget *withButton(QWidget *parent = nullptr, int spacing = -1);
    // For sites whose button is always visible: focus changes no longer hide it.
    void setButtonAlwaysShown(bool shown);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void focusMoved(QObject *now);

    QPushButton *m_button;
    // The window whose focus changes the button follows: the one the edit is shown in.
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_focusMoves;
    FocusWatch m_focusWatch;
    bool m_alwaysShown = false;
};
