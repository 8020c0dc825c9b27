#include <QMenu>

#include "core/data/tdbhouse.h"
#include "core/widgets/gridpackview.h"
#include "entrysheettest.h"
#include "pieceentry/entrysheet.h"
#include "pieceentry/tformdcgx.h"

namespace {

class EntrySheet : public EntrySheetTest
{
protected:
    // Ticks the listed processes at the given list rows, then closes the multi-select with a button.
    void answerMultiSelect(QList<int> ticks, const char *button = "BitBtn2", std::function<void()> beforeClosing = {})
    {
        onNextModal([this, ticks, button, beforeClosing](QWidget *dialog) {
            auto *list = dialog->findChild<GridPackView *>("dbgrid3");
            for (const int row : ticks)
                tick(list, row);
            if (beforeClosing)
                beforeClosing();
            QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
        });
    }
};

TEST_F(EntrySheet, ShowingTheScreenGivesAHundredBlankRowsAndTodaysHeader)
{
    run("insert into jjgz_sgk (ygbh, gxbh, sl) values ('9', '9', 5)"); // left by another entry screen
    openScreen();
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 100);
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where ygbh='' and hh='' and gxbh='' and sl is null and nf is null "
                     "and czy='qob'")
                  .toInt(),
              100);
    EXPECT_EQ(dbhouse->qsg->recordCount(), 100);
    EXPECT_EQ(form->Edit4->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(form->Edit5->text(), QDate::currentDate().toString("yyyy"));
    EXPECT_EQ(form->ComboBox1->currentText(), QDate::currentDate().toString("MM"));
    EXPECT_EQ(panel(1), QString());
    EXPECT_EQ(form->pg1->currentIndex(), 0);
}

TEST_F(EntrySheet, EmployeeLookupByNumberNameOrInitials)
{
    openScreen();
    struct Case
    {
        const char *typed;
        const char *ygbh;
    };
    for (const Case &c : {Case{"1001", "1001"}, Case{"王小", "1001"}, Case{"wxm", "1001"}, Case{"华强", "2001"}}) {
        chooseEmployee(QString::fromUtf8(c.typed));
        EXPECT_EQ(form->Edit1->text(), c.ygbh) << c.typed;
        EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit3)) << c.typed;
    }
    EXPECT_EQ(form->Edit10->text(), "李华强");
    EXPECT_EQ(form->Edit11->text(), "裁剪车间");

    // Two matches: the dialog lists both and the clerk picks the second.
    onNextModal([this](QWidget *dialog) {
        auto *list = dialog->findChild<QAbstractItemView *>("DBGrid1");
        ASSERT_EQ(list->model()->rowCount(), 2);
        clickCell(list, 1, 1);
        QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    chooseEmployee("李华");
    EXPECT_EQ(form->Edit1->text(), "2001");
    EXPECT_FALSE(child("BitBtn5")->isVisible()); // the focus went on to the order number

    // Nothing matches: the box says so and the focus stays in the employee edit.
    chooseEmployee("zzz");
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据!"});
    EXPECT_EQ(form->Edit1->text(), "zzz");
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit1));
}

// A whole sheet typed as a clerk does, then F2.
TEST_F(EntrySheet, TypedSheetIsSavedWithTotalsAndTheSheetStartsAgain)
{
    openScreen();
    chooseEmployee("1001");

    typeCellEnter(3, "A100"); // model: contains
    EXPECT_EQ(dbhouse->qsg->asString("hh"), "A100-衬衫");
    EXPECT_EQ(column(), 4);
    typeCellEnter(4, "cj"); // process by initials
    EXPECT_EQ(dbhouse->qsg->asString("gxmc"), "裁剪");
    EXPECT_EQ(column(), 8);
    typeCellEnter(8, "3");
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(column(), 3);
    EXPECT_EQ(panel(1), "3");
    EXPECT_EQ(panel(3), "1.05");

    typeCellEnter(3, "衬");
    typeCellEnter(4, "缝");
    // Enter walks the columns between the process and the quantity.
    goTo(row(), 5);
    pressEnter();
    EXPECT_EQ(column(), 6);
    pressEnter();
    EXPECT_EQ(column(), 7);
    pressEnter();
    EXPECT_EQ(column(), 8);
    typeCellEnter(8, "-2");
    EXPECT_EQ(panel(1), "1");
    EXPECT_EQ(panel(3), TextFormat::numberText(0.35 * 3 + 1.2 * -2));

    // The third row is typed but its quantity not yet accepted: F2 takes it as it is.
    typeCellEnter(3, "A100");
    typeCellEnter(4, "整");
    typeCell(8, "4");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});

    const QString rq = QDate::currentDate().toString("yyyy-MM-dd 00:00:00");
    const QStringList saved =
        rows("select ygbh, ygxm, pyzjh, bmmc, hh, gxbh, gxmc, dw, gxdj, sl, je, nf, yf, rq, czy, djh, bzsm, drrq "
             "from jjgzbak order by iid");
    const QString tail = QStringLiteral("|%1|%2|%3|qob|||<null>")
                             .arg(QDate::currentDate().year())
                             .arg(QDate::currentDate().month())
                             .arg(rq);
    EXPECT_EQ(saved.join('\n').toStdString(),
              QStringList({"1001|王小明|wxm|缝纫车间|A100-衬衫|1001|裁剪|件|0.35|3|" +
                               QString::number(0.35 * 3, 'g', 17) + tail,
                           "1001|王小明|wxm|缝纫车间|A100-衬衫|1002|缝合|件|1.2|-2|-2.4" + tail,
                           "1001|王小明|wxm|缝纫车间|A100-衬衫|2001|整烫|件|0.5|4|2" + tail})
                  .join('\n')
                  .toStdString());
    EXPECT_EQ(scalar("select je from jjgzbak where gxbh='1001'").toDouble(), 0.35 * 3);

    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 100);
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where gxbh='' and sl is null").toInt(), 100);
    EXPECT_EQ(dbhouse->qsg->recordCount(), 100);
    EXPECT_EQ(form->Edit1->text(), QString());
    EXPECT_EQ(form->Edit10->text(), QString());
    EXPECT_EQ(form->Edit4->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(panel(3), QString());
}

TEST_F(EntrySheet, LookupsThatFindNothingOrMissingHeaderStopWhereTheClerkIs)
{
    openScreen();
    typeCellEnter(3, "A100");
    EXPECT_EQ(takeTexts(), QStringList{"员工号不能为空！"});
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit1));

    chooseEmployee("1001");
    typeCellEnter(3, "没有");
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据(产品名称/型号记录没有找到)!"});
    EXPECT_EQ(column(), 3);
    typeCellEnter(3, "B200");
    typeCellEnter(4, "99");
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据(请先添加好型号/名称的工序)!"});
    EXPECT_EQ(column(), 4);
    typeCellEnter(4, "3001");
    typeCellEnter(8, "0");
    EXPECT_EQ(takeTexts(), QStringList{"数量不能为零或为空！"});
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(column(), 8);
}

// Each missing header value stops "新增" and the save with its own message, in a fixed order; the save moves the
// focus to the employee and name edits. Enter walks the header from the name to the order number.
TEST_F(EntrySheet, MissingHeaderValuesStopStartAndSave)
{
    openScreen();
    chooseEmployee("1001");
    QPushButton *start = child<QPushButton>("spSkinButton1");
    QPushButton *save = child<QPushButton>("spSkinButton3");
    struct Case
    {
        QLineEdit *blank;
        const char *startMessage; // nullptr: "新增" does not look at it
        const char *saveMessage;
        QWidget *saveFocus; // nullptr: the focus is not moved
    };
    const QList<Case> cases = {
        {form->Edit4, "日期不能为空！", "日期不能为空！", nullptr},
        {form->Edit1, "员工号不能为空！", "员工号不能为空！", form->Edit1},
        {form->Edit10, nullptr, "姓名不能为空！", form->Edit10},
        {form->Edit5, "年份不能为空！", "年份不能为空！", nullptr},
        {form->ComboBox1->lineEdit(), "月份不能为空！", "月份不能为空！", nullptr},
    };
    for (const Case &c : cases) {
        const QString kept = c.blank->text();
        replaceText(c.blank, QString());
        clickOn(start);
        EXPECT_EQ(takeTexts(), c.startMessage ? QStringList{c.startMessage} : QStringList{}) << c.saveMessage;
        clickOn(save);
        EXPECT_EQ(takeTexts(), QStringList{c.saveMessage});
        EXPECT_EQ(form->focusWidget(), c.saveFocus ? c.saveFocus : static_cast<QWidget *>(save)) << c.saveMessage;
        replaceText(c.blank, kept);
        EXPECT_EQ(c.blank->text(), kept);
    }
    // Both checks hold the earlier blank first: date before employee.
    replaceText(form->Edit4, QString());
    replaceText(form->Edit1, QString());
    clickOn(start);
    EXPECT_EQ(takeTexts(), QStringList{"日期不能为空！"});
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);

    enterIn(form->Edit10);
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit11));
    pressEnter();
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit3));
}

// A header value that does not convert, or a quantity cell holding text that is not a number: the save says so
// and writes nothing; the sheet keeps its rows and the row being typed keeps its cell.
TEST_F(EntrySheet, SaveThatCannotConvertWritesNothingAndKeepsTheSheet)
{
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1001");
    typeCellEnter(8, "3");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1002");

    struct Case
    {
        QLineEdit *edit;
        const char *bad;
    };
    for (const Case &c : {Case{form->Edit5, "20x6"}, Case{form->Edit4, "2026-13-45"}, Case{nullptr, nullptr}}) {
        const QString good = c.edit ? c.edit->text() : QString();
        if (c.edit)
            replaceText(c.edit, c.bad);
        typeCell(8, "2x"); // F2 comes while the cell editor holds it
        press(Qt::Key_F2);
        const QStringList shown = takeTexts();
        ASSERT_EQ(shown.size(), 1) << (c.bad ? c.bad : "cell");
        EXPECT_NE(shown[0], "数据保存成功！");
        EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
        EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 100);
        // The second row went in without its quantity when the clerk left the sheet for the header.
        EXPECT_EQ(rows("select gxbh, sl from jjgz_sgk where gxbh<>'' order by iid"),
                  (QStringList{"1001|3", "1002|<null>"}));
        EXPECT_EQ(dbhouse->qsg->asString("gxbh"), "1002");
        EXPECT_EQ(form->Edit1->text(), "1001");
        auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(cell && grid()->isAncestorOf(cell)) << (c.bad ? c.bad : "cell");
        EXPECT_EQ(cell->text(), "2x");
        if (c.edit) {
            // Leaving the cell for the header refuses the text it holds, which does not stay.
            replaceText(c.edit, good);
            EXPECT_EQ(takeTexts(), QStringList{"'2x' 不是有效的数值"});
            EXPECT_TRUE(dbhouse->qsg->isNull("sl"));
        }
    }

    // Corrected, the same F2 saves both rows.
    press(Qt::Key_A, Qt::ControlModifier);
    typeKeys("2");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select gxbh, sl from jjgzbak order by iid"), (QStringList{"1001|3", "1002|2"}));
}

// A failure halfway through the save rolls everything back: nothing saved twice, the sheet as it was.
TEST_F(EntrySheet, SaveThatFailsHalfwayRollsBack)
{
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1001");
    typeCellEnter(8, "3");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1002");
    typeCellEnter(8, "2");
    run("create trigger fail_second before insert on jjgzbak when new.gxbh='1002' "
        "begin select raise(abort, 'disk full'); end");
    press(Qt::Key_F2);
    const QList<ScriptedMessageService::Shown> shown = msg().takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].detail.contains("disk full"));
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 100);
    EXPECT_EQ(dbhouse->qsg->recordCount(), 100);
    EXPECT_EQ(rows("select gxbh, sl from jjgz_sgk where gxbh<>'' order by iid"), (QStringList{"1001|3", "1002|2"}));

    run("drop trigger fail_second");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 2);
}

// A check of the save that fails after the row being typed is written keeps that row written, as the grid shows
// it; the save done again writes it.
TEST_F(EntrySheet, ACheckThatFailsAfterTheRowTypedIsWrittenKeepsTheRow)
{
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1001");
    typeCell(8, "3"); // no Enter: the save writes the row
    run("alter table sgkgx rename to sgkgx_away");
    press(Qt::Key_F2);
    const QList<ScriptedMessageService::Shown> shown = msg().takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].detail.contains("sgkgx"));
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
    EXPECT_EQ(rows("select gxbh, sl from jjgz_sgk where gxbh<>''"), QStringList{"1001|3"});
    EXPECT_FALSE(dbhouse->qsg->isModified());
    EXPECT_EQ(dbhouse->qsg->asString("gxbh"), "1001");
    EXPECT_EQ(dbhouse->qsg->asFloat("sl"), 3.0);

    run("alter table sgkgx_away rename to sgkgx");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select gxbh, sl from jjgzbak"), QStringList{"1001|3"});
}

TEST_F(EntrySheet, SavingOnlyBlankRowsSavesNothing)
{
    openScreen();
    chooseEmployee("1001");
    click("spSkinButton3");
    EXPECT_EQ(takeTexts(), QStringList{"没有可保存的数据：没有一行同时有员工和工序！"});
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 100);
    EXPECT_EQ(form->Edit1->text(), "1001");

    // A row with a process but no quantity accepted is still saved.
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1001");
    click("spSkinButton3");
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select gxbh, sl from jjgzbak"), QStringList{"1001|0"});
}

// A quantity accepted while a header value is wrong: the message says which one, the row keeps what was typed
// and stays editable, and the totals count only the accepted rows. Corrected, the same Enter accepts the row.
TEST_F(EntrySheet, QuantityWithAWrongHeaderValueSaysWhichAndKeepsTheRow)
{
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1001");
    typeCellEnter(8, "2");
    ASSERT_EQ(panel(3), "0.7");
    auto *month = qobject_cast<QComboBox *>(child("ComboBox1"));
    struct Case
    {
        const char *bad;
        std::function<QString()> get;
        std::function<void(const QString &)> set;
        QString message;
    };
    const Case cases[] = {
        {"20x6", [&] { return form->Edit5->text(); }, [&](const QString &t) { replaceText(form->Edit5, t); },
         "年份必须是 1998 到 2050 之间的整数（现为“20x6”）"},
        {"1900", [&] { return form->Edit5->text(); }, [&](const QString &t) { replaceText(form->Edit5, t); },
         "年份必须是 1998 到 2050 之间的整数（现为“1900”）"},
        {"13", [&] { return month->currentText(); }, [&](const QString &t) { replaceText(month, t); },
         "月份必须是 1 到 12 之间的整数（现为“13”）"},
        {"2026-13-45", [&] { return form->Edit4->text(); }, [&](const QString &t) { replaceText(form->Edit4, t); },
         "'2026-13-45' 不是有效的日期"},
    };
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1002");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bad);
        const QString good = c.get();
        c.set(c.bad);
        typeCellEnter(8, "3");
        EXPECT_EQ(takeTexts(), QStringList{c.message});
        EXPECT_EQ(row(), 1);
        EXPECT_EQ(column(), 8);
        EXPECT_EQ(dbhouse->qsg->asString("gxbh"), "1002");
        EXPECT_EQ(dbhouse->qsg->asString("sl"), "3");
        EXPECT_EQ(panel(1), "2");
        EXPECT_EQ(panel(3), "0.7");
        EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl is not null").toInt(), 1);
        // The save refuses the same header value before writing anything.
        press(Qt::Key_F2);
        EXPECT_EQ(takeTexts(), QStringList{c.message});
        EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
        c.set(good);
    }
    typeCellEnter(8, "3");
    EXPECT_EQ(takeTexts(), QStringList{});
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(panel(1), "5");
    EXPECT_EQ(panel(3), "4.3");
}

// A header value already wrong when the process is picked: the cursor still goes on to the quantity, so the
// quantity typed next lands there (not over the process number) and its Enter names the value.
TEST_F(EntrySheet, ProcessPickedUnderAWrongMonthLeadsOnToTheQuantity)
{
    openScreen();
    chooseEmployee("1001");
    typeEdit(form->ComboBox1->lineEdit(), "13");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1002");
    typeKeys("3");
    pressEnter();
    EXPECT_EQ(takeTexts(), QStringList{"月份必须是 1 到 12 之间的整数（现为“13”）"});
    EXPECT_EQ(column(), 8);
    EXPECT_EQ(dbhouse->qsg->asString("gxbh"), "1002");
    EXPECT_EQ(dbhouse->qsg->asString("gxmc"), "缝合");
    EXPECT_EQ(dbhouse->qsg->asString("sl"), "3");

    typeEdit(form->ComboBox1->lineEdit(), "12");
    typeCellEnter(8, "3");
    EXPECT_EQ(takeTexts(), QStringList{});
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select gxbh, gxmc, sl, yf from jjgzbak"), QStringList{"1002|缝合|3|12"});
}

// Ticking two processes fills the current row and the one below it and posts them.
TEST_F(EntrySheet, MultiSelectFillsTheRowsBelow)
{
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    onNextModal([this](QWidget *dialog) {
        auto *list = dialog->findChild<GridPackView *>("dbgrid3");
        ASSERT_EQ(list->model()->rowCount(), 3); // 1001, 1002 and 2001 all contain "1"
        tick(list, 0);
        tick(list, 2);
        QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
    });
    typeCellEnter(4, "1");
    EXPECT_EQ(rows("select hh, gxbh, ygbh, djh from jjgz_sgk where gxbh<>'' order by iid"),
              (QStringList{"A100-衬衫|1001|1001|", "A100-衬衫|2001|1001|"}));
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(column(), 8);
    EXPECT_EQ(scalar("select count(*) from sgkgx where sfxz<>0").toInt(), 0);

    // "取消" changes nothing.
    typeCellAt(2, 3, "A100");
    pressEnter();
    onNextModal(
        [](QWidget *dialog) { QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn3"), Qt::LeftButton); });
    typeCellEnter(4, "1");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where gxbh<>''").toInt(), 2);
}

// Picks go to rows that hold no process: a finished row keeps its process, quantity and price, and the picks
// run past the sheet's last row into new rows.
TEST_F(EntrySheet, MultiSelectNeverChangesARowThatHoldsAProcess)
{
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1002");
    typeCellEnter(8, "5");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "2001");
    typeCellEnter(8, "6");

    // Back on the first row, the clerk types over its process and ticks 1001 and 1002.
    answerMultiSelect({0, 1});
    typeCellAt(0, 4, "1");
    pressEnter();
    EXPECT_EQ(rows("select gxbh, gxdj, sl from jjgz_sgk where gxbh<>'' order by iid"),
              (QStringList{"1002|1.2|5", "2001|0.5|6", "1001|0.35|<null>", "1002|1.2|<null>"}));
    EXPECT_EQ(row(), 4);
    EXPECT_EQ(column(), 8);
    EXPECT_EQ(panel(1), "11");

    // Only the last row is free: the second pick takes a new row past it.
    run("update jjgz_sgk set hh='A100-衬衫', gxbh='2001', sl=1 where gxbh='' and iid<(select max(iid) from jjgz_sgk)");
    ::EntrySheet::Reopen();
    typeCellAt(99, 3, "A100");
    pressEnter();
    answerMultiSelect({0, 1});
    typeCellEnter(4, "1");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 101);
    EXPECT_EQ(rows("select gxbh from jjgz_sgk where iid>=(select max(iid)-1 from jjgz_sgk) order by iid"),
              (QStringList{"1001", "1002"}));
    EXPECT_EQ(rows("select sl from jjgz_sgk where gxbh='1002' order by iid"), (QStringList{"5", "<null>", "<null>"}));
}

// "选择" counts only the ticks of the listed processes, and no tick outlives the dialog: not after "取消",
// not after a fill the sheet refused.
TEST_F(EntrySheet, MultiSelectCountsListedTicksAndAlwaysClearsThem)
{
    openScreen();
    chooseEmployee("1001");
    struct Case
    {
        const char *what;
        QList<int> ticks;
        const char *button;
        bool clearEmployee;
        QString process; // of the row being typed, still pending
        QStringList messages;
    };
    const Case cases[] = {
        {"one listed tick beside a tick of another model", {2}, "BitBtn2", false, "2001", {}},
        {"取消", {0, 2}, "BitBtn3", false, "1", {}},
        {"refused fill", {0, 2}, "BitBtn2", true, "1001", {"员工编号不能为空！"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        run("update sgkgx set sfxz=1 where gxbh='3001'"); // left by an earlier search of the other model
        typeCellAt(0, 3, "A100");
        pressEnter();
        answerMultiSelect(c.ticks, c.button, [&] {
            if (c.clearEmployee)
                form->Edit1->clear();
        });
        typeCellEnter(4, "1");
        EXPECT_EQ(takeTexts(), c.messages);
        EXPECT_EQ(dbhouse->qsg->asString("gxbh"), c.process);
        EXPECT_EQ(row(), 0);
        EXPECT_EQ(scalar("select count(*) from jjgz_sgk where gxbh<>''").toInt(), 0);
        EXPECT_EQ(scalar("select count(*) from sgkgx where sfxz<>0").toInt(), 0);
        dbhouse->qsg->cancel();
        if (c.clearEmployee)
            chooseEmployee("1001");
    }
}

// A quantity must be a finite number in range: the cell refuses anything else with a message and keeps the
// editor open; an amount (price × quantity) out of range is refused by the row's post. Nothing is written.
TEST_F(EntrySheet, QuantityAndAmountMustBeFiniteAndInRange)
{
    run("update sgkgx set gxdj=900000000 where gxbh='1002'");
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1001");
    const struct
    {
        const char *typed;
        QString message;
    } cases[] = {
        {"nan", "'nan' 不是有效的数值"},
        {"inf", "'inf' 不是有效的数值"},
        {"-inf", "'-inf' 不是有效的数值"},
        {"1e300", "'1e300' 超出范围：数值的绝对值不能超过 1000000000"},
        {"2000000000", "'2000000000' 超出范围：数值的绝对值不能超过 1000000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        typeCell(8, c.typed);
        auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr);
        pressEnter();
        EXPECT_EQ(takeTexts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), cell);
        EXPECT_EQ(cell->text(), c.typed);
        press(Qt::Key_Escape);
        EXPECT_TRUE(dbhouse->qsg->isNull("sl"));
    }
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl is not null").toInt(), 0);

    // 900000000 × 900000000 is no amount: the row stays as typed and the totals show the sheet without it.
    typeCellAt(0, 4, "1002");
    pressEnter();
    typeCellEnter(8, "900000000");
    EXPECT_EQ(takeTexts(), QStringList{"金额（单价×数量）8.1e+17 超出范围：数值的绝对值不能超过 1000000000"});
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(dbhouse->qsg->asString("sl"), "900000000");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl is not null").toInt(), 0);
    EXPECT_EQ(panel(3), "0");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"金额（单价×数量）8.1e+17 超出范围：数值的绝对值不能超过 1000000000"});
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
}

// A typed order number that names an order is taken as it is, its model into every row; other text opens the
// order list searching by it.
TEST_F(EntrySheet, TypedOrderNumberIsTakenOrSearchedFor)
{
    run("insert into x_ddb (htbh, khmc, hh, zsl, drq, sfwc) values ('HT002', '客户乙', 'B200-裤子', 10, ?, '否'), "
        "('XY003', '客户丙', 'B200-裤子', 10, ?, '否')",
        {QDate::currentDate().toString("yyyy-MM-dd 00:00:00"), QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
    openScreen();
    chooseEmployee("1001");
    type("Edit3", "ht002");
    pressEnter();
    EXPECT_EQ(form->Edit3->text(), "HT002");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where hh='B200-裤子'").toInt(), 100);
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit4));

    QStringList listed;
    onNextModal([this, &listed](QWidget *dialog) {
        auto *list = dialog->findChild<QAbstractItemView *>("DBGrid1");
        for (int r = 0; r < list->model()->rowCount(); ++r)
            listed << list->model()->index(r, 1).data().toString();
        clickCell(list, 0, 1);
        QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    replaceText(form->Edit3, "T00");
    pressEnter();
    EXPECT_EQ(listed, (QStringList{"HT001", "HT002"}));
    EXPECT_EQ(form->Edit3->text(), "HT001");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where hh='A100-衬衫'").toInt(), 100);
}

// The order picker writes its model into every row, and the totals follow; fifty more rows keep what was typed.
TEST_F(EntrySheet, OrderPickAndFiftyMoreRows)
{
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "B200");
    typeCellEnter(4, "3001");
    typeCell(8, "7"); // not yet accepted: the reopen must not drop it
    onNextModal([](QWidget *dialog) {
        auto *list = dialog->findChild<QAbstractItemView *>("DBGrid1");
        ASSERT_EQ(list->model()->rowCount(), 1);
        QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    enterIn(form->Edit3);
    EXPECT_EQ(form->Edit3->text(), "HT001");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where hh='A100-衬衫'").toInt(), 100);
    EXPECT_EQ(scalar("select sl from jjgz_sgk where gxbh='3001'").toDouble(), 7.0);
    // 3001 is none of A100's processes: its price goes, and the totals show the sheet without it.
    EXPECT_EQ(panel(1), "7");
    EXPECT_EQ(panel(3), "0");
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit4));
    EXPECT_FALSE(child("BitBtn6")->isVisible());

    typeCellAt(1, 8, "2");
    chooseFromMenu(form->N501);
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 150);
    EXPECT_EQ(dbhouse->qsg->recordCount(), 150);
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl is not null").toInt(), 2);
    EXPECT_EQ(panel(1), "9");
}

// Two models that differ only in the case of an accented letter are two models to the database: a row moved from
// one to the other takes the other's process, and is saved at its price.
TEST_F(EntrySheet, ARowMovedToAModelThatDiffersOnlyInAnAccentedLettersCaseTakesItsProcess)
{
    run("insert into x_hhb (hh) values ('É100'), ('é100')");
    run("insert into sgkgx (hh, gxbh, gxmc, dw, gxdj, pyzjh, xs) values ('É100', '1001', '上领', '件', 0.8, 'sl', 1), "
        "('é100', '1001', '上袖', '件', 0.9, 'sx', 1)");
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "É100");
    typeCellEnter(4, "1001");
    typeCellEnter(8, "2");
    typeCellAt(0, 3, "é100");
    pressEnter();
    EXPECT_EQ(rows("select hh, gxmc from jjgz_sgk where gxbh<>''"), QStringList{"É100|上领"});
    EXPECT_EQ(dbhouse->qsg->asString("gxmc"), "上袖");
    goTo(1, 4);
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select hh, gxbh, gxmc, gxdj, sl, je from jjgzbak"), QStringList{"é100|1001|上袖|0.9|2|1.8"});
}

TEST_F(EntrySheet, DeleteOneRowAndVoidTheSheet)
{
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1001");
    typeCellEnter(8, "3");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1002");
    typeCellEnter(8, "2");

    goTo(0, 3);
    msg().answer(false);
    click("spSkinButton4");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除工序编号为：1001的记录吗？"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 100);
    msg().answer(true);
    click("spSkinButton4");
    takeTexts();
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 99);
    EXPECT_EQ(panel(1), "2");
    EXPECT_EQ(row(), 0);

    msg().answer(true);
    click("spSkinButton5");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要作废此次录入的数据吗"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 100);
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where gxbh<>''").toInt(), 0);
    EXPECT_EQ(form->Edit1->text(), QString());
    EXPECT_EQ(panel(3), QString());
}

TEST_F(EntrySheet, ClosingAsksWhileTheSheetHoldsQuantities)
{
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1001");
    typeCell(8, "3"); // typed, Enter not pressed yet
    msg().answer(false);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(takeTexts(), QStringList{"输入的数据还没有保存，您确定要关闭本窗体吗(建议先保存数据，再关闭窗体)？"});
    EXPECT_EQ(scalar("select sl from jjgz_sgk where gxbh='1001'").toDouble(), 3.0);

    msg().answer(true);
    click("spSkinButton5");
    takeTexts();
    EXPECT_TRUE(form->close()); // nothing to ask about
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 0);
    EXPECT_FALSE(dbhouse->qsg->isOpen());
}

TEST_F(EntrySheet, ClosingWithYesEmptiesTheSheet)
{
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    typeCellEnter(4, "1001");
    typeCellEnter(8, "3");
    msg().answer(true);
    EXPECT_TRUE(form->close());
    takeTexts();
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 0);
}

TEST_F(EntrySheet, PopupMenuOffersSaveWithF2AndFiftyRows)
{
    openScreen();
    EXPECT_EQ(form->N1->text(), "保存");
    EXPECT_EQ(form->N1->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(form->N501->text(), "插入50行空白记录");
    EXPECT_EQ(form->popsave->actions().size(), 3);
}

// The wheel moves the sheet one row per notch while the grid has the focus.
TEST_F(EntrySheet, MouseWheelMovesOneRow)
{
    openScreen();
    goTo(0, 3);
    const QPoint at = grid()->viewport()->rect().center();
    QWheelEvent down(at, grid()->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid()->viewport(), &down);
    EXPECT_EQ(row(), 1);
    QWheelEvent up(at, grid()->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid()->viewport(), &up);
    EXPECT_EQ(row(), 0);
}

// The ">>>" of a lookup edit shows only while the edit has the focus; the ellipsis of a grid cell looks up too.
TEST_F(EntrySheet, LookupButtonsAndTheCellEllipsis)
{
    openScreen();
    QWidget *BitBtn5 = child("BitBtn5");
    // The screen opens with the cursor in the employee number.
    EXPECT_TRUE(BitBtn5->isVisible());
    clickOn(form->Edit10);
    EXPECT_FALSE(BitBtn5->isVisible());
    clickOn(form->Edit1);
    EXPECT_TRUE(BitBtn5->isVisible());
    clickOn(form->Edit10);
    EXPECT_FALSE(BitBtn5->isVisible());
    typeEdit(form->Edit1, "wxm");
    EXPECT_TRUE(BitBtn5->isVisible());
    QTest::mouseClick(BitBtn5, Qt::LeftButton);
    EXPECT_EQ(form->Edit10->text(), "王小明");
    EXPECT_FALSE(BitBtn5->isVisible());

    typeCell(3, "B200");
    pressTab(); // closes the cell editor, which covers the ellipsis
    EXPECT_EQ(dbhouse->qsg->asString("hh"), "B200");
    const QModelIndex cell = grid()->currentIndex();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ellipsisRect(cell).center());
    EXPECT_EQ(dbhouse->qsg->asString("hh"), "B200-裤子");
    EXPECT_EQ(column(), 4);
}

// The multi-select's own search: names and initials over every model, or over the model chosen in the box.
TEST_F(EntrySheet, MultiSelectSearchesByNameAcrossModels)
{
    run("update sgkgx set sfxz=1");
    dbhouse->qdcgx->close();
    dbhouse->qdcgx->setSql("select * from sgkgx where hh='A100-衬衫' order by gxbh");
    dbhouse->qdcgx->open();
    TFormdcgx dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.dbgrid3->model()->rowCount(), 3); // the caller's list stays on show
    EXPECT_EQ(dialog.ComboBox1->count(), 2);
    QTest::mouseClick(dialog.Edit1, Qt::LeftButton);
    typeKeys("sb");
    ASSERT_EQ(dialog.dbgrid3->model()->rowCount(), 1);
    EXPECT_EQ(dbhouse->qdcgx->asString("gxbh"), "3001");
    EXPECT_EQ(rows("select gxbh from sgkgx where sfxz<>0 order by gxbh"), (QStringList{"1001", "1002", "2001"}));
    QTest::keyClick(dialog.Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(dialog.Edit1, Qt::Key_Delete);
    QTest::mouseClick(dialog.ComboBox1->lineEdit(), Qt::LeftButton);
    typeKeys("A100-衬衫");
    EXPECT_EQ(dialog.ComboBox1->currentText(), "A100-衬衫");
    EXPECT_EQ(dialog.dbgrid3->model()->rowCount(), 3);
    EXPECT_EQ(scalar("select count(*) from sgkgx where sfxz<>0").toInt(), 0);
    dbhouse->qdcgx->close();
}

// The multi-select stays on the row's model: a process of another model is never offered nor filled in.
TEST_F(EntrySheet, MultiSelectOffersOnlyTheRowsModel)
{
    addSameProcessToOtherModel();
    openScreen();
    chooseEmployee("1001");
    typeCellEnter(3, "A100");
    multiSelectSearch("cj");
    typeCellEnter(4, "1");
    EXPECT_EQ(multiSelectListed, (QStringList{"A100-衬衫", "A100-衬衫 (fixed)"}));
    EXPECT_EQ(rowProcess(), "A100-衬衫|1001|0.35");
}

} // namespace
