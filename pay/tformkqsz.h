#pragma once

#include <QDialog>

#include "core/formshownonce.h"
#include "pay/attendancerule.h"

class QLineEdit;

// "全勤奖参数设置": the full-attendance rule, the first step of the attendance menu item.
class TFormkqsz : public FormShownOnce<QDialog>
{
    Q_OBJECT
public:
    explicit TFormkqsz(QWidget *parent = nullptr);

    // Shows the dialog modally; on "确定" saves the rule as typed. Returns the modal result. "确定" on text that
    // is no number says so and keeps the dialog open with what was typed.
    static int run(QWidget *owner);

    // The three edits as numbers; throws ConversionError.
    AttendanceRule typedRule() const;

protected:
    void FormShow() override;

private:
    QLineEdit *Edit1, *Edit2, *Edit3;
    AttendanceRule m_confirmed;
};
