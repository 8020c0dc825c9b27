#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The notice "信息提示框" that the backup and the restore show while they copy: the caller's text over a
// progress bar. One instance, `tsfm`, created hidden at start-up.
class Ttsfm : public QDialog
{
    Q_OBJECT
public:
    explicit Ttsfm(QWidget *parent = nullptr);
    ~Ttsfm() override;

    // Shows the notice with `text` and a running bar, without waiting.
    void start(const QString &text);
    // Moves the bar; the screen is repainted, the clerk's input waits.
    void advance(qint64 done, qint64 total);
    // Hides the notice.
    void stop();

    QLabel *Label1;
    QProgressBar *Animate1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

extern Ttsfm *tsfm;
