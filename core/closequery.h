#pragma once

#include <QList>

class QWidget;

// A screen that may refuse to close. FormCloseQuery asks (the clerk, perhaps) and changes nothing: what closing
// does belongs to the close itself. The shutdown asks every screen before it closes any, so that one refusal
// leaves every screen as it was.
class CloseQuery
{
public:
    virtual ~CloseQuery() = default;
    virtual bool FormCloseQuery() = 0;

    // For the screen's close event: whether it may close. A yes given in the shutdown's round of asking counts
    // once; otherwise the screen is asked now.
    bool mayClose();

    // Asks every window (an MDI sub-window stands for its screen) and closes them all only when none refused.
    // False when one refused or would not close.
    static bool closeAllOrNone(const QList<QWidget *> &windows);

private:
    bool m_agreed = false;
};
