/*
 * Exercises the order list screen TFormddgl and its dialogs: the dated query and its filters, the
 * add and edit dialog with its checks, automatic order numbers, the state dialog, deletion, model
 * picking and export to an xls file. Orders are seeded into x_ddb with addOrder at dates relative
 * to today, so the expectations use day() and not fixed dates. Each dialog is handled by a
 * callback registered with withNextModal before the button that opens it. Replies to questions are
 * set with msg().answer beforehand. Results are then read from the grid, the status count and the
 * tables.
 */
#include <QComboBox>
#include <QDate>
#include <QPlainTextEdit>

#include "basicdata/tformddgl.h"
#include "basiclisttest.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"

namespace {

// Today shifted by the given days as yyyy-MM-dd, e.g. day(-10) is ten days ago. The same text is
// typed into date fields and compared with grid and export cells.
QString day(int daysFromToday) { return QDate::currentDate().addDays(daysFromToday).toString("yyyy-MM-dd"); }

class OrdersTest : public BasicListTest
{
protected:
    TFormddgl *openList()
    {
        auto *screen = new TFormddgl;
        screen->show();
        QApplication::processEvents();
        return screen;
    }

    void addOrder(const QString &htbh, const QString &hh, int daysFromToday, const QString &sfwc = "否",
                  const QString &zdhtbh = QString())
    {
        // Seeds customer 客户, quantity 100 and a null jhrq; drq is stored at midnight, the way the
        // dialog stores it. zdhtbh is left unset unless given, which marks the number as typed by
        // hand.
        run("insert into x_ddb(zdhtbh,htbh,khmc,hh,zsl,drq,jhrq,sfwc,bzsm) values(?,?,'客户',?,100,?,null,?,'')",
            {zdhtbh, htbh, hh, day(daysFromToday) + " 00:00:00", sfwc});
    }

    QStringList listed(ListGridView *grid)
    {
        // Column 1 holds the order number.
        QStringList numbers;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            numbers << cell(grid, r, 1);
        return numbers;
    }

    // Fills the order dialog; an empty field is left as it is.
    static void fill(QDialog *dlg, const QString &htbh, const QString &hh, const QString &zsl,
                     const QString &jhrq = QString())
    {
        // Only an empty htbh is skipped, which keeps a number the dialog generated; Edit2 always
        // receives the customer 华联.
        if (!htbh.isEmpty())
            type(dlg, "Edit1", htbh);
        type(dlg, "Edit2", "华联");
        type(dlg, "Edit3", hh);
        type(dlg, "Edit4", zsl);
        type(dlg, "Edit6", jhrq);
    }
};

} // namespace

TEST_F(OrdersTest, ShowListsTheLastNinetyDaysAndTheFiltersNarrowIt)
{
    addOrder("B2", "T恤", -10, "是");
    addOrder("A1", "衬衫", 0);
    addOrder("B1", "T恤", -91);
    addOrder("B2", "A恤", -10);
    TFormddgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    // Opening the screen fills the range from 90 days ago to today and runs the query, so B1 at
    // -91 days is left out.
    EXPECT_EQ(find<QLineEdit>(screen, "Edit3")->text(), day(-90));
    EXPECT_EQ(find<QLineEdit>(screen, "Edit4")->text(), day(0));
    EXPECT_EQ(listed(grid), (QStringList{"A1", "B2", "B2"}));
    EXPECT_EQ(cell(grid, 1, 3), "A恤"); // by number, then model
    // Column 5 shows drq without its midnight time; column 6 is empty for the null jhrq.
    EXPECT_EQ(cell(grid, 0, 5), day(0));
    EXPECT_EQ(cell(grid, 0, 6), "");
    EXPECT_EQ(statusCount(screen), "3");

    // Each case sets all five filters, so nothing carries over. An empty from or to clears that
    // field and drops that bound, which brings back B1. b matches B1 and both B2, and t matches
    // the two T恤 orders but not A恤, so matching ignores case. With to at -11 only B1 remains; from
    // and to both at -10 keep both B2 orders, so both bounds are inclusive.
    const struct
    {
        const char *htbh, *hh, *sfwc, *from, *to;
        QStringList numbers;
    } cases[] = {
        {"", "", "所有", "", "", {"A1", "B1", "B2", "B2"}},
        {"b", "", "所有", "", "", {"B1", "B2", "B2"}},
        {"", "t", "所有", "", "", {"B1", "B2"}},
        {"", "", "是", "", "", {"B2"}},
        {"", "", "否", "", "", {"A1", "B1", "B2"}},
        {"", "", "所有", "", "-11", {"B1"}},
        {"", "", "所有", "-10", "-10", {"B2", "B2"}},
    };
    for (const auto &c : cases) {
        type(screen, "Edit1", c.htbh);
        type(screen, "Edit2", QString::fromUtf8(c.hh));
        choose(screen, "ComboBox1", QString::fromUtf8(c.sfwc));
        // *c.from tests for an empty string; otherwise its text is parsed as a day offset.
        type(screen, "Edit3", *c.from ? day(QString(c.from).toInt()) : QString());
        type(screen, "Edit4", *c.to ? day(QString(c.to).toInt()) : QString());
        click(screen, "spSkinButton1");
        EXPECT_EQ(listed(grid), c.numbers) << c.htbh << c.hh << c.from << c.to;
        EXPECT_EQ(statusCount(screen), QString::number(c.numbers.size()));
    }

    // A date that is no date stops the query and leaves the list as it was.
    type(screen, "Edit3", "2024-13-01");
    // Month 13 makes the date invalid: one message is shown and the grid keeps the two B2 orders
    // from the last case.
    click(screen, "spSkinButton1");
    EXPECT_EQ(takeTexts().size(), 1);
    EXPECT_EQ(listed(grid), (QStringList{"B2", "B2"}));
}

TEST_F(OrdersTest, NewOrderChecksRequiredFieldsAndRegistersItsModel)
{
    run("insert into x_hhb(hh) values('衬衫')");
    TFormddgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "订单管理");
        // A new dialog starts with today in Edit5 and 否 in ComboBox1.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit5")->text(), day(0));
        EXPECT_EQ(find<QComboBox>(dlg, "ComboBox1")->currentText(), "否");
        EXPECT_TRUE(find<QPushButton>(dlg, "BitBtn1")->isVisible());
        EXPECT_TRUE(find<QPushButton>(dlg, "BitBtn2")->isVisible());

        // The rows show the order of the checks: the number first, even with everything else
        // filled, then the model, then drq, then the quantity. A missing customer is not refused;
        // the saved H1 row has an empty khmc.
        const struct
        {
            const char *htbh, *hh, *drq, *zsl, *message;
        } refusals[] = {
            {"", "衬衫", "2026-01-01", "5", "订单号/合同号不能为空！"},
            {"H1", "", "", "", "产品名称/型号不能为空！"},
            {"H1", "衬衫", "", "", "登记日期不能为空！"},
            {"H1", "衬衫", "2026-01-01", "", "订单数量不能为空！"},
        };
        for (const auto &r : refusals) {
            type(dlg, "Edit1", r.htbh);
            type(dlg, "Edit3", QString::fromUtf8(r.hh));
            type(dlg, "Edit5", r.drq);
            type(dlg, "Edit4", r.zsl);
            click(dlg, "spSkinButton1");
            EXPECT_EQ(takeTexts(), QStringList{QString::fromUtf8(r.message)});
        }
        // No refusal inserted a row.
        EXPECT_EQ(scalar("select count(*) from x_ddb").toInt(), 0);

        // The quantity takes number keys only.
        type(dlg, "Edit4", "1x2y0.5");
        // Letters are dropped as typed, while digits and the point stay: 1x2y0.5 becomes 120.5.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit4")->text(), "120.5");
        type(dlg, "Edit5", day(0));
        find<QPlainTextEdit>(dlg, "Memo1")->setPlainText("第一行\n第二行");
        // Edit1 still holds H1 and Edit3 holds 衬衫 from the last refusal, so this save succeeds,
        // and the list behind the dialog shows H1 at once.
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"新增成功！"});
        EXPECT_EQ(listed(grid), QStringList{"H1"});
        // Reset for the next order, still open.
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit4")->text(), "");
        EXPECT_EQ(find<QPlainTextEdit>(dlg, "Memo1")->toPlainText(), "");

        // The second order gets today's drq without Edit5 being typed again, and a jhrq 30 days
        // ahead.
        fill(dlg, "H2", "西裤", "7", day(30));
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"新增成功！"});
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton2");
    // Typed numbers leave zdhtbh empty, a blank Edit6 is stored as null and the memo keeps its
    // line break.
    EXPECT_EQ(rows("select zdhtbh,htbh,khmc,hh,zsl,drq,jhrq,sfwc,bzsm from x_ddb order by iid"),
              (QStringList{"|H1||衬衫|120.5|" + day(0) + " 00:00:00|<null>|否|第一行\n第二行",
                           "|H2|华联|西裤|7|" + day(0) + " 00:00:00|" + day(30) + " 00:00:00|否|"}));
    // Saving registers the new model 西裤, while 衬衫, already present, is not added twice.
    EXPECT_EQ(rows("select hh from x_hhb order by hh"), (QStringList{"衬衫", "西裤"}));
}

TEST_F(OrdersTest, AutomaticNumbersCountWithinTheMonthAndIgnoreTypedNumbers)
{
    const QString month = QDate::currentDate().toString("yyyyMM");
    const QString lastMonth = QDate::currentDate().addMonths(-1).toString("yyyyMM");
    // Last month's automatic 00007 and this month's hand-typed 99999 with empty zdhtbh are both
    // ignored, so this month's numbering starts at 00001.
    addOrder(lastMonth + "00007", "A", -40, "否", lastMonth + "00007");
    addOrder(month + "99999", "A", 0); // typed by hand: no automatic number
    TFormddgl *screen = openList();
    withNextModal([&](QDialog *dlg) {
        for (const char *expected : {"00001", "00002"}) {
            // spSkinButton3 writes month plus serial into Edit1, and fill with an empty htbh keeps
            // it.
            click(dlg, "spSkinButton3");
            EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), month + expected);
            fill(dlg, QString(), "A", "1");
            click(dlg, "spSkinButton1");
            EXPECT_EQ(takeTexts(), QStringList{"新增成功！"});
        }
        // A typed number shaped like an automatic one is saved with an empty zdhtbh. The next
        // automatic number is therefore 00003, after 00001 and 00002, not 00010.
        fill(dlg, month + "00009", "A", "1");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"新增成功！"});
        click(dlg, "spSkinButton3");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), month + "00003");
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton2");
    // iid>2 skips the two seeded orders; the last 00003 was never saved because the dialog was
    // closed.
    EXPECT_EQ(rows("select htbh,zdhtbh from x_ddb where iid>2 order by iid"),
              (QStringList{month + "00001|" + month + "00001", month + "00002|" + month + "00002", month + "00009|"}));
}

TEST_F(OrdersTest, ExistingNumberIsOnlyReplacedAfterTheQuestion)
{
    addOrder("H1", "A", -1);
    TFormddgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");

    withNextModal([&](QDialog *dlg) {
        // H1 already exists, so saving asks before overwriting. A false reply keeps the dialog
        // open with its typed values and leaves the old row.
        fill(dlg, "H1", "B", "9");
        msg().answer(false);
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"存在相同的订单号，您是否要覆盖以前的记录？"});
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "B");
        EXPECT_EQ(rows("select iid,hh from x_ddb"), QStringList{"1|A"});

        // A bad quantity stops the save before the question: the old order stays.
        type(dlg, "Edit4", "9..");
        click(dlg, "spSkinButton1");
        const QStringList texts = takeTexts();
        EXPECT_EQ(texts.size(), 1);
        EXPECT_NE(texts.value(0), "存在相同的订单号，您是否要覆盖以前的记录？");
        type(dlg, "Edit4", "9");
        // 2026-02-30 is not a real day: the invalid jhrq is reported once and nothing is saved.
        type(dlg, "Edit6", "2026-02-30");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts().size(), 1);
        EXPECT_EQ(rows("select iid,hh from x_ddb"), QStringList{"1|A"});

        type(dlg, "Edit6", "");
        // With a true reply the question comes first, then the success message, and the dialog
        // closes; x_ddb ends with one H1 row carrying the new model and quantity.
        msg().answer(true);
        click(dlg, "spSkinButton1");
        EXPECT_EQ(msg().shown().value(0).title, "询问");
        EXPECT_EQ(takeTexts(), (QStringList{"存在相同的订单号，您是否要覆盖以前的记录？", "修改成功！"}));
        EXPECT_FALSE(dlg->isVisible());
    });
    click(screen, "spSkinButton2");
    EXPECT_EQ(rows("select htbh,hh,zsl from x_ddb"), QStringList{"H1|B|9"});
    EXPECT_EQ(listed(grid), QStringList{"H1"});
}

TEST_F(OrdersTest, EditReplacesTheOrderAndKeepsItsAutomaticNumber)
{
    const QString month = QDate::currentDate().toString("yyyyMM");
    addOrder("1000", "A", -2);
    // A second order whose automatic number is both zdhtbh and htbh, with quantity 2.5 and a memo.
    run("insert into x_ddb(zdhtbh,htbh,khmc,hh,zsl,drq,jhrq,sfwc,bzsm) "
        "values(?,?,'客户','衬衫',2.5,?,null,'否','加急')",
        {month + "00004", month + "00004", day(-1) + " 00:00:00"});
    TFormddgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    clickCell(grid, 1);
    // "1000" sorts before the yyyyMM00004 number, so row 1 is the second order, iid 2.
    ASSERT_EQ(dbhouse->CurRecordId, 2);

    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), month + "00004");
        // The edit dialog loads the record with Edit1 read-only, drq shown as a date only and the
        // null jhrq empty.
        EXPECT_TRUE(find<QLineEdit>(dlg, "Edit1")->isReadOnly());
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), "客户");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "衬衫");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit4")->text(), "2.5");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit5")->text(), day(-1));
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit6")->text(), "");
        EXPECT_EQ(find<QPlainTextEdit>(dlg, "Memo1")->toPlainText(), "加急");
        type(dlg, "Edit4", "3");
        type(dlg, "ComboBox1", "是");
        // An edit is saved through the same duplicate-number question as a new order; a yes
        // replaces the row.
        msg().answer(true);
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), (QStringList{"存在相同的订单号，您是否要覆盖以前的记录？", "修改成功！"}));
    });
    click(screen, "spSkinButton5");
    // The replacement has iid 3, keeps zdhtbh and the memo, and takes quantity 3 and state 是.
    EXPECT_EQ(rows("select iid,zdhtbh,zsl,sfwc,bzsm from x_ddb where htbh=?", {month + "00004"}),
              QStringList{"3|" + month + "00004|3|是|加急"});
    // The replaced order has a new iid: the reopened list stays on its first row.
    EXPECT_EQ(dbhouse->qddcx->asString("htbh"), "1000");
    EXPECT_EQ(dbhouse->qddcx->recordCount(), 2);
}

TEST_F(OrdersTest, EditKeepsAStateTypedIntoTheStateDialog)
{
    addOrder("H1", "A", -1, "部分");
    TFormddgl *screen = openList();
    clickCell(find<ListGridView>(screen, "DBGrid1"), 0);
    withNextModal([&](QDialog *dlg) {
        // A state outside 是/否 is shown in the combo and saved unchanged when only the quantity is
        // edited.
        EXPECT_EQ(find<QComboBox>(dlg, "ComboBox1")->currentText(), "部分");
        type(dlg, "Edit4", "120");
        msg().answer(true);
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), (QStringList{"存在相同的订单号，您是否要覆盖以前的记录？", "修改成功！"}));
    });
    click(screen, "spSkinButton5");
    EXPECT_EQ(rows("select htbh,zsl,sfwc from x_ddb"), QStringList{"H1|120|部分"});
}

TEST_F(OrdersTest, StateDialogChangesOnlyTheDoneFlagAndReturnsToTheClickedRow)
{
    addOrder("A1", "A", -1);
    addOrder("A2", "B", -1);
    addOrder("A3", "C", -1);
    TFormddgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    // Row 1 is A2, which the state dialog opens on.
    clickCell(grid, 1);

    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Formddzt");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "A2");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), "B");
        type(dlg, "ComboBox1", "是");
        // spSkinButton2 cancels, so the typed 是 is not stored.
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton6");
    EXPECT_EQ(rows("select sfwc from x_ddb order by iid"), (QStringList{"否", "否", "否"}));

    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(find<QComboBox>(dlg, "ComboBox1")->currentText(), "否");
        type(dlg, "ComboBox1", "是");
        // Reopened, the combo shows the stored 否; OK stores 是 for A2 alone.
        click(dlg, "spSkinButton1");
    });
    click(screen, "spSkinButton6");
    EXPECT_EQ(rows("select sfwc from x_ddb order by iid"), (QStringList{"否", "是", "否"}));
    // The list stays on record 2, whose column 7 shows the new state.
    EXPECT_EQ(dbhouse->qddcx->recNo(), 2);
    EXPECT_EQ(cell(grid, 1, 7), "是");
}

TEST_F(OrdersTest, DeleteAsksAndTheCountFollows)
{
    addOrder("A1", "A", -1);
    addOrder("A2", "B", -1);
    TFormddgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    clickCell(grid, 0);
    // A false reply keeps both orders; a true one deletes the selected A1, and the status count
    // drops to 1.
    msg().answer(false);
    click(screen, "spSkinButton3");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除你选择的这条记录吗？"});
    msg().answer(true);
    click(screen, "spSkinButton3");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除你选择的这条记录吗？"});
    EXPECT_EQ(listed(grid), QStringList{"A2"});
    EXPECT_EQ(statusCount(screen), "1");
}

// 总记录数 is the count of the orders listed, after whatever changed the list: orders added to a list opened
// empty, an order replaced, its state changed.
TEST_F(OrdersTest, TheCountIsThatOfTheOrdersListed)
{
    TFormddgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    // A list opened on an empty table counts 0.
    EXPECT_EQ(statusCount(screen), "0");
    withNextModal([&](QDialog *dlg) {
        for (const char *number : {"H1", "H2"}) {
            fill(dlg, number, "衬衫", "5");
            click(dlg, "spSkinButton1");
            EXPECT_EQ(takeTexts(), QStringList{"新增成功！"});
        }
        EXPECT_EQ(statusCount(screen), "2") << "behind the dialog already";
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton2");
    EXPECT_EQ(listed(grid), (QStringList{"H1", "H2"}));
    EXPECT_EQ(statusCount(screen), "2");

    // Replacing an order inserts it anew; the list is reopened.
    clickCell(grid, 1);
    withNextModal([&](QDialog *dlg) {
        msg().answer(true);
        click(dlg, "spSkinButton1");
    });
    click(screen, "spSkinButton5");
    EXPECT_EQ(takeTexts(), (QStringList{"存在相同的订单号，您是否要覆盖以前的记录？", "修改成功！"}));
    EXPECT_EQ(listed(grid), (QStringList{"H1", "H2"}));
    EXPECT_EQ(statusCount(screen), "2");
}

TEST_F(OrdersTest, ModelPickFillsAtOnceForOneModelAndAsksForSeveral)
{
    TFormddgl *screen = openList();
    withNextModal([&](QDialog *dlg) {
        // With x_hhb empty the pick button shows a 软件提示 box instead of a dialog.
        click(dlg, "spSkinButton4");
        EXPECT_EQ(msg().shown().value(0).title, "软件提示");
        EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据!"});

        run("insert into x_hhb(hh) values('衬衫')");
        click(dlg, "spSkinButton4");
        // Models inserted while the dialog is open are seen at the next click. A single model
        // fills Edit3 directly, with no pick dialog.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "衬衫");

        run("insert into x_hhb(hh) values('T恤'),('西裤')");
        withNextModal([&](QDialog *pick) {
            EXPECT_EQ(pick->findChild<ListGridView *>("DBGrid1")->model()->rowCount(), 3);
            // Button3 closes the pick without choosing, so Edit3 keeps 衬衫.
            click(pick, "Button3");
        });
        click(dlg, "spSkinButton4");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "衬衫");

        withNextModal([&](QDialog *pick) {
            // Clicking row 2 and pressing Button2 puts that row's model, 西裤, into Edit3.
            clickCell(pick->findChild<ListGridView *>("DBGrid1"), 2, 0);
            click(pick, "Button2");
        });
        click(dlg, "spSkinButton4");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "西裤");
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton2");
}

TEST_F(OrdersTest, DateButtonsFillTheDateEdits)
{
    TFormddgl *screen = openList();
    auto *from = find<DateEdit>(screen, "Edit3");
    // The screen is made active so the mouse click gives Edit3 focus and shows BitBtn1.
    QApplication::setActiveWindow(screen);
    QTest::mouseClick(from, Qt::LeftButton);
    EXPECT_TRUE(find<QPushButton>(screen, "BitBtn1")->isVisible());
    const QDate picked(2026, 3, 15);
    withNextModal([&](QDialog *picker) {
        pickDate(picker, picked);
        click(picker, "OKBtn");
    });
    // BitBtn1 opens the picker; after OK the date lands in Edit3, focus moves on to Edit4 and the
    // button hides.
    click(screen, "BitBtn1");
    EXPECT_EQ(from->text(), "2026-03-15");
    EXPECT_EQ(screen->focusWidget(), find<QLineEdit>(screen, "Edit4"));
    EXPECT_FALSE(find<QPushButton>(screen, "BitBtn1")->isVisible());
}

TEST_F(OrdersTest, ExportWritesDatesAsTextAndQuantitiesAsNumbers)
{
    addOrder("A1", "衬衫", 0);
    TFormddgl *screen = openList();
    const QString path = folder() + "/订单.xls";
    // The file reply is supplied in advance, so the save prompt returns this path without
    // blocking.
    msg().answerFile(path);
    click(screen, "spSkinButton4");
    EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + path});
    BiffReader xls(path);
    ASSERT_TRUE(xls.ok());
    // No cell is written at row 0, column 0; the headers start in column 1.
    EXPECT_FALSE(xls.cell(0, 0).has_value());
    EXPECT_EQ(xlsCell(xls, 0, 1).text, "订单号/合同号");
    EXPECT_EQ(xlsCell(xls, 0, 8).text, "备注说明");
    EXPECT_EQ(xlsCell(xls, 1, 1).text, "A1");
    EXPECT_EQ(xlsCell(xls, 1, 3).text, "衬衫");
    // The quantity is written as a numeric cell holding 100, while the date in column 5 is text
    // without a time.
    EXPECT_EQ(xlsCell(xls, 1, 4).kind, BiffReader::CellKind::Number);
    EXPECT_EQ(xlsCell(xls, 1, 4).number, 100);
    EXPECT_EQ(xlsCell(xls, 1, 5).text, day(0));
}
