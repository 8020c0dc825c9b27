#include "workprogress.h"

#include <QApplication>
#include <QProgressDialog>

#include "core/closeblocker.h"

namespace {
// Between two looks at the event queue: the windows repaint smoothly, and a long save pays next to nothing.
constexpr qint64 PumpEveryMs = 40;
} // namespace

WorkProgress::WorkProgress(QWidget *owner, const QString &doing, const QString &unit, int total)
    : m_owner(owner), m_doing(doing), m_unit(unit), m_total(total)
{
    running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (owner)
        m_blocker = std::make_unique<CloseBlocker>(owner);
    m_timer.start();
    m_start = m_lastPump = now();
}

WorkProgress::~WorkProgress() { finish(); }

void WorkProgress::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    delete m_dialog;
    m_blocker.reset();
    QApplication::restoreOverrideCursor();
    running = false;
}

void WorkProgress::setClock(std::function<qint64()> c) { clock = std::move(c); }

qint64 WorkProgress::now() const { return clock ? clock() : m_timer.elapsed(); }

bool WorkProgress::step(int done)
{
    if (m_cancelled || m_finished)
        return !m_cancelled;
    const qint64 time = now();
    if (time - m_lastPump < PumpEveryMs)
        return true;
    m_lastPump = time;
    if (!m_dialog && time - m_start >= ShowAfterMs)
        show(done);
    if (m_dialog) {
        m_dialog->setLabelText(
            QStringLiteral("%1：第 %2 %3，共 %4 %3").arg(m_doing).arg(done + 1).arg(m_unit).arg(m_total));
        m_dialog->setValue(done);
        QApplication::processEvents();
        m_cancelled = !m_dialog || m_dialog->wasCanceled();
    } else {
        // Before the dialog is there, only repaints: a click meanwhile waits until the work is done.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return !m_cancelled;
}

void WorkProgress::show(int done)
{
    m_dialog = new QProgressDialog(m_owner ? m_owner->window() : nullptr);
    m_dialog->setObjectName(QStringLiteral("workProgress"));
    m_dialog->setWindowTitle(QStringLiteral("请稍候"));
    m_dialog->setCancelButtonText(QStringLiteral("取消"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setRange(0, m_total);
    m_dialog->setMinimumDuration(0);
    // The arrow with the hourglass from now on: 取消 can be clicked.
    QApplication::changeOverrideCursor(Qt::BusyCursor);
    m_dialog->setValue(done);
    m_dialog->show();
}
