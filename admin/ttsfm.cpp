/*
 * Runs the single busy notice. The first Ttsfm built becomes tsfm; start shows it centred with an
 * endless bar, advance switches the bar to per-mille steps, and stop resets and hides it.
 */
#include "ttsfm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

Ttsfm *tsfm = nullptr;

Ttsfm::Ttsfm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tsfm"));
    setWindowTitle(QStringLiteral("信息提示框"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Animate1 = new QProgressBar(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(Label1);
    layout->addWidget(Animate1);
    setFixedSize(360, 110);
    // Later instances leave tsfm alone, and the destructor clears it only when this one holds it.
    if (!tsfm)
        tsfm = this;
}

Ttsfm::~Ttsfm()
{
    if (tsfm == this)
        tsfm = nullptr;
}

void Ttsfm::start(const QString &text)
{
    Label1->setText(text);
    // An empty range gives a busy bar with no value.
    Animate1->setRange(0, 0);
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Ttsfm::advance(qint64 done, qint64 total)
{
    if (total <= 0)
        return;
    Animate1->setRange(0, 1000);
    // Counts in per mille: 250 of 1000 bytes gives 250. done is multiplied in qint64 before
    // dividing.
    Animate1->setValue(int(done * 1000 / total));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Ttsfm::stop()
{
    Animate1->setRange(0, 1000);
    Animate1->setValue(0);
    hide();
}

void Ttsfm::keyPressEvent(QKeyEvent *event)
{
    // Enter hides the notice instead of reaching the dialog's default handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}
