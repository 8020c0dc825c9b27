/*
 * Builds a modal date picker around a calendar whose selection is the one place the date lives.
 * Every step button moves that selection. selectionChanged repaints the year, month and day labels
 * through ShowDateParts, and PickedDate reads the selection back as the start of that day. The
 * dialog ends with mrOk from OKBtn or calendar activation, and with mrCancel from CancelBtn or
 * Esc.
 */
#include "tbrdateform.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/modalresult.h"
#include "core/widgets/dialoglayout.h"

TBrDateForm::TBrDateForm(QWidget *owner) : QDialog(owner)
{
    // Keeping only the title hint under CustomizeWindowHint leaves the title bar with no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("选择日期"));

    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setFirstDayOfWeek(Qt::Sunday);
    // Chinese month and day names whatever the system's language, and no week numbers.
    MonthCalendar1->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The labels are not updated by this call, because selectionChanged is connected later; the
    // ShowDateParts call at the end of the constructor fills them.
    MonthCalendar1->setSelectedDate(QDate::currentDate());

    YearLabel = new QLabel(this);
    YearLabel->setObjectName(QStringLiteral("YearLabel"));
    MonthLabel = new QLabel(this);
    MonthLabel->setObjectName(QStringLiteral("MonthLabel"));
    DayLabel = new QLabel(this);
    DayLabel->setObjectName(QStringLiteral("DayLabel"));
    auto *parts = new QHBoxLayout;
    parts->addWidget(YearLabel);
    parts->addWidget(new QLabel(QStringLiteral("年"), this));
    parts->addWidget(MonthLabel);
    parts->addWidget(new QLabel(QStringLiteral("月"), this));
    parts->addWidget(DayLabel);
    parts->addWidget(new QLabel(QStringLiteral("日"), this));
    parts->addStretch();

    // In each caption, the letter after & becomes the button's Alt shortcut.
    PrevMonthBtn = CommandButton(QStringLiteral("PrevMonthBtn"), QStringLiteral("上月&S"), this);
    NextMonthBtn = CommandButton(QStringLiteral("NextMonthBtn"), QStringLiteral("下月&X"), this);
    PrevYearBtn = CommandButton(QStringLiteral("PrevYearBtn"), QStringLiteral("上年&P"), this);
    NextYearBtn = CommandButton(QStringLiteral("NextYearBtn"), QStringLiteral("下年&N"), this);
    OKBtn = CommandButton(QStringLiteral("OKBtn"), QStringLiteral("确定&Y"), this);
    // As the default button, OKBtn takes Enter unless the focused widget uses Enter itself.
    OKBtn->setDefault(true);
    CancelBtn = CommandButton(QStringLiteral("CancelBtn"), QStringLiteral("关闭&C "), this);
    auto *steps = new QGridLayout;
    steps->addWidget(PrevMonthBtn, 0, 0);
    steps->addWidget(NextMonthBtn, 0, 1);
    steps->addWidget(PrevYearBtn, 1, 0);
    steps->addWidget(NextYearBtn, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(parts);
    layout->addWidget(MonthCalendar1);
    layout->addLayout(steps);
    layout->addLayout(buttons);

    connect(MonthCalendar1, &QCalendarWidget::selectionChanged, this, &TBrDateForm::ShowDateParts);
    // A double click (and Enter) on the calendar presses "确定&Y".
    connect(MonthCalendar1, &QCalendarWidget::activated, OKBtn, &QPushButton::click);
    connect(PrevMonthBtn, &QPushButton::clicked, this, &TBrDateForm::PrevMonthBtnClick);
    connect(NextMonthBtn, &QPushButton::clicked, this, &TBrDateForm::NextMonthBtnClick);
    connect(PrevYearBtn, &QPushButton::clicked, this, &TBrDateForm::PrevYearBtnClick);
    connect(NextYearBtn, &QPushButton::clicked, this, &TBrDateForm::NextYearBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(ModalResult::mrOk); });
    // CancelBtn goes through reject, the same path as Esc, so both give mrCancel.
    connect(CancelBtn, &QPushButton::clicked, this, &TBrDateForm::reject);
    ShowDateParts();

    // The size is fixed to the contents first, so the centring below uses the final rect.
    adjustSize();
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

QDateTime TBrDateForm::PickedDate() const { return MonthCalendar1->selectedDate().startOfDay(); }

// Refreshes the labels whenever the dialog becomes the active window, so they show the calendar's
// current selection again.
void TBrDateForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ShowDateParts();
}

// Replaces QDialog's rejected result with mrCancel, for Esc and CancelBtn alike.
void TBrDateForm::reject() { done(ModalResult::mrCancel); }

// Numbers are written without padding: day 5 shows as "5", not "05".
void TBrDateForm::ShowDateParts()
{
    const QDate date = MonthCalendar1->selectedDate();
    YearLabel->setText(QString::number(date.year()));
    MonthLabel->setText(QString::number(date.month()));
    DayLabel->setText(QString::number(date.day()));
}

// QDate's month and year steps keep the day where the target month has it and otherwise take its last day
// (so 29 February plus a year gives 28 February).
void TBrDateForm::PrevMonthBtnClick() { MonthCalendar1->setSelectedDate(MonthCalendar1->selectedDate().addMonths(-1)); }

// Example: the 31st stepped into a 30-day month lands on the 30th.
void TBrDateForm::NextMonthBtnClick() { MonthCalendar1->setSelectedDate(MonthCalendar1->selectedDate().addMonths(1)); }

void TBrDateForm::PrevYearBtnClick() { MonthCalendar1->setSelectedDate(MonthCalendar1->selectedDate().addYears(-1)); }

void TBrDateForm::NextYearBtnClick() { MonthCalendar1->setSelectedDate(MonthCalendar1->selectedDate().addYears(1)); }
