/*
 * Drives the sales-pay screen TFormxsgz through its entry and query tabs. It checks the computed
 * splits, the rows saved to x_xsgzb, how the lists and status panels follow, validation messages,
 * employee lookup and deletes. typeMonth walks the Enter chain field by field to the save button.
 * saveRow seeds rows straight into the table, bypassing the screen's rules, and savedMonth reads
 * one month back. The tests use employees S01 张三, S02 李四 and S03 张三丰.
 */
#include <QAbstractItemView>

#include "monthpaytest.h"
#include "pay/tformxsgz.h"

namespace {

// Helpers shared by the sales-pay tests, on top of the month-pay fixture opened on TFormxsgz.
class SalesPayTest : public MonthPayTest<TFormxsgz>
{
protected:
    // Types one employee's month through the edits in the order Enter takes them, ending with Enter in the
    // total, which computes and moves on to "保存". `amounts`: base pay, sales with VAT, net profit, points,
    // bonus, overtime, deductions.
    void typeMonth(const QString &year, const QString &month, const QString &ygbh, const QStringList &amounts)
    {
        // Clicked first so that every call, including repeated ones in a loop, starts from the
        // same state before the year is typed.
        click("BitBtn2");
        type("Edit13", year);
        enter("Edit13");
        type("Edit14", month);
        enter("Edit14");
        type("Edit16", "2024-05-31");
        enter("Edit16");
        EXPECT_EQ(focused(), "Edit1");
        type("Edit1", ygbh);
        enter("Edit1");
        EXPECT_EQ(focused(), "Edit3") << "the lookup copied the employee";
        // typed[i] is the edit that receives amounts[i], and after[i] is where Enter must land
        // next. Edit15, Edit5, Edit8 and Edit12 hold computed values, so after sales with VAT the
        // focus lands on Edit15, and Edit6 is only reached by passing on with Enter.
        const char *typed[] = {"Edit3", "Edit4", "Edit6", "Edit7", "Edit9", "Edit10", "Edit11"};
        const char *after[] = {"Edit4", "Edit15", "Edit7", "Edit8", "Edit10", "Edit11", "Edit12"};
        for (int i = 0; i < 7; ++i) {
            for (int passed = 0; passed < 2 && focused() != typed[i]; ++passed) // Enter passes the computed edits
                enter(focused().c_str());
            // An ASSERT here returns from the helper rather than typing an amount into the wrong
            // edit when two Enters were not enough.
            ASSERT_EQ(focused(), typed[i]);
            type(typed[i], amounts[i]);
            enter(typed[i]);
            EXPECT_EQ(focused(), after[i]);
        }
        enter("Edit12");
        EXPECT_EQ(focused(), "BitBtn3");
    }

    // Writes a row directly, so the stored amounts need not agree with the screen's rules. Bonus,
    // overtime and deductions are always 0, and the registration date is fixed at 2024-05-20.
    void saveRow(int year, int month, const QString &ygbh, const QString &ygxm, double dxje, double hsxsje,
                 double bhsxsje, double sfje, double xsll, double tcds, double xstc, double zgzje)
    {
        run("insert into x_xsgzb(nf,yf,ygbh,ygxm,dxje,hsxsje,bhsxsje,sfje,xsll,tcds,xstc,jjje,jbje,kkje,zgzje,drq) "
            "values(?,?,?,?,?,?,?,?,?,?,?,0,0,0,?,'2024-05-20 00:00:00')",
            {year, month, ygbh, ygxm, dxje, hsxsje, bhsxsje, sfje, xsll, tcds, xstc, zgzje});
    }

    // Ordered by iid, so rows compare in the order they were written.
    QStringList savedMonth(int year, int month)
    {
        return rows("select ygbh,ygxm,dxje,hsxsje,bhsxsje,sfje,xsll,tcds,xstc,jjje,jbje,kkje,zgzje,drq from x_xsgzb "
                    "where nf=? and yf=? order by iid",
                    {year, month});
    }
};

struct SplitCase
{
    // Shown by SCOPED_TRACE when a case fails.
    const char *name;
    QStringList typed;    // base pay, sales with VAT, net profit, points, bonus, overtime, deductions
    QStringList computed; // sales without VAT, tax, commission, total
};

} // namespace

// The splits follow from the rules: sales without VAT = sales / 1.17 rounded to cents (the divisor as the
// extended value nearest 1.17), tax = sales - that, commission = profit x points rounded to cents (ties to even),
// total = base + commission + bonus + overtime - deductions.
TEST_F(SalesPayTest, ComputesEachSplitAndSavesWhatTheEditsShow)
{
    // The worked example traces as follows. 11700 / 1.17 = 10000, leaving 1700 of tax. The
    // commission is 3000 x 0.05 = 150. The total is 2000 + 150 + 100 + 50 - 30 = 2270. Tax is the
    // unrounded remainder, so it can carry more decimals or go negative: 0.01755 / 1.17 = 0.015
    // rounds to 0.02, leaving -0.00245. In the same way, 1170.585 - 1000.5 leaves 170.085.
    const QList<SplitCase> cases = {
        {"the worked example", {"2000", "11700", "3000", "0.05", "100", "50", "30"}, {"10000", "1700", "150", "2270"}},
        {"117 with VAT is 100 and 17 of tax", {"0", "117", "0", "0", "0", "0", "0"}, {"100", "17", "0", "0"}},
        {"100 with VAT is 85.47 and 14.53 of tax", {"0", "100", "0", "0", "0", "0", "0"}, {"85.47", "14.53", "0", "0"}},
        {"a commission in cents", {"1000", "0", "1234.5", "0.1", "0", "0", "0"}, {"0", "0", "123.45", "1123.45"}},
        {"a commission of 0.125 rounds down to the even cent",
         {"0", "0", "2.5", "0.05", "0", "0", "0"},
         {"0", "0", "0.12", "0.12"}},
        {"a commission of 0.375 rounds up to the even cent",
         {"0", "0", "7.5", "0.05", "0", "0", "0"},
         {"0", "0", "0.38", "0.38"}},
        {"0.01755 with VAT is 0.015 to the clerk, which rounds to the even cent",
         {"0", "0.01755", "0", "0", "0", "0", "0"},
         {"0.02", "-0.00245", "0", "0"}},
        {"half a cent above a whole amount stays",
         {"1500", "1170.585", "0", "0", "0.1", "0.2", "0"},
         {"1000.5", "170.085", "0", "1500.3"}},
        {"deductions above the pay give a negative total",
         {"1000", "0", "0", "0", "0", "0", "1200"},
         {"0", "0", "0", "-200"}},
    };
    openScreen();
    // Each case saves into its own month, 1 to 9, so savedMonth sees only that case's row.
    int month = 0;
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        ++month;
        typeMonth("2024", QString::number(month), "S01", c.typed);
        // The lookup filled in the name.
        EXPECT_EQ(text("Edit2"), "张三");
        // The four computed edits are joined into one string, so a failure shows all of them at
        // once.
        EXPECT_EQ(
            (QStringList{form->findChild<QLineEdit *>("Edit15")->text(), form->findChild<QLineEdit *>("Edit5")->text(),
                         form->findChild<QLineEdit *>("Edit8")->text(), form->findChild<QLineEdit *>("Edit12")->text()})
                .join(' ')
                .toStdString(),
            c.computed.join(' ').toStdString());

        click("BitBtn3");
        const QStringList &t = c.typed;
        const QStringList &k = c.computed;
        // Laid out in savedMonth's column order: the stored row holds exactly what the edits
        // showed, with the typed date stored at midnight.
        const QString saved = QStringList{"S01", "张三", t[0], t[1], k[0], k[1], t[2],
                                          t[3],  k[2],   t[4], t[5], t[6], k[3], "2024-05-31 00:00:00"}
                                  .join('|');
        EXPECT_EQ(lines(savedMonth(2024, month)), saved.toStdString());
        // The list stays on the month saved; "新增" puts the edits back on the current month.
        const QString listed = QStringList{"2024", QString::number(month),
                                           "S01",  "张三",
                                           t[0],   t[1],
                                           k[0],   k[1],
                                           t[2],   t[3],
                                           k[2],   t[4],
                                           t[5],   t[6],
                                           k[3],   "2024-05-31"}
                                   .join('|');
        EXPECT_EQ(lines(gridRows("DBGrid1")), listed.toStdString());
        // Shows the row count and the sum of totals for the listed month.
        EXPECT_EQ(panels("sb1"), "1|" + k[3].toStdString());
        EXPECT_EQ(text("Edit13"), thisYear());
        EXPECT_EQ(text("Edit14"), thisMonth());
        EXPECT_EQ(text("Edit1"), "");
        EXPECT_EQ(text("Edit12"), "");
        EXPECT_EQ(focused(), "Edit13");
    }
}

// A second save of the same employee and month overwrites the one row, name included, and the list stays on it.
TEST_F(SalesPayTest, SavingAnEmployeesMonthAgainUpdatesItsRow)
{
    // S02 is written first, so S01's row is second by iid and sits at index 1 in the list.
    saveRow(2024, 5, "S02", "李四", 1000, 0, 0, 0, 0, 0, 0, 1000);
    openScreen();
    typeMonth("2024", "5", "S01", {"2000", "11700", "3000", "0.05", "100", "50", "30"});
    click("BitBtn3");
    clickRow("DBGrid1", 1);
    EXPECT_EQ(text("Edit1"), "S01");
    type("Edit2", "张三改");
    type("Edit3", "2500");
    // Recomputes with the new base pay: 2500 + 150 + 100 + 50 - 30 = 2770.
    click("BitBtn6");
    EXPECT_EQ(text("Edit12"), "2770");
    click("BitBtn3");

    EXPECT_EQ(lines(savedMonth(2024, 5)),
              lines({"S02|李四|1000|0|0|0|0|0|0|0|0|0|1000|2024-05-20 00:00:00",
                     "S01|张三改|2500|11700|10000|1700|3000|0.05|150|100|50|30|2770|2024-05-31 00:00:00"}));
    EXPECT_EQ(dbhouse->qxsgzcx->recNo(), 2) << "the list is back on the updated row";
    // Two rows, summing 1000 + 2770 = 3770.
    EXPECT_EQ(panels("sb1"), "2|3770");
}

// A click shows the row as stored, also amounts that differ from what the screen would compute; the base pay
// alone does not recompute the total, the next computation does.
TEST_F(SalesPayTest, ARowClickShowsTheStoredRow)
{
    // S01's stored amounts break the rules on purpose: 117 with VAT but 99 without, and a total of
    // 12345. This shows that a click displays the row rather than recomputing it.
    saveRow(2024, 6, "S01", "张三", 1000, 117, 99, 18, 200, 0.1, 20, 12345);
    saveRow(2024, 6, "S02", "李四", 800, 0, 0, 0, 0, 0, 0, 800);
    openScreen();
    type("Edit13", "2024");
    type("Edit14", "6");
    // BitBtn13 reloads the list for the typed month only after a confirmation, which is scripted
    // to yes here.
    msg().answer(true);
    click("BitBtn13");
    EXPECT_EQ(lines(takeTexts()), lines({"您确定要刷新年份为:2024月份为:6工资吗"}));
    // 12345 + 800 = 13145.
    EXPECT_EQ(panels("sb1"), "2|13145");

    // Listed in the order of the edits array. Bonus, overtime and deductions show saveRow's zeros,
    // and the date is shown without its time.
    const QStringList stored = {"2024", "6",   "2024-05-20", "S01", "张三", "1000", "117", "99",
                                "18",   "200", "0.1",        "20",  "0",    "0",    "0",   "12345"};
    const char *edits[] = {"Edit13", "Edit14", "Edit16", "Edit1", "Edit2", "Edit3",  "Edit4",  "Edit15",
                           "Edit5",  "Edit6",  "Edit7",  "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};
    auto shown = [&] {
        QStringList texts;
        for (const char *edit : edits)
            texts << child(edit)->text();
        return texts.join('|').toStdString();
    };
    clickRow("DBGrid1", 0);
    EXPECT_EQ(shown(), stored.join('|').toStdString());
    // Clicking away and back checks that loading a row replaces every edit, not only on the first
    // load.
    clickRow("DBGrid1", 1);
    EXPECT_EQ(text("Edit1"), "S02");
    clickRow("DBGrid1", 0);
    EXPECT_EQ(shown(), stored.join('|').toStdString());
    EXPECT_EQ(dbhouse->CurRecordId, scalar("select iid from x_xsgzb where ygbh='S01'").toInt());

    // Changing the base pay alone leaves the stored total. Enter in the total then recomputes
    // everything: 117 / 1.17 = 100 replaces the stored 99, and 500 + 200 x 0.1 = 520.
    type("Edit3", "500");
    EXPECT_EQ(text("Edit12"), "12345");
    enter("Edit12");
    EXPECT_EQ(text("Edit12"), "520");
    EXPECT_EQ(text("Edit15"), "100");
}

// Bad text gets a message naming the field and writes nothing.
TEST_F(SalesPayTest, BadInputWritesNothing)
{
    struct Bad
    {
        const char *edit;
        const char *text;
        const char *message;
    };
    // An empty number or name is refused by name, and empty sales with VAT gets a hint. An empty
    // base pay is treated as an invalid number. 1e300 parses but exceeds the bound of 1000000000,
    // while nan counts as no number at all.
    const QList<Bad> cases = {
        {"Edit1", "", "员工编号不能为空！"},
        {"Edit2", "", "员工姓名不能为空！"},
        {"Edit4", "", "含税销售额不能为空,可以填0！"},
        {"Edit3", "abc", "底薪“abc”不是有效的数值，请重新输入！"},
        {"Edit3", "", "底薪“”不是有效的数值，请重新输入！"},
        {"Edit12", "1e300", "合计工资“1e300”超出范围：数值的绝对值不能超过 1000000000，请重新输入！"},
        {"Edit9", "nan", "奖金“nan”不是有效的数值，请重新输入！"},
        {"Edit14", "13", "工资月份“13”不是有效的月份(1-12)，请重新输入！"},
        {"Edit13", "20x4", "工资年份“20x4”不是有效的年份(1998-2050)，请重新输入！"},
        {"Edit16", "2024-02-30", "登记日期“2024-02-30”不是有效的日期，请重新输入！"},
    };
    openScreen();
    for (const Bad &c : cases) {
        SCOPED_TRACE(c.edit);
        // Each case starts from a complete valid entry, so the one retyped edit is the only fault.
        typeMonth("2024", "5", "S01", {"2000", "11700", "3000", "0.05", "100", "50", "30"});
        retype(c.edit, c.text);
        click("BitBtn3");
        EXPECT_EQ(lines(takeTexts()), c.message);
        // No earlier case saved anything, so the table must still be empty.
        EXPECT_EQ(scalar("select count(*) from x_xsgzb").toInt(), 0);
    }
}

// Enter in Edit1 and a click on BitBtn1 both look the employee up, by number, name or initials.
TEST_F(SalesPayTest, LooksEmployeesUpByNumberNameOrInitials)
{
    openScreen();
    // Two names start with 张: the pick dialog offers both.
    onNextModal([this](QWidget *dialog) {
        auto *list = dialog->findChild<QAbstractItemView *>("DBGrid1");
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            if (list->model()->index(r, 2).data().toString() == "张三丰")
                clickCell(list, r, 1);
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    type("Edit1", "张");
    enter("Edit1");
    EXPECT_EQ(text("Edit1"), "S03");
    EXPECT_EQ(text("Edit2"), "张三丰");
    EXPECT_EQ(focused(), "Edit3");

    // "ls" matches only 李四, so the lookup fills the edits without a dialog.
    type("Edit1", "ls");
    click("BitBtn1");
    EXPECT_EQ(text("Edit1"), "S02");
    EXPECT_EQ(text("Edit2"), "李四");

    // With no match, a message is shown and the focus stays in Edit1 for retyping.
    type("Edit1", "X9");
    enter("Edit1");
    EXPECT_EQ(lines(takeTexts()), lines({"没有找到员工信息！"}));
    EXPECT_EQ(focused(), "Edit1");
}

// The query filters by year, month and the start of number or name; a click in its grid loads the clicked row;
// a delete there shows the entry tab's month afterwards.
TEST_F(SalesPayTest, QueriesLoadsAndDeletesFromTheQueryTab)
{
    // Three rows in 2024, split over May and June, and one S01 row in 2023-06, so the year and
    // month filters each have something to exclude.
    saveRow(2024, 5, "S01", "张三", 1000, 0, 0, 0, 0, 0, 0, 1000);
    saveRow(2024, 5, "S02", "李四", 800, 0, 0, 0, 0, 0, 0, 800);
    saveRow(2024, 6, "S01", "张三", 1100, 117, 100, 17, 0, 0, 0, 1100);
    saveRow(2023, 6, "S01", "张三", 900, 0, 0, 0, 0, 0, 0, 900);
    openScreen();
    // The query tab opens on the current year and month with an empty employee filter.
    showTab(1);
    EXPECT_EQ(text("Edit17"), thisYear());
    EXPECT_EQ(text("Edit18"), thisMonth());
    EXPECT_EQ(text("Edit19"), "");

    type("Edit17", "2024");
    // An empty month filters on no month, so both 2024 rows of S01 are listed.
    type("Edit18", "");
    type("Edit19", "S01");
    click("BitBtn9");
    // The query grid places the total right after the base pay, unlike the entry grid.
    EXPECT_EQ(lines(gridRows("DBGrid2")), lines({"2024|5|S01|张三|1000|1000|0|0|0|0|0|0|0|0|0|2024-05-20",
                                                 "2024|6|S01|张三|1100|1100|117|100|17|0|0|0|0|0|0|2024-05-20"}));
    // 1000 + 1100 = 2100.
    EXPECT_EQ(panels("sb2"), "2|2100");
    type("Edit19", "李");
    // With the year also empty, the name prefix 李 finds only S02's row of 800.
    type("Edit17", "");
    click("BitBtn9");
    EXPECT_EQ(panels("sb2"), "1|800");

    type("Edit19", "");
    click("BitBtn9");
    // Every row: 1000 + 800 + 1100 + 900 = 3800.
    EXPECT_EQ(panels("sb2"), "4|3800");
    clickRow("DBGrid2", 2);
    EXPECT_EQ(text("Edit13"), "2024");
    EXPECT_EQ(text("Edit14"), "6");
    EXPECT_EQ(text("Edit3"), "1100");
    // Edit15 shows the stored 100 without VAT, not a recomputed value.
    EXPECT_EQ(text("Edit15"), "100");

    // The entry tab is on 2024-06 now; deleting the 2023 row leaves the query showing that month.
    msg().answer(false);
    // Refused, so nothing is deleted.
    click("BitBtn12");
    EXPECT_EQ(lines(takeTexts()), lines({"您确定要删除此条记录吗？"}));
    EXPECT_EQ(scalar("select count(*) from x_xsgzb").toInt(), 4);
    // Moving down by key selects the 2023 row without loading it into the entry tab, which stays
    // on 2024.
    keyDown("DBGrid2");
    EXPECT_EQ(text("Edit13"), "2024");
    msg().answer(true);
    click("BitBtn12");
    EXPECT_EQ(lines(takeTexts()), lines({"您确定要删除此条记录吗？"}));
    EXPECT_EQ(scalar("select count(*) from x_xsgzb where nf=2023").toInt(), 0);
    // After the delete, the query shows the entry tab's month, 2024-06, rather than its own
    // filters.
    EXPECT_EQ(lines(gridRows("DBGrid2")), lines({"2024|6|S01|张三|1100|1100|117|100|17|0|0|0|0|0|0|2024-05-20"}));
    EXPECT_EQ(panels("sb2"), "1|1100");
    // The entry list is on 2024-06 as well.
    EXPECT_EQ(gridRows("DBGrid1").size(), 1);
    EXPECT_EQ(panels("sb1"), "1|1100");
}

TEST_F(SalesPayTest, DeletesTheCurrentRowAfterAsking)
{
    saveRow(2024, 5, "S01", "张三", 1000, 0, 0, 0, 0, 0, 0, 1000);
    saveRow(2024, 5, "S02", "李四", 800, 0, 0, 0, 0, 0, 0, 800);
    openScreen();
    type("Edit13", "2024");
    type("Edit14", "5");
    msg().answer(true);
    // The refresh asks first; takeTexts discards that question so the delete's question can be
    // checked on its own.
    click("BitBtn13");
    takeTexts();
    clickRow("DBGrid1", 1);
    msg().answer(true);
    // BitBtn4 deletes the clicked S02 row after a confirmation.
    click("BitBtn4");
    EXPECT_EQ(lines(takeTexts()), lines({"您确定要删除此条记录吗？"}));
    EXPECT_EQ(lines(rows("select ygbh from x_xsgzb")), "S01");
    EXPECT_EQ(panels("sb1"), "1|1000");
}
