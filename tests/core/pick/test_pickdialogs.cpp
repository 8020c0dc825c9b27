/*
 * Tests the five pick dialogs built on PickDialog. Each lists records from a dbhouse dataset and
 * closes with mrYes from Button2, mrNo from Button3 or mrCancel when closed. The PickDialogTest
 * fixture fills the ryk, x_hhb, x_jzgxb and x_ddb tables and opens a dataset as a caller would. It
 * then shows the dialog without a modal loop, so the test can type into it and read back the
 * dataset it searches. The checks cover the buttons and close box, when Enter or a double click in
 * the grid counts as a pick, each dialog's own search rules, and the static PickOrder entry point.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "core/modalresult.h"
#include "core/pick/tformdcddcx.h"
#include "core/pick/tformdchh.h"
#include "core/pick/tformdchhxx.h"
#include "core/pick/tformdcjzgx.h"
#include "core/pick/tformdcryxx.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/listgridview.h"
#include "fixture/screentest.h"

namespace {

using namespace ModalResult;

// The dialog under test is the screen the user works on.
class PickDialogTest : public ScreenTest<PickDialog>
{
protected:
    void addEmployee(const QString &ygbh, const QString &ygxm, const QString &pyzjh, const QString &bmmc)
    {
        run("insert into ryk (ygbh, ygxm, pyzjh, bmmc, jsdj) values (?, ?, ?, ?, 12.5)", {ygbh, ygxm, pyzjh, bmmc});
    }
    void addOrder(const QString &htbh, const QString &khmc, const QDate &drq, const QString &sfwc)
    {
        // The model and quantity are fixed, and the date goes in through TextFormat::dbDateText.
        run("insert into x_ddb (htbh, khmc, hh, zsl, drq, sfwc) values (?, ?, 'M1', 100, ?, ?)",
            {htbh, khmc, TextFormat::dbDateText(drq), sfwc});
    }
    static void open(Dataset *q, const QString &sql)
    {
        // Closing first means a dataset that is already open is opened again with the new
        // statement.
        q->close();
        q->setSql(sql);
        q->open();
    }
    // Shows a dialog without a modal loop, so that the test can act on it and read its result.
    template <typename Dialog> std::unique_ptr<Dialog> shown()
    {
        auto dialog = std::make_unique<Dialog>();
        // Result 0 is a value no button sets, so a later check can tell whether anything closed
        // the dialog.
        dialog->setResult(0);
        dialog->show();
        // Pointing form at the dialog makes the fixture's helpers (activate, press, clickOn) act
        // on it; the returned pointer owns it.
        form = dialog.get();
        activate();
        QApplication::processEvents();
        return dialog;
    }
    static QStringList column(Dataset *q, const QString &field)
    {
        QStringList values;
        for (int r = 0; r < q->recordCount(); ++r)
            values << q->valueAt(r, q->fieldIndex(field)).toString();
        return values;
    }
    static void doubleClickBelowRows(PickDialog *dialog)
    {
        QWidget *viewport = dialog->DBGrid1->viewport();
        // The point is 5 px above the bottom of the viewport, below every row in these small
        // lists, so the double click lands on no row.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
    }
};

TEST_F(PickDialogTest, ButtonsCloseBoxAndEsc)
{
    // Each dialog must ignore Esc whether it reaches the grid or the dialog, set mrYes on Button2,
    // set mrNo on Button3 and set mrCancel on close(); only whether it has a close box differs.
    const auto check = [](PickDialog *dialog, bool closeBox) {
        SCOPED_TRACE(dialog->metaObject()->className());
        EXPECT_EQ(bool(dialog->windowFlags() & Qt::WindowCloseButtonHint), closeBox);
        dialog->show();
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Escape);
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible()) << "Esc closed the dialog";
        dialog->Button2->click();
        EXPECT_EQ(dialog->result(), mrYes);
        dialog->show();
        dialog->Button3->click();
        EXPECT_EQ(dialog->result(), mrNo);
        dialog->show();
        dialog->close();
        EXPECT_EQ(dialog->result(), mrCancel);
        EXPECT_FALSE(dialog->isVisible());
    };
    // The temporary owner lives until the end of the full call, so each dialog is destroyed right
    // after its check.
    check(std::make_unique<TFormdcryxx>().get(), true);
    check(std::make_unique<TFormdchh>().get(), false);
    check(std::make_unique<TFormdchhxx>().get(), true);
    check(std::make_unique<TFormdcddcx>().get(), false);
    check(std::make_unique<TFormdcjzgx>().get(), true);
}

TEST_F(PickDialogTest, GridPicksByEnterOrDoubleClickOnlyPastItsGuard)
{
    addEmployee("E1", "张三", "zs", "一车间");
    run("insert into x_hhb (hh) values ('M1')");
    run("insert into x_jzgxb (gxbh, gxmc) values ('01', '车缝')");
    addOrder("HT1", "客户甲", QDate(2024, 1, 1), "否");
    enum class State
    {
        Closed,
        Empty,
        Rows
    };
    const struct
    {
        std::function<PickDialog *()> make;
        Dataset *Tdbhouse::*dataset;
        QString rows;
        State state;
        bool picks;
    } cases[] = {
        {[] { return new TFormdcryxx; }, &Tdbhouse::qdcry, "select * from ryk", State::Empty, false},
        {[] { return new TFormdcryxx; }, &Tdbhouse::qdcry, "select * from ryk", State::Rows, true},
        {[] { return new TFormdchh; }, &Tdbhouse::qdchh, "select * from x_hhb", State::Empty, false},
        {[] { return new TFormdchh; }, &Tdbhouse::qdchh, "select * from x_hhb", State::Rows, true},
        {[] { return new TFormdchhxx; }, &Tdbhouse::qdchh, "select * from x_hhb", State::Closed, true},
        {[] { return new TFormdcjzgx; }, &Tdbhouse::qdcjz, "select * from x_jzgxb", State::Closed, false},
        {[] { return new TFormdcjzgx; }, &Tdbhouse::qdcjz, "select * from x_jzgxb", State::Empty, false},
        {[] { return new TFormdcjzgx; }, &Tdbhouse::qdcjz, "select * from x_jzgxb", State::Rows, true},
        {[] { return new TFormdcddcx; }, &Tdbhouse::qdcdd, "select * from x_ddb", State::Closed, false},
        {[] { return new TFormdcddcx; }, &Tdbhouse::qdcdd, "select * from x_ddb", State::Empty, true},
    };
    for (const auto &c : cases) {
        Dataset *q = dbhouse->*c.dataset;
        // In the Closed state the dataset stays closed; Empty opens it with where 1=0, which
        // returns no rows; Rows opens it on the one row inserted above.
        q->close();
        if (c.state != State::Closed)
            open(q, c.rows + (c.state == State::Empty ? " where 1=0" : ""));
        for (bool byKey : {true, false}) {
            const std::unique_ptr<PickDialog> dialog(c.make());
            SCOPED_TRACE(std::string(dialog->metaObject()->className()) + " state " + std::to_string(int(c.state)) +
                         (byKey ? " Enter" : " double click"));
            dialog->setResult(0);
            dialog->show();
            if (byKey)
                QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
            else
                doubleClickBelowRows(dialog.get());
            // When there is no pick, the result stays 0 and the dialog stays open. TFormdcryxx,
            // TFormdchh and TFormdcjzgx pick only when there is a row. TFormdchhxx picks even on a
            // closed dataset. TFormdcddcx picks on an open empty list but not on a closed one.
            EXPECT_EQ(dialog->result(), c.picks ? mrYes : 0);
            EXPECT_EQ(dialog->isVisible(), !c.picks);
        }
    }
}

TEST_F(PickDialogTest, EmployeeListFiltersByNameInitialsAndDepartment)
{
    addEmployee("E1", "张三", "zs", "一车间");
    addEmployee("E2", "张四", "zs", "二车间");
    addEmployee("E3", "李五", "lw", "一车间");
    addEmployee("E4", "王六", "wl", QString());
    // The caller's lookup matched by number; the dialog shows that result first.
    open(dbhouse->qdcry, "select * from ryk where ygbh like 'E3%'");
    auto dialog = shown<TFormdcryxx>();
    // Showing does not search again, so the list is still the caller's, and the grid has the
    // focus.
    EXPECT_EQ(column(dbhouse->qdcry, "ygbh"), QStringList{"E3"});
    EXPECT_EQ(QApplication::focusWidget(), dialog->DBGrid1);
    QStringList departments;
    for (int i = 0; i < dialog->ComboBox1->count(); ++i)
        departments << dialog->ComboBox1->itemText(i);
    // The items are sorted because their order is not checked: one empty item, then each named
    // department once, although 一车间 has two employees.
    departments.sort();
    EXPECT_EQ(departments, QStringList({"", "一车间", "二车间"}));
    EXPECT_EQ(dialog->ComboBox1->currentText(), "");

    // Every keystroke searches again, by name or initials but not by number.
    clickOn(dialog->Edit1);
    // 'l' matches the initials of both E3 (lw) and E4 (wl), so a match need not start the
    // initials; 'lw' then leaves only E3.
    press(Qt::Key_L);
    EXPECT_EQ(column(dbhouse->qdcry, "ygbh"), QStringList({"E3", "E4"}));
    press(Qt::Key_W);
    EXPECT_EQ(column(dbhouse->qdcry, "ygbh"), QStringList{"E3"});
    replaceText(dialog->Edit1, "张");
    EXPECT_EQ(column(dbhouse->qdcry, "ygbh"), QStringList({"E1", "E2"}));
    replaceText(dialog->Edit1, "E3");
    EXPECT_TRUE(dbhouse->qdcry->isEmpty());
    replaceText(dialog->Edit1, "w");
    EXPECT_EQ(column(dbhouse->qdcry, "ygbh"), QStringList({"E3", "E4"}));

    // The department and text filters combine: with 'w' still typed, 一车间 leaves only E3, and
    // choosing the empty item drops the department filter and brings back E3 and E4.
    dialog->ComboBox1->setCurrentText("一车间");
    EXPECT_EQ(column(dbhouse->qdcry, "ygbh"), QStringList{"E3"});
    dialog->ComboBox1->setCurrentText("");
    EXPECT_EQ(dbhouse->qdcry->recordCount(), 2);

    // The record-number column and Enter in the edit.
    EXPECT_EQ(dialog->DBGrid1->model()->index(1, 0).data().toString(), "2");
    replaceText(dialog->Edit1, "张");
    // The dataset is closed first, so a count of 2 can only come from Enter running the search
    // again; the dialog stays open, so Enter in the edit does not pick.
    dbhouse->qdcry->close();
    pressEnter();
    EXPECT_EQ(dbhouse->qdcry->recordCount(), 2);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PickDialogTest, BaseProcessesMatchOnlyTheStart)
{
    run("insert into x_jzgxb (gxbh, gxmc, pyzjh) values ('01', '车缝领口', 'cfly')");
    run("insert into x_jzgxb (gxbh, gxmc, pyzjh) values ('02', '包缝', 'bf')");
    open(dbhouse->qdcjz, "select * from x_jzgxb order by gxbh,gxmc");
    auto dialog = shown<TFormdcjzgx>();
    const struct
    {
        const char *typed;
        QStringList found;
    } cases[] = {{"车缝", {"01"}}, {"缝", {}}, {"领口", {}}, {"02", {"02"}}, {"cf", {"01"}}, {"", {"01", "02"}}};
    for (const auto &c : cases) {
        const QStringList before = column(dbhouse->qdcjz, "gxbh");
        replaceText(dialog->Edit1, QString::fromUtf8(c.typed));
        EXPECT_EQ(column(dbhouse->qdcjz, "gxbh"), before) << c.typed; // typing alone does not search
        // Button1 matches the start of the name, the number or the initials: 缝 and 领口 sit inside
        // names and find nothing, and an empty text lists both rows.
        clickOn(dialog->Button1);
        EXPECT_EQ(column(dbhouse->qdcjz, "gxbh"), c.found) << c.typed;
    }
}

TEST_F(PickDialogTest, ModelDialogsSearchAnywhereInTheName)
{
    for (const char *hh : {"A-100", "B-100", "C-200"})
        run("insert into x_hhb (hh) values (?)", {QString::fromLatin1(hh)});
    open(dbhouse->qdchh, "select * from x_hhb order by hh");
    {
        auto dialog = shown<TFormdchh>();
        // This dialog searches on Enter, not while typing, and matches anywhere in hh, so '100'
        // finds A-100 and B-100.
        replaceText(dialog->Edit1, "100");
        EXPECT_EQ(dbhouse->qdchh->recordCount(), 3);
        pressEnter();
        EXPECT_EQ(column(dbhouse->qdchh, "hh"), QStringList({"A-100", "B-100"}));
        EXPECT_TRUE(dialog->isVisible());
    }
    {
        auto dialog = shown<TFormdchhxx>();
        // The second dialog reads the same dataset, still holding the two rows from the last
        // search. Enter leaves it that way. Button1 then finds C-200 from lower-case 'c-2', so the
        // match ignores case.
        replaceText(dialog->Edit1, "c-2");
        pressEnter(); // no key handling here
        EXPECT_EQ(dbhouse->qdchh->recordCount(), 2);
        dialog->Button1->click();
        EXPECT_EQ(column(dbhouse->qdchh, "hh"), QStringList{"C-200"});
    }
}

TEST_F(PickDialogTest, OrderDialogFiltersByTextDatesAndCompletion)
{
    addOrder("HT-001", "华联", QDate(2024, 3, 1), "否");
    addOrder("HT-002", "华联", QDate(2024, 3, 15), "是");
    addOrder("HT-003", "百货", QDate(2024, 3, 31), "否");
    addOrder("XS-004", "联华", QDate(2024, 4, 1), "否");
    open(dbhouse->qdcdd, "select * from x_ddb");
    auto dialog = shown<TFormdcddcx>();
    EXPECT_EQ(dbhouse->qdcdd->recordCount(), 4); // no search on show
    EXPECT_EQ(dialog->ComboBox1->currentText(), "所有");

    const struct
    {
        const char *text, *from, *to, *done;
        QStringList found;
    } cases[] = {
        {"", "", "", "所有", {"HT-001", "HT-002", "HT-003", "XS-004"}},
        {"联", "", "", "所有", {"HT-001", "HT-002", "XS-004"}}, // part of the customer's name
        {"-00", "2024-03-15", "2024-03-31", "所有", {"HT-002", "HT-003"}},
        {"", "2024-03-02", "", "否", {"HT-003", "XS-004"}},
        {"", "", "2024-3-31", "是", {"HT-002"}},
    };
    // Text, both dates and completion state combine, and both date ends are inclusive. '-00' from
    // 2024-03-15 to 2024-03-31 keeps HT-002 and HT-003, while XS-004 matches the text but is dated
    // April 1. A date without leading zeros, such as 2024-3-31, is accepted.
    for (const auto &c : cases) {
        replaceText(dialog->Edit1, QString::fromUtf8(c.text));
        replaceText(dialog->Edit2, QString::fromUtf8(c.from));
        replaceText(dialog->Edit3, QString::fromUtf8(c.to));
        dialog->ComboBox1->setCurrentText(QString::fromUtf8(c.done));
        clickOn(dialog->Button1);
        EXPECT_EQ(column(dbhouse->qdcdd, "htbh"), c.found) << c.text << " " << c.from << " " << c.to;
    }

    // A date that is not one: the conversion message, and the list stays empty until a valid search.
    replaceText(dialog->Edit2, "2024-02-30");
    clickOn(dialog->Button1);
    const auto shownTexts = msg().takeShown();
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_EQ(shownTexts[0].kind, ScriptedMessageService::Kind::Box);
    EXPECT_FALSE(dbhouse->qdcdd->isOpen());
    EXPECT_EQ(dialog->DBGrid1->model()->rowCount(), 0);

    // Typing a letter in the grid does not pick; Enter does.
    replaceText(dialog->Edit2, "");
    clickOn(dialog->Button1);
    clickCell(dialog->DBGrid1, 0, 0);
    ASSERT_EQ(focusTarget(), dialog->DBGrid1);
    typeKeys("h");
    EXPECT_TRUE(dialog->isVisible());
    pressEnter();
    EXPECT_EQ(dialog->result(), mrYes);
}

TEST_F(PickDialogTest, OrderPickerSearchesTheLast90Days)
{
    // The orders are 91, 90 and 0 days old; the default range starts 90 days back and includes
    // that day, so OLD is left out.
    const QDate today = QDate::currentDate();
    addOrder("OLD", "甲", today.addDays(-91), "否");
    addOrder("EDGE", "乙", today.addDays(-90), "否");
    addOrder("NEW", "丙", today, "否");
    QStringList listed;
    // This runs inside the modal dialog that PickOrder opens: it checks the default fields and the
    // list, moves the grid down one row and picks with Button2.
    onNextModal([&](QWidget *widget) {
        auto *dialog = static_cast<TFormdcddcx *>(widget);
        EXPECT_EQ(dialog->Edit2->text(), TextFormat::dateText(today.addDays(-90)));
        EXPECT_EQ(dialog->Edit3->text(), TextFormat::dateText(today));
        EXPECT_EQ(dialog->Edit1->text(), "");
        listed = column(dbhouse->qdcdd, "htbh");
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Down);
        dialog->Button2->click();
    });
    QString picked;
    // On a pick, PickOrder runs the callback while the picked record is current (Down made NEW
    // current), returns true and leaves the dataset closed.
    EXPECT_TRUE(TFormdcddcx::PickOrder(nullptr, [&] { picked = dbhouse->qdcdd->asString("htbh"); }));
    EXPECT_EQ(listed, QStringList({"EDGE", "NEW"}));
    EXPECT_EQ(picked, "NEW");
    EXPECT_FALSE(dbhouse->qdcdd->isOpen());

    onNextModal([](QWidget *widget) { static_cast<TFormdcddcx *>(widget)->Button3->click(); });
    // Button3 makes PickOrder return false without calling the callback.
    EXPECT_FALSE(TFormdcddcx::PickOrder(nullptr, [] { ADD_FAILURE() << "copied after 取消"; }));
    EXPECT_FALSE(dbhouse->qdcdd->isOpen());
}

TEST_F(PickDialogTest, OneWheelStepMovesOneRow)
{
    for (int i = 1; i <= 5; ++i)
        addEmployee(QStringLiteral("E%1").arg(i), QStringLiteral("员工%1").arg(i), "yg", "一车间");
    open(dbhouse->qdcry, "select * from ryk order by ygbh");
    auto dialog = shown<TFormdcryxx>();
    clickCell(dialog->DBGrid1, 0, 0);
    ASSERT_EQ(focusTarget(), dialog->DBGrid1);
    const QPointF at = dialog->DBGrid1->viewport()->rect().center();
    // Each 120 is one standard wheel notch. Two steps down then one step up go from record 1 to 3
    // and back to 2, so each notch moves exactly one row.
    for (int delta : {-120, -120, 120}) {
        QWheelEvent wheel(at, dialog->DBGrid1->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dialog->DBGrid1->viewport(), &wheel);
    }
    EXPECT_EQ(dbhouse->qdcry->recNo(), 2);
}

} // namespace
