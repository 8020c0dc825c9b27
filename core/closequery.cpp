/*
 * Lets a shutdown ask every screen before closing any. closeAllOrNone asks each CloseQuery screen
 * with FormCloseQuery and marks each one that agrees. Its close event then calls mayClose, which
 * spends that mark instead of asking again. The first refusal clears all marks and closes nothing.
 */
#include "closequery.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace {
CloseQuery *closeQueryOf(QWidget *window)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window);
    // An MDI sub-window is looked through to the screen it holds; a window that is no CloseQuery
    // gives null and is skipped.
    return dynamic_cast<CloseQuery *>(frame && frame->widget() ? frame->widget() : window);
}
} // namespace

bool CloseQuery::mayClose()
{
    if (m_agreed) {
        // The mark is spent here, so a later close asks the clerk again.
        m_agreed = false;
        return true;
    }
    return FormCloseQuery();
}

bool CloseQuery::closeAllOrNone(const QList<QWidget *> &windows)
{
    QList<CloseQuery *> agreed;
    const auto forgetAgreements = [&agreed] {
        for (CloseQuery *query : std::as_const(agreed))
            query->m_agreed = false;
    };
    for (QWidget *window : windows) {
        CloseQuery *query = closeQueryOf(window);
        if (!query)
            continue;
        if (!query->FormCloseQuery()) {
            forgetAgreements();
            return false;
        }
        query->m_agreed = true;
        agreed << query;
    }
    // Closed screens are deleted later, so the answers can still be forgotten after the walk.
    QList<QPointer<QWidget>> open(windows.cbegin(), windows.cend());
    bool closed = true;
    for (const QPointer<QWidget> &window : open) {
        if (window && !window->close())
            closed = false;
    }
    forgetAgreements();
    return closed;
}
