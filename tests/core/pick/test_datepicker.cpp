/*
 * Tests the date picker dialog TBrDateForm and the DateEdit field that opens it. The dialog tests
 * build a form directly and check month and year steps, its opening state, and the results of OK,
 * Cancel, Esc and calendar activation. They also check its Chinese calendar names under an English
 * default locale. The DateEdit tests run inside the DateScreen fixture and follow when the edit's
 * button is visible as the focus moves by mouse, Tab and dialogs, and where the focus ends up
 * after a pick. Each picker is answered through onNextModal, which is registered before the click
 * that opens it.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "core/modalresult.h"
#include "core/pick/tbrdateform.h"
#include "core/widgets/dateedit.h"
#include "fixture/screentest.h"

namespace {

using namespace ModalResult;

TEST(TBrDateForm, MonthAndYearStepsAtMonthEnds)
{
    const struct
    {
        QDate from;
        QPushButton *TBrDateForm::*button;
        QDate to;
    } cases[] = {
        {{2023, 1, 31}, &TBrDateForm::NextMonthBtn, {2023, 2, 28}},
        {{2024, 1, 31}, &TBrDateForm::NextMonthBtn, {2024, 2, 29}},
        {{2024, 3, 31}, &TBrDateForm::PrevMonthBtn, {2024, 2, 29}},
        {{2023, 3, 31}, &TBrDateForm::PrevMonthBtn, {2023, 2, 28}},
        {{2024, 5, 31}, &TBrDateForm::NextMonthBtn, {2024, 6, 30}},
        {{2024, 12, 15}, &TBrDateForm::NextMonthBtn, {2025, 1, 15}},
        {{2024, 1, 15}, &TBrDateForm::PrevMonthBtn, {2023, 12, 15}},
        {{2024, 2, 29}, &TBrDateForm::NextYearBtn, {2025, 2, 28}},
        {{2024, 2, 29}, &TBrDateForm::PrevYearBtn, {2023, 2, 28}},
        {{2023, 8, 31}, &TBrDateForm::NextYearBtn, {2024, 8, 31}},
    };
    // A fresh form per case keeps earlier steps out, and the button is reached through a pointer
    // to member. A step keeps the day where the target month has it and otherwise falls to that
    // month's last day: Jan 31 plus one month gives Feb 28 in 2023 and Feb 29 in 2024, and Feb 29
    // plus one year gives Feb 28.
    for (const auto &c : cases) {
        TBrDateForm form;
        form.MonthCalendar1->setSelectedDate(c.from);
        (form.*c.button)->click();
        EXPECT_EQ(form.MonthCalendar1->selectedDate(), c.to) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(form.YearLabel->text(), QString::number(c.to.year()));
        EXPECT_EQ(form.MonthLabel->text(), QString::number(c.to.month()));
        EXPECT_EQ(form.DayLabel->text(), QString::number(c.to.day()));
    }
}

TEST(TBrDateForm, OpensOnTodayAndClosesWithOkOrCancel)
{
    TBrDateForm form;
    // A new form selects today, puts Sunday first and already fills in the day label.
    EXPECT_EQ(form.MonthCalendar1->selectedDate(), QDate::currentDate());
    EXPECT_EQ(form.MonthCalendar1->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(form.DayLabel->text(), QString::number(QDate::currentDate().day()));
    EXPECT_EQ(form.windowTitle(), "选择日期");

    form.MonthCalendar1->setSelectedDate(QDate(2024, 7, 9));
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), mrCancel);
    form.show();
    form.OKBtn->click();
    EXPECT_EQ(form.result(), mrOk);
    // The picked value is the selected date at midnight.
    EXPECT_EQ(form.PickedDate(), QDateTime(QDate(2024, 7, 9), QTime(0, 0)));
    form.show();
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), mrCancel);
    // A double click (activation) on the calendar is OK.
    form.show();
    emit form.MonthCalendar1->activated(QDate(2024, 7, 9));
    EXPECT_EQ(form.result(), mrOk);
}

// A screen with a date edit, its button and another edit, in this tab order.
class DateScreen : public QWidget
{
public:
    DateScreen()
    {
        // The screen is deleted when it is closed; the button and the other edit are moved so that
        // none of the three widgets overlap.
        setAttribute(Qt::WA_DeleteOnClose);
        edit = new DateEdit(this);
        edit->button()->move(200, 0);
        other = new QLineEdit(this);
        other->move(0, 40);
    }
    DateEdit *edit;
    QLineEdit *other;
};

class DateEditTest : public ScreenTest<DateScreen>
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Starting with the focus in other means each test begins with the date edit unfocused and
        // its button hidden.
        openScreen();
        edit = form->edit;
        other = form->other;
        clickOn(other);
    }
    // A click on the button; the picker it opens is answered by `answer`.
    void pick(std::function<void(TBrDateForm *)> answer)
    {
        // Registered before the click, since the click opens the picker modally and does not
        // return until the picker closes.
        onNextModal([answer](QWidget *dialog) { answer(static_cast<TBrDateForm *>(dialog)); });
        QPushButton *button = edit->button();
        activate();
        // Press and release are sent apart because a QPushButton clicks only on release: the press
        // moves the focus from the edit to the button, and the button must still be shown then for
        // the release to open the picker.
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        EXPECT_TRUE(buttonShown()) << "the button went when the mouse took the focus to it";
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        activate(); // the screen is active again once the picker has closed
    }
    bool buttonShown() const { return edit->button()->isVisible(); }

    DateEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(DateEditTest, ButtonShowsWhileTheEditHasTheFocus)
{
    EXPECT_FALSE(buttonShown());
    clickOn(edit);
    EXPECT_TRUE(buttonShown());
    clickOn(other);
    EXPECT_FALSE(buttonShown());
    pressShiftTab(); // the hidden button is passed over
    ASSERT_EQ(focusTarget(), edit);
    EXPECT_TRUE(buttonShown());
    pressTab(); // going to the button keeps it
    ASSERT_EQ(focusTarget(), edit->button());
    EXPECT_TRUE(buttonShown());
    pressShiftTab();
    ASSERT_EQ(focusTarget(), edit);
    EXPECT_TRUE(buttonShown());
    pressTab();
    pressTab();
    ASSERT_EQ(focusTarget(), other);
    EXPECT_FALSE(buttonShown());
}

TEST_F(DateEditTest, PickedDateIsWrittenAndTheFocusMovesOn)
{
    // OK writes the picker's date (Jan 31 stepped one month forward, so 2024-02-29), and
    // setNextFocus then sends the focus on to other, which hides the button.
    edit->setNextFocus(other);
    edit->setText("2020-01-01");
    clickOn(edit);
    pick([](TBrDateForm *form) {
        form->MonthCalendar1->setSelectedDate(QDate(2024, 1, 31));
        form->NextMonthBtn->click();
        form->OKBtn->click();
    });
    EXPECT_EQ(edit->text(), "2024-02-29");
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(focusTarget(), other);

    clickOn(edit);
    // Cancel keeps the text and does not send the focus on.
    pick([](TBrDateForm *form) { form->CancelBtn->click(); });
    EXPECT_EQ(edit->text(), "2024-02-29");
    // Back in the edit, the button is at hand again.
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(focusTarget(), edit);

    // The button reached by Tab picks as well.
    pressTab();
    ASSERT_EQ(focusTarget(), edit->button());
    onNextModal([](QWidget *dialog) { static_cast<TBrDateForm *>(dialog)->OKBtn->click(); });
    // Space on the focused button clicks it. OK straight away writes today, so the picker starts
    // on today, not on the edit's 2024-02-29.
    press(Qt::Key_Space);
    activate();
    EXPECT_EQ(edit->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(focusTarget(), other);
}

// A lookup that Enter starts (not the button) opens its dialog straight from the edit; the focus moves on while
// the screen is still inactive, so the edit itself never hears of it leaving.
TEST_F(DateEditTest, ButtonHidesWhenADialogFromTheEditSendsTheFocusOn)
{
    // returnPressed runs the lookup from within the edit's key handling, and accepting it moves
    // the focus with a direct setFocus call.
    QObject::connect(edit, &QLineEdit::returnPressed, form, [this] {
        QDialog lookup(form);
        if (lookup.exec() == QDialog::Accepted)
            other->setFocus();
    });
    clickOn(edit);
    ASSERT_TRUE(buttonShown());
    onNextModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->accept(); });
    pressEnter();
    activate();
    // processEvents delivers the focus events that follow reactivation before the checks run.
    QApplication::processEvents();
    EXPECT_EQ(focusTarget(), other);
    EXPECT_FALSE(buttonShown());
}

TEST_F(DateEditTest, AnAlwaysShownButtonStaysThroughFocusChangesAndPicks)
{
    // A button that is always shown is in the tab chain from the start, so two Shift+Tabs from
    // other pass through the button and reach the edit.
    edit->setButtonAlwaysShown(true);
    EXPECT_TRUE(buttonShown());
    clickOn(edit);
    clickOn(other);
    EXPECT_TRUE(buttonShown());
    pressShiftTab();
    pressShiftTab();
    ASSERT_EQ(focusTarget(), edit);
    pressTab();
    ASSERT_EQ(focusTarget(), edit->button());
    pressTab();
    ASSERT_EQ(focusTarget(), other);
    EXPECT_TRUE(buttonShown());

    pick([](TBrDateForm *form) { form->OKBtn->click(); });
    EXPECT_EQ(edit->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_TRUE(buttonShown());
}

} // namespace

namespace {

// The calendar names months and days in Chinese whatever the system's language, and has no week-number column.
TEST(TBrDateForm, ChineseNamesAndNoWeekNumbersOnAnEnglishSystem)
{
    const QLocale system;
    // The default locale is switched before the form is built so that the form is created under
    // English, and the inner block destroys the form before the saved locale is restored.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        TBrDateForm form;
        auto *calendar = form.findChild<QCalendarWidget *>("MonthCalendar1");
        calendar->setSelectedDate(QDate(2024, 6, 15));
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        EXPECT_EQ(calendar->findChild<QToolButton *>("qt_calendar_monthbutton")->text(),
                  chinese.standaloneMonthName(6));
        EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        // The first row of the month table holds the day names, Sunday first.
        const QAbstractItemModel *days = calendar->findChild<QTableView *>("qt_calendar_calendarview")->model();
        // QLocale numbers days from 1 (Monday) to 7 (Sunday), so column 0 holds Sunday's name and
        // column 6 holds Saturday's.
        EXPECT_EQ(days->index(0, 0).data().toString(), chinese.standaloneDayName(7, QLocale::ShortFormat));
        EXPECT_EQ(days->index(0, 6).data().toString(), chinese.standaloneDayName(6, QLocale::ShortFormat));
    }
    QLocale::setDefault(system);
}

} // namespace
