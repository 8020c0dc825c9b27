/*
 * Drives the deduction screen TFormgzkk through its three tabs as a clerk would, checking both the
 * widgets and the gzkk rows behind them. The entry tab covers employee lookup by number, initials
 * or name prefix, field checks, the list of recent entries and deletion. The query tab covers
 * filters, the count and total in the status panels, deletion, and the edit dialog tied to a row's
 * iid. The summary tab sums one month per employee. Each test opens a fresh screen and relies on
 * employees E01 张三, E02 李四 and E03 张小明 being present with their departments.
 */
#include <QTabWidget>

#include "pay/tformgzkk.h"
#include "paytest.h"

namespace {

// Adds only the save helper; screens, data and widget access come from PayTest.
class DeductionsTest : public PayTest
{
protected:
    // One deduction as the clerk enters it: the employee looked up by what is typed, then amount and reason; the
    // date, year and month stay as the screen holds them unless given.
    void save(TFormgzkk *s, const QString &who, const QString &amount, const QString &reason,
              const QString &date = QString())
    {
        type(s, "Edit1", who);
        // Enter in the number runs the lookup that fills the name and department. Without it Edit2
        // stays empty and the save is refused.
        enter(s, "Edit1");
        type(s, "Edit3", amount);
        type(s, "Edit4", reason);
        // A null date keeps the screen's date. An empty but non-null string would be typed and
        // clear the field.
        if (!date.isNull()) {
            type(s, "Edit5", date);
            QTest::mouseClick(find<QLineEdit>(s, "Edit6"), Qt::LeftButton); // leaving the date sets year and month
        }
        // spSkinButton1 is the save; its checks are what the refusal test exercises.
        click(s, "spSkinButton1");
    }
};

TEST_F(DeductionsTest, EntryTabSavesEveryColumnAndListsTheLastEightDays)
{
    auto *s = openScreen<TFormgzkk>();
    // A new screen opens with today's date and the current year and month already filled in.
    EXPECT_EQ(find<QLineEdit>(s, "Edit5")->text(), today());
    EXPECT_EQ(find<QLineEdit>(s, "Edit6")->text(), thisYear());
    EXPECT_EQ(find<QLineEdit>(s, "Edit7")->text(), thisMonth());

    save(s, "E01", "50.5", "迟到");
    const QString old = QDate::currentDate().addDays(-20).toString("yyyy-MM-dd");
    save(s, "ls", "30", "", old); // by initials; an old form date
    const QDate oldDate = QDate::currentDate().addDays(-20);

    // Stored rows hold rq with a midnight time, the month without a leading zero and bz as 否.
    // pyzjh and bmmc are copied from the employee, so "ls" resolved to E02 李四 in 缝制车间.
    EXPECT_EQ(rows("select ygbh,ygxm,pyzjh,bmmc,kkje,yy,rq,nf,yf,bz from gzkk order by iid"),
              QStringList({"E01|张三|zs|裁剪车间|50.5|迟到|" + todayStored() + "|" + thisYear() + "|" +
                               QString::number(QDate::currentDate().month()) + "|否",
                           "E02|李四|ls|缝制车间|30||" + old + " 00:00:00|" + QString::number(oldDate.year()) + "|" +
                               QString::number(oldDate.month()) + "|否"}));
    // The old one is written but not listed.
    EXPECT_EQ(gridRows(s, "DBGrid1"), QStringList({"E01|张三|zs|裁剪车间|50.5|迟到|" + today() + "|" + thisYear() +
                                                   "|" + QString::number(QDate::currentDate().month())}));
    // A save clears the employee, amount and reason fields and Edit8, then puts the focus back on
    // the number for the next entry.
    for (const char *edit : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit8"})
        EXPECT_TRUE(find<QLineEdit>(s, edit)->text().isEmpty()) << edit;
    EXPECT_EQ(find<QLineEdit>(s, "Edit5")->text(), old); // the date stays for the next one
    EXPECT_TRUE(find<QLineEdit>(s, "Edit1")->hasFocus());

    // The yes answer is queued before the delete click. The question names the selected row's
    // employee, and only that listed row goes: the twenty-day-old row stays, so one row remains.
    msg().answer(true);
    click(s, "spSkinButton3");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除姓名为：张三的记录吗？"});
    EXPECT_EQ(scalar("select count(*) from gzkk").toInt(), 1);
    EXPECT_TRUE(gridRows(s, "DBGrid1").isEmpty());
    click(s, "spSkinButton3"); // an empty list: nothing, no question
}

TEST_F(DeductionsTest, SaveRefusesMissingAndBadValuesWithoutWriting)
{
    // Each case empties or spoils one field of the valid entry passed to expectRefusals, with the
    // count query as the check that nothing was written. 1e999 gives no finite number, 2026-02-30
    // is no real day, and years must lie in 1998-2050.
    const QList<Refusal> cases{
        {"Edit1", "", "员工工号不能为空！"},
        {"Edit2", "", "员工姓名不能为空！"},
        {"Edit3", "", "扣款金额不能为空！"},
        {"Edit5", "", "填单日期不能为空！"},
        {"Edit6", "", "年份不能为空！"},
        {"Edit7", "", "月份不能为空！"},
        {"Edit3", "1.2.3", "扣款金额“1.2.3”不是有效的数值，请重新输入！"},
        {"Edit3", "1e999", "扣款金额“1e999”不是有效的数值，请重新输入！"},
        {"Edit5", "2026-02-30", "填单日期“2026-02-30”不是有效的日期，请重新输入！"},
        {"Edit6", "20x6", "所属年份“20x6”不是有效的年份(1998-2050)，请重新输入！"},
        {"Edit7", "13", "所属月份“13”不是有效的月份(1-12)，请重新输入！"},
    };
    auto *s = openScreen<TFormgzkk>();
    expectRefusals(s,
                   {{"Edit1", "E01"},
                    {"Edit2", "张三"},
                    {"Edit3", "10"},
                    {"Edit5", "2026-03-01"},
                    {"Edit6", "2026"},
                    {"Edit7", "3"}},
                   cases, "spSkinButton1", "select count(*) from gzkk");
}

TEST_F(DeductionsTest, LeavingTheDateSetsYearAndMonthAndABadDateIsNamed)
{
    auto *s = openScreen<TFormgzkk>();
    type(s, "Edit5", "2025-12-31");
    QTest::mouseClick(find<QLineEdit>(s, "Edit6"), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>(s, "Edit6")->text(), "2025");
    EXPECT_EQ(find<QLineEdit>(s, "Edit7")->text(), "12");

    type(s, "Edit5", "2025-13-01");
    QTest::mouseClick(find<QLineEdit>(s, "Edit6"), Qt::LeftButton);
    // A bad date gives the message and leaves year and month at what the last good date set, 2025
    // and 12.
    EXPECT_EQ(takeTexts(), QStringList{"填单日期“2025-13-01”不是有效的日期，请重新输入！"});
    EXPECT_EQ(find<QLineEdit>(s, "Edit6")->text(), "2025");
    EXPECT_EQ(find<QLineEdit>(s, "Edit7")->text(), "12");
}

TEST_F(DeductionsTest, EmployeeLookupPicksCopiesOrSaysNothingFound)
{
    auto *s = openScreen<TFormgzkk>();
    type(s, "Edit1", "zz");
    enter(s, "Edit1");
    const auto shown = msg().takeShown();
    // Asserted first so that reading the first shown message is only done when exactly one
    // appeared.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "没有您需要查询的数据!");
    EXPECT_EQ(shown[0].title, "软件提示");
    EXPECT_TRUE(find<QLineEdit>(s, "Edit1")->hasFocus());

    // Two names start with 张: the pick dialog, and the second is chosen. Still in the number, the clerk deletes
    // what found nothing first.
    type(s, "Edit1", "");
    type(s, "Edit1", "张");
    // The handler is set up before the Enter that opens the modal pick list. Row 1 is the second
    // match, E03 张小明, and Button2 takes it.
    withNextModal([](QDialog *dlg) {
        clickCell(find<ListGridView>(dlg, "DBGrid1"), 1);
        click(dlg, "Button2");
    });
    enter(s, "Edit1");
    EXPECT_EQ(find<QLineEdit>(s, "Edit1")->text(), "E03");
    EXPECT_EQ(find<QLineEdit>(s, "Edit2")->text(), "张小明");
    // After a pick the focus lands on the name, not the amount; the amount is then typed straight
    // in.
    EXPECT_EQ(s->focusWidget(), find<QLineEdit>(s, "Edit2"));
    type(s, "Edit3", "5");
    click(s, "spSkinButton1");
    // The saved row carries the picked employee's department.
    EXPECT_EQ(rows("select ygbh,ygxm,bmmc from gzkk"), QStringList{"E03|张小明|缝制车间"});
}

TEST_F(DeductionsTest, QueryCountsAndTotalsThenDeletesAndEditsByIid)
{
    auto *s = openScreen<TFormgzkk>();
    // Four entries in mixed order; E03's reason is left empty.
    save(s, "E02", "12.5", "损坏");
    save(s, "E01", "20", "迟到");
    save(s, "E01", "0.1", "旷工");
    save(s, "E03", "0.2", "");

    selectTab(s, 1);
    EXPECT_FALSE(opensDialog([&] { click(s, "spSkinButton7"); })); // "修改" before a query: nothing
    // spSkinButton4 runs the query on tab 1.
    click(s, "spSkinButton4");
    const QString date = today() + "|" + thisYear() + "|" + QString::number(QDate::currentDate().month());
    // Rows are listed by employee number, not save order, and numbered from 1. 张三's two rows keep
    // their save order.
    EXPECT_EQ(gridRows(s, "DBGrid2"),
              QStringList({"1|E01|张三|zs|裁剪车间|20|迟到|" + date, "2|E01|张三|zs|裁剪车间|0.1|旷工|" + date,
                           "3|E02|李四|ls|缝制车间|12.5|损坏|" + date, "4|E03|张小明|zxm|缝制车间|0.2||" + date}));
    EXPECT_EQ(panel(s, "sb1", 1), "4");
    // Panel 1 holds the row count and panel 3 the amount total: 20 + 0.1 + 12.5 + 0.2 = 32.8.
    EXPECT_EQ(panel(s, "sb1", 3), "32.8");

    // Filters: a prefix of name or initials, a department, a date range.
    type(s, "Edit9", "z");
    type(s, "ComboBox1", "缝制车间");
    click(s, "spSkinButton4");
    // "z" matches 张三 (zs) and 张小明 (zxm) by initials, and the department leaves only 张小明's 0.2.
    EXPECT_EQ(panel(s, "sb1", 1), "1");
    EXPECT_EQ(panel(s, "sb1", 3), "0.2");
    type(s, "ComboBox1", "");
    // Edit10 acts as a lower date bound. Set to tomorrow it passes no row, so count and total drop
    // to 0.
    type(s, "Edit10", QDate::currentDate().addDays(1).toString("yyyy-MM-dd"));
    click(s, "spSkinButton4");
    EXPECT_EQ(panel(s, "sb1", 1), "0");
    EXPECT_EQ(panel(s, "sb1", 3), "0");
    EXPECT_FALSE(opensDialog([&] { click(s, "spSkinButton7"); })); // an empty result: nothing
    // Delete on an empty result asks nothing: the texts taken after the next delete hold only that
    // one's question.
    click(s, "spSkinButton6");

    type(s, "Edit9", "");
    type(s, "Edit10", today());
    click(s, "spSkinButton4");
    auto *grid = find<ListGridView>(s, "DBGrid2");
    // Row index 2 of E01, E01, E02, E03 is 李四's.
    clickCell(grid, 2);
    msg().answer(true);
    click(s, "spSkinButton6");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除员工姓名为：李四的记录吗？"});
    EXPECT_EQ(panel(s, "sb1", 1), "3");
    // Three rows remain: 32.8 − 12.5 = 20.3.
    EXPECT_EQ(panel(s, "sb1", 3), "20.3");

    // Edit the second of 张三's two rows: only that row changes, and it keeps its initials, department and mark.
    clickCell(grid, 1);
    // The iid is read from the query's current record, which the clicked cell moved to 张三's 0.1
    // row.
    const int iid = dbhouse->qkkcx->asInteger("iid");
    // The dialog opens filled from the clicked row. A bad month is refused inside it and it stays
    // open for the retry, and the valid save closes it.
    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->objectName(), "Formxgkk");
        EXPECT_EQ(dlg->windowTitle(), "修改扣款");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "E01");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "0.1");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit4")->text(), "旷工");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit5")->text(), today());
        type(dlg, "Edit7", "13");
        click(dlg, "spSkinButton5");
        EXPECT_EQ(takeTexts(), QStringList{"所属月份“13”不是有效的月份(1-12)，请重新输入！"});
        type(dlg, "Edit2", "张三丰");
        type(dlg, "Edit3", "88");
        type(dlg, "Edit5", "2026-01-15");
        type(dlg, "Edit6", "2026");
        type(dlg, "Edit7", "1");
        click(dlg, "spSkinButton5");
    });
    click(s, "spSkinButton7");
    EXPECT_EQ(takeTexts(), QStringList{"修改成功！"});
    // pyzjh stays zs although the name changed, so initials are not recomputed on edit.
    EXPECT_EQ(rows("select ygbh,ygxm,pyzjh,bmmc,kkje,yy,rq,nf,yf,bz from gzkk where iid=?", {iid}),
              QStringList{"E01|张三丰|zs|裁剪车间|88|旷工|2026-01-15 00:00:00|2026|1|否"});
    // The other E01 row is untouched.
    EXPECT_EQ(rows("select ygxm,kkje from gzkk where ygbh='E01' and iid<>?", {iid}), QStringList{"张三|20"});
    // The list shows the same filter again: the edited row has left the date range.
    EXPECT_EQ(panel(s, "sb1", 1), "2");
    // 20 + 0.2 = 20.2 once the edited 88 moves to 2026-01-15.
    EXPECT_EQ(panel(s, "sb1", 3), "20.2");
}

TEST_F(DeductionsTest, SummarySumsAMonthPerEmployeeWithAnExactName)
{
    auto *s = openScreen<TFormgzkk>();
    // Three March rows and one April row, all in 2026.
    save(s, "E01", "20", "", "2026-03-05");
    save(s, "E01", "5.5", "", "2026-03-20");
    save(s, "E02", "7", "", "2026-03-09");
    save(s, "E02", "100", "", "2026-04-01");

    selectTab(s, 2);
    // The summary tab opens on the current year and month.
    EXPECT_EQ(find<QLineEdit>(s, "Edit12")->text(), thisYear());
    EXPECT_EQ(find<QLineEdit>(s, "Edit13")->text(), thisMonth());
    type(s, "Edit12", "");
    click(s, "spSkinButton10");
    EXPECT_EQ(takeTexts(), QStringList{"年份不能为空！"});
    type(s, "Edit12", "2026");
    type(s, "Edit13", "");
    click(s, "spSkinButton10");
    EXPECT_EQ(takeTexts(), QStringList{"月份不能为空！"});

    // "03" is taken as month 3.
    type(s, "Edit13", "03");
    click(s, "spSkinButton10");
    // E01 gives 20 + 5.5 = 25.5, and E02 gives 7 alone because its April 100 is left out. Rows are
    // numbered from 1.
    EXPECT_EQ(gridRows(s, "DBGrid3"), QStringList({"1|2026|3|E01|张三|25.5", "2|2026|3|E02|李四|7"}));
    // The name filter is exact, not a prefix: 张 matches nobody, while 李四 brings back only that
    // sum.
    type(s, "Edit14", "张");
    click(s, "spSkinButton10");
    EXPECT_TRUE(gridRows(s, "DBGrid3").isEmpty());
    type(s, "Edit14", "李四");
    click(s, "spSkinButton10");
    EXPECT_EQ(gridRows(s, "DBGrid3"), QStringList{"1|2026|3|E02|李四|7"});
}

} // namespace
