#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// While it lives, the window of a widget and every widget around it (an MDI sub-window, the main window) refuse
// to close: for work that keeps the event loop running, so that the screen it works on cannot go away under it.
class CloseBlocker : public QObject
{
public:
    explicit CloseBlocker(QWidget *widget);
    ~CloseBlocker() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_watched;
};
