/*
 * Tests the attendance pay features. These are AttendanceRule's bonus, the TFormkqsz dialog that
 * edits the single rule row in x_kqcs, and the TFormygkqcx screen with an entry tab and a query
 * tab over the records in x_kqjlb. The fixture sets a rule of 26 required days, a bonus of 100 and
 * 2 tolerated days. It also adds three employees and makes op1 the current user. record() inserts
 * stored records directly with operator old, which sets them apart from the ones the screen saves.
 * The tests drive the screens through the fixture helpers type, click, withNextModal and
 * takeTexts. Each one checks the table with rows or scalar.
 */
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "basicdata/basiclisttest.h"
#include "core/modalresult.h"
#include "pay/attendancerule.h"
#include "pay/tformkqsz.h"
#include "pay/tformygkqcx.h"

namespace {

// Computed once when the test program starts, in the forms the screen fills in by default. For
// May, ThisMonth is 05, so the stored month is compared through toInt as 5.
const QString Today = QDate::currentDate().toString("yyyy-MM-dd");
const QString ThisYear = QDate::currentDate().toString("yyyy");
const QString ThisMonth = QDate::currentDate().toString("MM");

class AttendanceTest : public BasicListTest
{
protected:
    void SetUp() override
    {
        BasicListTest::SetUp();
        // qqts, je and hcts act as required days, bonus amount and tolerated shortfall, as the
        // bonus cases show.
        setRule(26, 100, 2);
        run("insert into ryk(ygbh,ygxm,bmmc,pyzjh) values('E01','张三','裁剪车间','zs'),('E02','李四','缝制车间','ls'),"
            "('E03','张小三','缝制车间','zxs')");
        // The screen's saves must write this code into czy.
        dbhouse->CurrentUserCode = "op1";
    }

    // Only updates an existing row, so with x_kqcs empty it changes nothing.
    void setRule(double qqts, double je, double hcts) { run("update x_kqcs set qqts=?,je=?,hcts=?", {qqts, je, hcts}); }

    void record(int nf, int yf, const QString &ygbh, const QString &ygxm, double kqts, double je, const QString &rq,
                const QString &bmmc = "裁剪车间")
    {
        // ycqts is always 26 and bzsm empty. The date gets a midnight time, the form in which the
        // screen stores dates.
        run("insert into x_kqjlb(nf,yf,ygbh,ygxm,bmmc,kqts,ycqts,je,czy,rq,bzsm) values(?,?,?,?,?,?,26,?,'old',?,'')",
            {nf, yf, ygbh, ygxm, bmmc, kqts, je, rq + " 00:00:00"});
    }

    // Also makes the screen the active window, so that keys from the helpers reach its focus
    // widget.
    TFormygkqcx *openScreen()
    {
        auto *screen = new TFormygkqcx;
        screen->show();
        QApplication::setActiveWindow(screen);
        return screen;
    }

    // Reads the first eight columns of every model row, not just the visible ones, and joins each
    // row with |. The query test takes column 2 as the employee number.
    static QStringList gridRows(const QWidget *screen, const char *grid)
    {
        auto *view = find<ListGridView>(screen, grid);
        QStringList rows;
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c : {0, 1, 2, 3, 4, 5, 6, 7})
                cells << cell(view, r, c);
            rows << cells.join('|');
        }
        return rows;
    }
    static QString panel(const QWidget *screen, const char *bar, int index)
    {
        return find<PanelStatusBar>(screen, bar)->panelText(index);
    }
    static QString text(const QWidget *screen, const char *edit) { return find<QLineEdit>(screen, edit)->text(); }

    // Types one record on the entry tab as a clerk does, without "选择".
    static void typeRecord(QWidget *screen, const QString &ygbh, const QString &ygxm, const QString &days)
    {
        // The department edit is not touched, so without the select button the record is saved
        // with an empty department.
        type(screen, "Edit1", ygbh);
        type(screen, "Edit2", ygxm);
        type(screen, "Edit5", days);
    }
};

TEST_F(AttendanceTest, BonusRuleEarnsUpToTheToleratedShortfall)
{
    struct Case
    {
        double qqts, je, hcts, kqts, bonus;
    };
    // Worked example: with 26/100/2, 24 days is 2 short, equal to the tolerance, so the bonus is
    // 100. 23.5 days is 2.5 short, over the tolerance, so it earns 0.
    const Case cases[] = {
        {26, 100, 2, 24, 100}, // a shortfall equal to the tolerance still earns it
        {26, 100, 2, 23.5, 0}, // more than the tolerance does not
        {26, 100, 2, 27, 100}, // more days than required
        {26, 100, 0, 26, 100},       {26, 100, 0, 25.9, 0},
        {26, 50.5, 0.5, 25.5, 50.5}, {0, 0, 0, 0, 0}, // an empty rule table reads as all 0
        {26, 100, 2, -1, 0},
    };
    for (const Case &c : cases) {
        AttendanceRule rule;
        rule.qqts = c.qqts;
        rule.je = c.je;
        rule.hcts = c.hcts;
        EXPECT_EQ(rule.bonus(c.kqts), c.bonus) << c.qqts << " " << c.hcts << " " << c.kqts;
    }
}

TEST_F(AttendanceTest, RuleDialogShowsAndSavesTheRuleAndInsertsItIntoAnEmptyTable)
{
    // Confirming writes the typed values; the dialog showed the stored ones.
    withNextModal([](QDialog *dialog) {
        // The dialog opens with the fixture's rule.
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit1")->text(), "26");
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit2")->text(), "100");
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit3")->text(), "2");
        type(dialog, "Edit1", "25.5");
        type(dialog, "Edit2", "120");
        click(dialog, "BitBtn1");
    });
    // BitBtn1 confirms and returns mrYes. Edit3 was left alone, so its 2 is kept.
    EXPECT_EQ(TFormkqsz::run(nullptr), ModalResult::mrYes);
    EXPECT_EQ(rows("select qqts,je,hcts from x_kqcs"), QStringList{"25.5|120|2"});

    // Cancelling saves nothing.
    withNextModal([](QDialog *dialog) {
        type(dialog, "Edit1", "1");
        click(dialog, "BitBtn2");
    });
    // BitBtn2 returns mrNo, and the typed 1 never reaches the table.
    EXPECT_EQ(TFormkqsz::run(nullptr), ModalResult::mrNo);
    EXPECT_EQ(rows("select qqts,je,hcts from x_kqcs"), QStringList{"25.5|120|2"});

    // A rule confirmed while the table has no row is inserted, not lost.
    run("delete from x_kqcs");
    withNextModal([](QDialog *dialog) {
        // An empty table shows as 0 in the dialog.
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit1")->text(), "0");
        type(dialog, "Edit1", "22");
        type(dialog, "Edit2", "80");
        type(dialog, "Edit3", "1");
        click(dialog, "BitBtn1");
    });
    TFormkqsz::run(nullptr);
    EXPECT_EQ(rows("select qqts,je,hcts from x_kqcs"), QStringList{"22|80|1"});

    // Text that is no number saves nothing; the dialog stays open with what was typed, to be corrected.
    withNextModal([this](QDialog *dialog) {
        type(dialog, "Edit1", "21");
        // Chinese numerals, nan and 1e300 are each refused with a single message that quotes the
        // text. Edit1 keeps its 21 and the stored row stays as it was.
        for (const char *bad : {"一百", "nan", "1e300"}) {
            type(dialog, "Edit2", bad);
            click(dialog, "BitBtn1");
            EXPECT_TRUE(dialog->isVisible()) << bad;
            const QStringList texts = takeTexts();
            ASSERT_EQ(texts.size(), 1) << bad;
            EXPECT_TRUE(texts[0].startsWith(QString::fromUtf8("全勤奖金额“") + QString::fromUtf8(bad) + "”"))
                << texts[0].toStdString();
            EXPECT_EQ(find<QLineEdit>(dialog, "Edit1")->text(), "21");
            EXPECT_EQ(rows("select qqts,je,hcts from x_kqcs"), QStringList{"22|80|1"});
        }
        type(dialog, "Edit2", "90");
        click(dialog, "BitBtn1");
    });
    // Once 90 is typed, the dialog closes with mrYes and shows no message. The row becomes 21, 90
    // and the 1 stored earlier.
    EXPECT_EQ(TFormkqsz::run(nullptr), ModalResult::mrYes);
    EXPECT_EQ(takeTexts(), QStringList{});
    EXPECT_EQ(rows("select qqts,je,hcts from x_kqcs"), QStringList{"21|90|1"});
}

TEST_F(AttendanceTest, EntryTabShowsTheMonthAndSavesATypedRecordWithTheBonus)
{
    // Only the current month's record is listed, so the count is 1 and the bonus total 100; the
    // 2020 record is left out.
    record(ThisYear.toInt(), ThisMonth.toInt(), "E02", "李四", 26, 100, Today);
    record(2020, 1, "E01", "张三", 20, 0, "2020-01-31");
    auto *screen = openScreen();
    EXPECT_EQ(text(screen, "Edit3"), ThisYear);
    EXPECT_EQ(text(screen, "Edit4"), ThisMonth);
    EXPECT_EQ(text(screen, "Edit6"), Today);
    EXPECT_EQ(gridRows(screen, "DBGrid1").size(), 1);
    EXPECT_EQ(panel(screen, "StatusBar1", 1), "1");
    EXPECT_EQ(panel(screen, "StatusBar1", 3), "100");

    // The bonus follows the days as they are typed.
    typeRecord(screen, "E01", "张三", "24");
    // 24 days under 26/100/2 is within the tolerance: 100.
    EXPECT_EQ(text(screen, "Edit7"), "100");
    type(screen, "Edit5", ""); // still in the days, the clerk deletes them first
    type(screen, "Edit5", "23.5");
    EXPECT_EQ(text(screen, "Edit7"), "0");
    type(screen, "Edit5", "");
    // Empty days earn 0.
    EXPECT_EQ(text(screen, "Edit7"), "0");
    type(screen, "Edit5", "25");
    type(screen, "Edit8", "病假一天");
    // 25 days is 1 short, within the tolerance, so 100 is saved.
    click(screen, "BitBtn1");

    // Typed by hand without "选择": no department. The rule's days go into ycqts.
    EXPECT_EQ(rows("select nf,yf,ygbh,ygxm,bmmc,kqts,ycqts,je,czy,substr(rq,1,10),bzsm from x_kqjlb where ygbh='E01' "
                   "and nf=?",
                   {ThisYear.toInt()}),
              QStringList{ThisYear + "|" + QString::number(ThisMonth.toInt()) + "|E01|张三||25|26|100|op1|" + Today +
                          "|病假一天"});
    // "新增" ran: the record's edits are empty, year, month and date stay, the list shows both.
    for (const char *edit : {"Edit1", "Edit2", "Edit5", "Edit8"})
        EXPECT_EQ(text(screen, edit), "") << edit;
    EXPECT_EQ(text(screen, "Edit7"), "0");
    EXPECT_EQ(text(screen, "Edit3"), ThisYear);
    // Two records of 100 each now give a count of 2 and a total of 200.
    EXPECT_EQ(panel(screen, "StatusBar1", 1), "2");
    EXPECT_EQ(panel(screen, "StatusBar1", 3), "200");

    // A bonus typed over the computed one is stored as typed.
    typeRecord(screen, "E03", "张小三", "10");
    // 10 days would compute 0, but the typed 30 is kept.
    type(screen, "Edit7", "30");
    click(screen, "BitBtn1");
    EXPECT_EQ(scalar("select je from x_kqjlb where ygbh='E03'").toDouble(), 30);
}

TEST_F(AttendanceTest, EntryTabRefusesMissingFieldsDuplicatesAndBadTextWritingNothing)
{
    record(ThisYear.toInt(), ThisMonth.toInt(), "E02", "李四", 26, 100, Today);
    auto *screen = openScreen();
    struct Case
    {
        const char *what;
        std::function<void()> typing;
        QString message;
    };
    // Each case starts from a complete valid record and spoils one field. Its message must be the
    // only one shown, and the table must still hold only the fixture's record. A lone space counts
    // as filled, so it fails the number check and not the empty check. E02 already has a record
    // for this year and month.
    const Case cases[] = {
        {"no year", [&] { type(screen, "Edit3", ""); }, "年份不能为空！"},
        {"no month", [&] { type(screen, "Edit4", ""); }, "月份不能为空！"},
        {"no number", [&] { type(screen, "Edit1", ""); }, "员工编号不能为空！"},
        {"no name", [&] { type(screen, "Edit2", ""); }, "员工姓名不能为空！"},
        {"no days", [&] { type(screen, "Edit5", ""); }, "出勤天数为空！"},
        {"no date", [&] { type(screen, "Edit6", ""); }, "日期不能为空！"},
        {"blank is not empty but no number", [&] { type(screen, "Edit7", " "); },
         "全勤奖“ ”不是有效的数值，请重新输入！"},
        {"bonus nan", [&] { type(screen, "Edit7", "nan"); }, "全勤奖“nan”不是有效的数值，请重新输入！"},
        {"month 13", [&] { type(screen, "Edit4", "13"); }, "月份“13”不是有效的月份(1-12)，请重新输入！"},
        {"no date", [&] { type(screen, "Edit6", "2024-02-30"); }, "登记日期“2024-02-30”不是有效的日期，请重新输入！"},
        {"duplicate", [&] { type(screen, "Edit1", "E02"); }, "此员工在本年月记录已录入了！"},
    };
    for (const Case &c : cases) {
        // Year, month and date are typed again each time because an earlier case may have blanked
        // them.
        type(screen, "Edit3", ThisYear);
        type(screen, "Edit4", ThisMonth);
        type(screen, "Edit6", Today);
        typeRecord(screen, "E01", "张三", "26");
        c.typing();
        click(screen, "BitBtn1");
        EXPECT_EQ(takeTexts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(scalar("select count(*) from x_kqjlb").toInt(), 1) << c.what;
    }

    // The year, month and days edits take no letters; a lone point cannot be a number of days.
    type(screen, "Edit4", "1x2");
    // The letter is dropped as it is typed, leaving 12.
    EXPECT_EQ(text(screen, "Edit4"), "12");
    type(screen, "Edit5", ".");
    // The lone point is reported without any save click.
    EXPECT_EQ(takeTexts(), QStringList{"出勤天数“.”不是有效的数值，请重新输入！"});
}

TEST_F(AttendanceTest, EnterMovesThroughTheEntryEditsAndSelectCopiesThePickedEmployee)
{
    auto *screen = openScreen();
    // Clicks into the edit, presses Return, and returns the name of the edit that then has focus,
    // or an empty string if none has.
    const auto enterIn = [&](const char *edit) {
        QTest::mouseClick(find<QLineEdit>(screen, edit), Qt::LeftButton);
        QTest::keyClick(screen->focusWidget(), Qt::Key_Return);
        return screen->focusWidget() ? screen->focusWidget()->objectName() : QString();
    };
    // Return goes from the number to the name and on to the days. From the year it goes to the
    // month and then to the number.
    EXPECT_EQ(enterIn("Edit1"), "Edit2");
    EXPECT_EQ(enterIn("Edit2"), "Edit5");
    EXPECT_EQ(enterIn("Edit3"), "Edit4");
    EXPECT_EQ(enterIn("Edit4"), "Edit1");

    // One match is copied at once, with the department.
    type(screen, "Edit1", "ls");
    click(screen, "BitBtn6");
    EXPECT_EQ(text(screen, "Edit1"), "E02");
    EXPECT_EQ(text(screen, "Edit2"), "李四");
    EXPECT_EQ(text(screen, "Edit9"), "缝制车间");
    EXPECT_EQ(screen->focusWidget()->objectName(), "Edit5");
    type(screen, "Edit5", "26");
    click(screen, "BitBtn1");
    EXPECT_EQ(rows("select bmmc from x_kqjlb"), QStringList{"缝制车间"});

    // Several: the pick dialog; no match: the plain message.
    type(screen, "Edit1", "张");
    withNextModal([](QDialog *dialog) {
        auto *grid = dialog->findChild<ListGridView *>();
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        dialog->done(ModalResult::mrNo);
    });
    click(screen, "BitBtn6");
    EXPECT_EQ(text(screen, "Edit2"), "");
    type(screen, "Edit1", "X9");
    click(screen, "BitBtn6");
    // X9 matches no employee.
    EXPECT_EQ(takeTexts(), QStringList{"没有找到员工信息！"});
}

TEST_F(AttendanceTest, QueryTabFiltersByMonthNameDepartmentAndDates)
{
    // E02's record is for May but dated in June, so the date filters and the month differ for it.
    record(2024, 5, "E01", "张三", 26, 100, "2024-05-31", "裁剪车间");
    record(2024, 5, "E02", "李四", 20, 0, "2024-06-02", "缝制车间");
    record(2024, 6, "E03", "张小三", 26, 100, "2024-06-30", "缝制车间");
    record(2023, 5, "E01", "张三", 26, 100, "2023-05-31", "裁剪车间");
    auto *screen = openScreen();
    selectTab(screen, 1);
    EXPECT_EQ(text(screen, "Edit10"), ThisYear);
    // The department list holds the two departments of the fixture's employees.
    EXPECT_EQ(find<QComboBox>(screen, "ComboBox1")->count(), 2);

    struct Case
    {
        QString year, month, name, department, from, to;
        QStringList numbers;
        QString total;
    };
    // With a month given, from and to filter on the record date. From 2024-06-01 keeps only E02,
    // dated 2024-06-02. The name text E0 also matches employee numbers, and with 缝制车间 that gives
    // E02 and E03, total 0 + 100.
    const Case cases[] = {
        {"2024", "5", "", "", "", "", {"E01", "E02"}, "100"},
        {"2024", "5", "", "", "2024-06-01", "", {"E02"}, "0"},
        {"2024", "5", "", "", "", "2024-05-31", {"E01"}, "100"},
        {"2024", "5", "", "", Today, Today, {}, "0"},
        {"2024", "", "张", "", "2099-01-01", "2099-01-01", {"E01", "E03"}, "200"}, // no month: dates ignored
        {"2024", "", "E0", "缝制车间", "", "", {"E02", "E03"}, "100"},
        {"2023", "", "", "", "", "", {"E01"}, "100"},
    };
    for (const Case &c : cases) {
        type(screen, "Edit10", c.year);
        type(screen, "Edit11", c.month);
        type(screen, "Edit12", c.name);
        type(screen, "ComboBox1", c.department);
        type(screen, "Edit13", c.from);
        type(screen, "Edit14", c.to);
        click(screen, "BitBtn7");
        QStringList numbers;
        for (const QString &row : gridRows(screen, "DBGrid2"))
            numbers << row.section('|', 2, 2);
        EXPECT_EQ(numbers, c.numbers) << (c.year + "/" + c.month + " " + c.name + " " + c.from).toStdString();
        EXPECT_EQ(panel(screen, "StatusBar2", 1), QString::number(c.numbers.size()));
        EXPECT_EQ(panel(screen, "StatusBar2", 3), c.total);
    }
    type(screen, "Edit10", "");
    click(screen, "BitBtn7");
    // An empty year is refused before any query runs.
    EXPECT_EQ(takeTexts(), QStringList{"年份不能为空！"});
}

TEST_F(AttendanceTest, EditDialogChangesARecordInPlaceAndDeleteAsksFirst)
{
    record(2024, 5, "E01", "张三", 26, 100, "2024-05-31");
    record(2024, 6, "E01", "张三", 20, 0, "2024-06-30");
    auto *screen = openScreen();
    selectTab(screen, 1);
    type(screen, "Edit10", "2024");
    type(screen, "Edit11", "");
    click(screen, "BitBtn7");
    // With no month, both records are listed: 100 + 0.
    EXPECT_EQ(panel(screen, "StatusBar2", 3), "100");
    auto *grid = find<ListGridView>(screen, "DBGrid2");
    // Selects the second row, the June record.
    clickCell(grid, 1);

    // The dialog shows the stored bonus; changing the days recomputes it; the month may move onto a taken key.
    setRule(26, 150, 0);
    withNextModal([](QDialog *dialog) {
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit2")->text(), "6");
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit6")->text(), "20");
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit7")->text(), "0");
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit5")->text(), "2024-06-30");
        // Month 5 is the key the first record already has, and the edit is still allowed.
        type(dialog, "Edit2", "5");
        type(dialog, "Edit6", "26");
        // 26 days meets the new rule of 26 days with no tolerance: 150.
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit7")->text(), "150");
        click(dialog, "BitBtn1");
    });
    click(screen, "BitBtn15");
    EXPECT_EQ(takeTexts(), QStringList{"修改成功！"});
    EXPECT_EQ(rows("select yf,kqts,ycqts,je,czy from x_kqjlb order by iid"),
              QStringList({"5|26|26|100|old", "5|26|26|150|old"}));
    // The grid stays on the edited record, the one CurRecordId names.
    EXPECT_EQ(grid->dataset()->asInteger("iid"), dbhouse->CurRecordId);
    EXPECT_EQ(panel(screen, "StatusBar2", 1), "2");
    EXPECT_EQ(panel(screen, "StatusBar2", 3), "250"); // the count and total follow the edit

    // Deleting asks; No keeps the record.
    msg().answer(false);
    click(screen, "BitBtn10");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除此条记录吗？"});
    EXPECT_EQ(scalar("select count(*) from x_kqjlb").toInt(), 2);
    msg().answer(true);
    click(screen, "BitBtn10");
    takeTexts();
    // Answering Yes removes the selected record from the table and from the grid.
    EXPECT_EQ(scalar("select count(*) from x_kqjlb").toInt(), 1);
    EXPECT_EQ(gridRows(screen, "DBGrid2").size(), 1);
}

} // namespace
