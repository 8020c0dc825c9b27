#pragma once

#include <QDateTime>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

// The date picker behind the ">>>" buttons: a month calendar opening on today, the calendar's year, month and day
// as numbers, month and year steps, "确定&Y" (mrOk, the default button) and "关闭&C " (mrCancel, also Esc).
class TBrDateForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBrDateForm(QWidget *owner = nullptr);

    // The calendar's date at midnight; read after mrOk.
    QDateTime PickedDate() const;

    QCalendarWidget *MonthCalendar1;
    QLabel *YearLabel;
    QLabel *MonthLabel;
    QLabel *DayLabel;
    QPushButton *PrevMonthBtn; // "上月&S"
    QPushButton *NextMonthBtn; // "下月&X"
    QPushButton *PrevYearBtn;  // "上年&P"
    QPushButton *NextYearBtn;  // "下年&N"
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

protected:
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    void ShowDateParts();
    // A step keeps the day of the month where the target month has it, else takes its last day.
    void PrevMonthBtnClick();
    void NextMonthBtnClick();
    void PrevYearBtnClick();
    void NextYearBtnClick();
};
