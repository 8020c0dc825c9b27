#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class CloseBlocker;
class QProgressDialog;
class QWidget;

// For work that can take more than a moment (printing, saving or exporting a long report or list): the busy
// cursor at once and, once the work has run for about half a second, a modal progress dialog with the count done
// and 取消. Meanwhile the windows keep repainting, the owner's window cannot be closed, and no other such work
// can start. The work reports each step and stops when step() answers false: 取消 was clicked.
//
//     WorkProgress progress(this, QStringLiteral("正在保存PDF文件"), QStringLiteral("页"), pageCount);
//     for (int page = 0; page < pageCount; ++page) {
//         if (!progress.step(page))
//             return; // cancelled: the work leaves nothing half done behind
//         ...
//     }
//     progress.finish(); // the dialog goes before the message that follows
class WorkProgress
{
public:
    WorkProgress(QWidget *owner, const QString &doing, const QString &unit, int total);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    // `done` steps are finished (0-based: the step about to run); false once the clerk cancelled.
    bool step(int done);
    std::function<bool(int)> stepper()
    {
        return [this](int done) { return step(done); };
    }
    bool wasCancelled() const { return m_cancelled; }
    // Takes the dialog and the busy cursor away (as the destructor does).
    void finish();

    // While one runs, another print or export does not start.
    static bool isRunning() { return running; }

    // How long the work runs before the dialog shows.
    static constexpr qint64 ShowAfterMs = 500;
    // For tests: the clock the half second is measured on (milliseconds); an empty function restores the real one.
    static void setClock(std::function<qint64()> clock);

private:
    qint64 now() const;
    void show(int done);

    QPointer<QWidget> m_owner;
    QString m_doing, m_unit;
    int m_total;
    std::unique_ptr<CloseBlocker> m_blocker;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_timer;
    qint64 m_start = 0;
    qint64 m_lastPump = 0;
    bool m_cancelled = false;
    bool m_finished = false;

    static inline bool running = false;
    static inline std::function<qint64()> clock;
};
