#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The over-quantity prompt: what the row exceeds, "继续保存" (mrYes) keeps the row, "取消保存" (mrNo) refuses it.
class TFormccts : public QDialog
{
    Q_OBJECT
public:
    explicit TFormccts(QWidget *owner = nullptr);

    // Shows the prompt modally; true only for "继续保存".
    static bool Confirm(QWidget *owner, const QString &line1, const QString &line2);

    QLabel *lts1;
    QLabel *lts2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
