#pragma once

#include <QShowEvent>

#include "core/command.h"

// A screen or dialog whose FormShow runs once, as a command, the first time it is shown (later shows, such as
// restoring a minimised window, do not run it again).
//
//     class TFormxxx : public FormShownOnce<QWidget> { ... void FormShow() override; };
template <class Base> class FormShownOnce : public Base
{
public:
    using Base::Base;

protected:
    virtual void FormShow() = 0;

    void showEvent(QShowEvent *event) override
    {
        Base::showEvent(event);
        if (m_shown)
            return;
        m_shown = true;
        runCommand([this] { FormShow(); });
    }

private:
    bool m_shown = false;
};
