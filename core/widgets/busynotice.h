#pragma once

#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

// For a command that may keep the window waiting: the busy cursor and a notice saying what runs, over `over`, for
// as long as the object lives. Both show at once: the event loop does not run while the command does.
//
//     {
//         BusyNotice busy(this, QStringLiteral("正在统计，请稍候……"));
//         q->open();
//     } // gone before any message box
class BusyNotice
{
public:
    BusyNotice(QWidget *over, const QString &text);
    ~BusyNotice();
    BusyNotice(const BusyNotice &) = delete;
    BusyNotice &operator=(const BusyNotice &) = delete;

private:
    QPointer<QLabel> m_notice;
};
