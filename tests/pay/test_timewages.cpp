/*
 * Covers the time-wage screen TFormjsgzcx. An employee lookup brings the name and hourly rate, and
 * the amount follows rate times hours. Saves write x_jsgzb rows with the department, keep remark
 * phrases in x_bzb, and remember the last remark in Global and in jjgz.ini. Further tests cover
 * refusals, editing a row by its iid through the Formxgjs dialog, the query tab's filters and
 * delete, and the one query dataset shared with the two month-pay screens. They also cover the
 * summary dialog by month or by date range. save is the one-record helper the others build on.
 */
#include <QFile>
#include <QRadioButton>
#include <algorithm>

#include "core/text/tglobal.h"
#include "pay/tformjsgzcx.h"
#include "pay/tformxsgz.h"
#include "pay/tformxzgzgl.h"
#include "paytest.h"

namespace {

class TimeWagesTest : public PayTest
{
protected:
    // One record: the employee looked up by "选择", the rate as the lookup brings it unless given, the hours.
    void save(TFormjsgzcx *s, const QString &who, const QString &hours, const QString &remark = QString(),
              const QString &rate = QString())
    {
        type(s, "Edit4", who);
        click(s, "BitBtn6");
        // A null rate keeps the rate the lookup brought, while an empty but non-null one clears
        // it.
        if (!rate.isNull())
            type(s, "Edit6", rate);
        type(s, "Edit7", hours);
        type(s, "ComboBox2", remark);
        click(s, "BitBtn2");
    }
    // Year and month as the table and grid show them; QString::number gives the month without a
    // leading zero.
    QString month() const { return thisYear() + "|" + QString::number(QDate::currentDate().month()); }
};

TEST_F(TimeWagesTest, LookupBringsTheRateAndSaveWritesEveryColumnAndTheRemarkOnce)
{
    auto *s = openScreen<TFormjsgzcx>();
    EXPECT_EQ(find<QLineEdit>(s, "Edit1")->text(), thisYear());
    EXPECT_EQ(find<QLineEdit>(s, "Edit2")->text(), thisMonth());
    EXPECT_EQ(find<QLineEdit>(s, "Edit3")->text(), today());

    type(s, "Edit4", "E01");
    click(s, "BitBtn6");
    EXPECT_EQ(find<QLineEdit>(s, "Edit5")->text(), "张三");
    EXPECT_EQ(find<QLineEdit>(s, "Edit6")->text(), "25");
    // The focus lands on the rate after the lookup, so the rate can be changed before the hours
    // are typed.
    EXPECT_EQ(s->focusWidget(), find<QLineEdit>(s, "Edit6"));
    type(s, "Edit7", "8");
    // 25 x 8 = 200.
    EXPECT_EQ(find<QLineEdit>(s, "Edit10")->text(), "200");
    type(s, "ComboBox2", "夜班");
    click(s, "BitBtn2");
    save(s, "ls", "7.5", "夜班"); // 18.5 x 7.5
    save(s, "E03", "", "", "");   // rate and hours empty: all 0, and no remark
    type(s, "Edit4", "E03");
    click(s, "BitBtn6");
    type(s, "Edit6", "");
    type(s, "Edit10", "90"); // an amount typed with the rate empty is saved as typed
    click(s, "BitBtn2");

    EXPECT_EQ(rows("select nf,yf,ygbh,ygxm,xss,jsdj,jsje,drq,bmmc,bzsm from x_jsgzb order by iid"),
              QStringList({month() + "|E01|张三|8|25|200|" + todayStored() + "|裁剪车间|夜班",
                           month() + "|E02|李四|7.5|18.5|138.75|" + todayStored() + "|缝制车间|夜班",
                           month() + "|E03|张小明|0|0|0|" + todayStored() + "|缝制车间|",
                           month() + "|E03|张小明|0|0|90|" + todayStored() + "|缝制车间|"}));
    // 夜班 was saved twice but is stored once as a phrase.
    EXPECT_EQ(rows("select bzsm from x_bzb"), QStringList{"夜班"});
    EXPECT_EQ(Global->strjbzsm, ""); // the last save had no remark
    EXPECT_EQ(gridRows(s, "DBGrid1"),
              QStringList({"1|" + month() + "|E01|张三|裁剪车间|25|8|200|" + today() + "|夜班",
                           "2|" + month() + "|E02|李四|缝制车间|18.5|7.5|138.75|" + today() + "|夜班",
                           "3|" + month() + "|E03|张小明|缝制车间|0|0|0|" + today() + "|",
                           "4|" + month() + "|E03|张小明|缝制车间|0|0|90|" + today() + "|"}));
    EXPECT_EQ(panel(s, "sb1", 1), "4");
    // 200 + 138.75 + 0 + 90 = 428.75.
    EXPECT_EQ(panel(s, "sb1", 3), "428.75");
    // Each save clears the employee, rate, hours and amount for the next record.
    for (const char *edit : {"Edit4", "Edit5", "Edit6", "Edit7", "Edit10"})
        EXPECT_TRUE(find<QLineEdit>(s, edit)->text().isEmpty()) << edit;

    // The remark offered next is the last one saved, in the settings file as well.
    save(s, "E01", "1", "白班");
    EXPECT_EQ(find<QComboBox>(s, "ComboBox2")->currentText(), "白班");
    // Rereading the file from the test directory shows the remark was written to disk, not only
    // held in Global.
    TGlobal reread(m_dir->path() + "/jjgz.ini");
    EXPECT_EQ(reread.strjbzsm, "白班");
    EXPECT_EQ(rows("select bzsm from x_bzb order by bzsm"), QStringList({"夜班", "白班"}));

    // "删除备注" drops the phrase from the list only.
    type(s, "ComboBox2", "夜班");
    click(s, "BitBtn13");
    EXPECT_EQ(rows("select bzsm from x_bzb"), QStringList{"白班"});
    EXPECT_EQ(scalar("select count(*) from x_jsgzb where bzsm='夜班'").toInt(), 2);
    // After the phrase is deleted, the remark combo is left empty.
    EXPECT_EQ(find<QComboBox>(s, "ComboBox2")->currentText(), "");
}

TEST_F(TimeWagesTest, RefusalsNameTheFieldAndWriteNothing)
{
    auto *s = openScreen<TFormjsgzcx>();
    // An unknown employee gets a message from the lookup before any save is tried.
    type(s, "Edit4", "nobody");
    click(s, "BitBtn6");
    EXPECT_EQ(takeTexts(), QStringList{"没有找到员工信息！"});

    // 1e300x fails as text that is not a number, unlike a well-formed number that is only out of
    // range.
    const QList<Refusal> cases{
        {"Edit4", "", "员工编号不能为空！"},
        {"Edit5", "", "员工姓名不能为空！"},
        {"Edit1", "abc", "工资年份“abc”不是有效的年份(1998-2050)，请重新输入！"},
        {"Edit2", "13", "工资月份“13”不是有效的月份(1-12)，请重新输入！"},
        {"Edit3", "2026-1-32", "登记日期“2026-1-32”不是有效的日期，请重新输入！"},
        {"Edit6", "nan", "计时单价“nan”不是有效的数值，请重新输入！"},
        {"Edit7", "八", "工作小时数“八”不是有效的数值，请重新输入！"},
        {"Edit10", "1e300x", "计时金额“1e300x”不是有效的数值，请重新输入！"},
    };
    type(s, "ComboBox2", "新备注");
    // These are valid values for every edit, with a new remark typed. The callback asserts that no
    // phrase was stored and that the remembered remark stayed empty.
    expectRefusals(s,
                   {{"Edit1", "2026"},
                    {"Edit2", "3"},
                    {"Edit3", "2026-03-02"},
                    {"Edit4", "E01"},
                    {"Edit5", "张三"},
                    {"Edit6", "10"},
                    {"Edit7", "2"}},
                   cases, "BitBtn2", "select count(*) from x_jsgzb", [&] {
                       EXPECT_EQ(scalar("select count(*) from x_bzb").toInt(), 0);
                       EXPECT_EQ(Global->strjbzsm, "");
                   });
}

TEST_F(TimeWagesTest, EditWritesTheClickedRowByIidAndDeleteAsks)
{
    auto *s = openScreen<TFormjsgzcx>();
    EXPECT_FALSE(opensDialog([&] { click(s, "BitBtn14"); })); // an empty list: nothing
    save(s, "E01", "8", "夜班");
    save(s, "E01", "2", "夜班");
    // Three rows: E01 at 200 and 50, and E02 at 4 x 18.5 = 74.
    save(s, "E02", "4");

    auto *grid = find<ListGridView>(s, "DBGrid1");
    clickCell(grid, 1);
    // The iid of the clicked second row is taken before the edit, so the rows can be checked by id
    // afterwards.
    const int iid = dbhouse->qjscx->asInteger("iid");
    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->objectName(), "Formxgjs");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit4")->text(), "E01");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit6")->text(), "25");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit7")->text(), "2");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit10")->text(), "50");
        type(dlg, "Edit7", "3.5");
        // 3.5 x 25 = 87.5.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit10")->text(), "87.5");
        type(dlg, "Edit3", "2026-02-30");
        click(dlg, "BitBtn1"); // refused: the dialog stays open with what was typed
        EXPECT_EQ(takeTexts(), QStringList{"登记日期“2026-02-30”不是有效的日期，请重新输入！"});
        EXPECT_TRUE(dlg->isVisible());
        type(dlg, "Edit3", "2026-03-31");
        // Moves the record to month 3.
        type(dlg, "Edit2", "3");
        type(dlg, "ComboBox2", "返工");
        click(dlg, "BitBtn1");
    });
    // BitBtn14 opens the edit dialog on the clicked row.
    click(s, "BitBtn14");
    EXPECT_EQ(rows("select nf,yf,ygbh,ygxm,xss,jsdj,jsje,drq,bmmc,bzsm from x_jsgzb where iid=?", {iid}),
              QStringList{thisYear() + "|3|E01|张三|3.5|25|87.5|2026-03-31 00:00:00|裁剪车间|返工"});
    // The other E01 row keeps its 8 hours and 200.
    EXPECT_EQ(rows("select xss,jsje from x_jsgzb where ygbh='E01' and iid<>?", {iid}), QStringList{"8|200"});
    EXPECT_EQ(rows("select bzsm from x_bzb"), QStringList{"夜班"}); // the edit keeps the phrase list
    // Unless this is March, the edited row leaves the listed month, leaving 200 + 74 = 274.
    if (QDate::currentDate().month() != 3) {
        EXPECT_EQ(panel(s, "sb1", 1), "2"); // the edited row has left this month
        EXPECT_EQ(panel(s, "sb1", 3), "274");
    }

    withNextModal([](QDialog *dlg) { click(dlg, "BitBtn2"); }); // "取消" writes nothing
    clickCell(grid, 0);
    click(s, "BitBtn14");
    // 200 + 87.5 + 74 = 361.5, unchanged by the cancelled dialog.
    EXPECT_EQ(scalar("select sum(jsje) from x_jsgzb").toDouble(), 361.5);

    clickCell(grid, 0);
    msg().answer(false);
    click(s, "BitBtn3");
    msg().answer(true);
    click(s, "BitBtn3");
    EXPECT_EQ(takeTexts(), QStringList({"您确定要删除此条记录吗？", "您确定要删除此条记录吗？"}));
    // The first delete was refused and the second accepted, so three rows become two.
    EXPECT_EQ(scalar("select count(*) from x_jsgzb").toInt(), 2);
}

TEST_F(TimeWagesTest, QueryTabFiltersAndItsDeleteShowsTheEntryMonthAgain)
{
    auto *s = openScreen<TFormjsgzcx>();
    save(s, "E01", "8");
    // E03's hour at its rate of 20 gives 20.
    save(s, "E03", "1");
    type(s, "Edit2", "1");
    // The save goes into January, and the month edit is then set back to the current month.
    save(s, "E02", "2"); // January; the entry list stays on it
    type(s, "Edit2", thisMonth());

    selectTab(s, 1);
    EXPECT_EQ(find<QLineEdit>(s, "Edit17")->text(), thisYear());
    EXPECT_EQ(find<QLineEdit>(s, "Edit18")->text(), thisMonth());
    // An empty month admits every month. 张 matches 张三 and 张小明, giving 200 + 20 = 220.
    type(s, "Edit18", "");
    type(s, "Edit19", "张");
    click(s, "BitBtn9");
    EXPECT_EQ(gridRows(s, "DBGrid2"), QStringList({"1|" + month() + "|E01|张三|25|8|200|" + today() + "|",
                                                   "2|" + month() + "|E03|张小明|20|1|20|" + today() + "|"}));
    EXPECT_EQ(panel(s, "sb2", 1), "2");
    EXPECT_EQ(panel(s, "sb2", 3), "220");
    type(s, "Edit19", "E0");
    // The number prefix E0 with month 1 leaves only E02's January row: 2 x 18.5 = 37.
    type(s, "Edit18", "1");
    click(s, "BitBtn9");
    EXPECT_EQ(panel(s, "sb2", 1), "1");
    EXPECT_EQ(panel(s, "sb2", 3), "37");

    clickCell(find<ListGridView>(s, "DBGrid2"), 0);
    msg().answer(true);
    click(s, "BitBtn8");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除此条记录吗？"});
    EXPECT_EQ(scalar("select count(*) from x_jsgzb where ygbh='E02'").toInt(), 0);
    // Both lists now show the entry tab's month.
    EXPECT_EQ(panel(s, "sb2", 1), "2");
    EXPECT_EQ(panel(s, "sb2", 3), "220");
    EXPECT_EQ(panel(s, "sb1", 1), "2");
    EXPECT_EQ(gridRows(s, "DBGrid1").size(), 2);
}

// The time-wage screen and the two month-pay screens list their queries in one dataset; each query lists its own
// columns whichever ran before it.
TEST_F(TimeWagesTest, TheQueryTabsOfTimeSalesAndAdministrativePayListInAnyOrder)
{
    const int year = QDate::currentDate().year(), month = QDate::currentDate().month();
    run("insert into x_jsgzb(nf,yf,ygbh,ygxm,xss,jsdj,jsje) values(?,?,'E01','张三',8,25,200)", {year, month});
    run("insert into x_xsgzb(nf,yf,ygbh,ygxm,dxje,zgzje) values(?,?,'E02','李四',3000,3100)", {year, month});
    run("insert into x_xzgzb(nf,yf,ygbh,ygxm,dxje,zgzje) values(?,?,'E03','张小明',2500,2600)", {year, month});
    QList<QWidget *> screens = {openScreen<TFormjsgzcx>(), openScreen<TFormxsgz>(), openScreen<TFormxzgzgl>()};
    const QHash<QWidget *, QString> total = {{screens[0], "200"}, {screens[1], "3100"}, {screens[2], "2600"}};
    for (QWidget *screen : screens)
        selectTab(screen, 1);
    // Sorted by pointer so that next_permutation visits all six orders of the three screens.
    std::sort(screens.begin(), screens.end());
    do {
        for (QWidget *screen : screens) {
            click(screen, "BitBtn9");
            // No screen shows a message while querying.
            EXPECT_EQ(takeTexts(), QStringList()) << screen->objectName().toStdString();
            EXPECT_EQ(gridRows(screen, "DBGrid2").size(), 1) << screen->objectName().toStdString();
            EXPECT_EQ(panel(screen, "sb2", 3), total[screen]) << screen->objectName().toStdString();
        }
    } while (std::next_permutation(screens.begin(), screens.end()));
}

TEST_F(TimeWagesTest, SummaryByMonthOrByDateRange)
{
    // E01's 8-hour row belongs to March but was registered on 2026-04-02. A range by date
    // therefore picks it up, while the month summary counts it under March.
    run("insert into x_jsgzb(nf,yf,ygbh,ygxm,xss,jsdj,jsje,drq) values"
        "(2026,3,'E01','张三',8,25,200,'2026-04-02 00:00:00'),(2026,3,'E01','张三',2,25,50,'2026-03-10 00:00:00'),"
        "(2026,3,'E02','李四',4,18.5,74,'2026-03-11 00:00:00'),(2026,4,'E02','李四',1,18.5,18.5,'2026-04-03 "
        "00:00:00')");
    auto *s = openScreen<TFormjsgzcx>();
    selectTab(s, 1);
    withNextModal([&](QDialog *dlg) {
        // Gives the dialog time to finish showing before its buttons are checked.
        QTest::qWait(20);
        EXPECT_TRUE(find<QPushButton>(dlg, "BitBtn1")->isVisible()); // the date buttons show at the opening
        EXPECT_TRUE(find<QPushButton>(dlg, "BitBtn3")->isVisible());
        type(dlg, "SpinEdit1", "2026");
        type(dlg, "SpinEdit2", "3");
        click(dlg, "spSkinButton2");
        // Rows are grouped per employee: E01 has 8 + 2 = 10 hours and 250, E02 has 4 hours and 74,
        // 324 in all.
        EXPECT_EQ(gridRows(dlg, "DBGrid1"), QStringList({"2026|3|E01|张三|10|250", "2026|3|E02|李四|4|74"}));
        EXPECT_EQ(panel(dlg, "sb2", 1), "2");
        EXPECT_EQ(panel(dlg, "sb2", 3), "324");

        // Choosing rb2 switches to the date range and hides the month grid.
        clickOption(find<QRadioButton>(dlg, "rb2"));
        EXPECT_FALSE(find<ListGridView>(dlg, "DBGrid1")->isVisible());
        type(dlg, "Edit1", "2026-04-01");
        type(dlg, "Edit2", "2026-04-30");
        click(dlg, "spSkinButton2");
        // April's range holds E01's row registered 04-02 and E02's April row: 200 + 18.5 = 218.5.
        EXPECT_EQ(gridRows(dlg, "DBGrid2"), QStringList({"E01|张三|8|200", "E02|李四|1|18.5"}));
        EXPECT_EQ(panel(dlg, "sb2", 3), "218.5");
        click(dlg, "spSkinButton4");
    });
    click(s, "BitBtn12");
    // After the dialog closes, its summary dataset is no longer open.
    EXPECT_FALSE(dbhouse->qjstj->isOpen());
}

} // namespace
