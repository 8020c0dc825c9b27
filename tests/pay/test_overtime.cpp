/*
 * Exercises the overtime screen TFormjbgzlr and its gzjb table. The amount is worked out as hours
 * × rate while they are typed, and a typed amount overrides it. The tests also cover save checks,
 * the query with its count and total, and the edit dialog reached from a query row. Results are
 * read back from both the grids and the stored rows.
 */
#include "pay/tformjbgzlr.h"
#include "paytest.h"

namespace {

class OvertimeTest : public PayTest
{
protected:
    // hours and rate empty for none; an amount given is typed after them.
    void save(TFormjbgzlr *s, const QString &who, const QString &hours, const QString &rate,
              const QString &amount = QString(), const QString &date = QString())
    {
        type(s, "Edit1", who);
        enter(s, "Edit1");
        type(s, "Edit15", hours);
        type(s, "Edit16", rate);
        // The amount goes in after hours and rate, because typing those recomputes it and would
        // overwrite a given amount. Hours 3 and rate 10, then 35, stores 35.
        if (!amount.isNull())
            type(s, "Edit3", amount);
        // A fixed reason, so every stored row ends the same way.
        type(s, "Edit4", "赶货");
        if (!date.isNull())
            type(s, "Edit5", date);
        click(s, "spSkinButton1");
    }
};

TEST_F(OvertimeTest, AmountIsHoursTimesRateAndEveryColumnIsSaved)
{
    auto *s = openScreen<TFormjbgzlr>();
    auto *amount = find<QLineEdit>(s, "Edit3");
    type(s, "Edit15", "2.5");
    type(s, "Edit16", "20");
    // 2.5 × 20 = 50; then 2.5 × 0.35 = 0.875.
    EXPECT_EQ(amount->text(), "50");
    type(s, "Edit16", ""); // still in the rate, the clerk deletes it first
    type(s, "Edit16", "0.35");
    EXPECT_EQ(amount->text(), "0.875");
    type(s, "Edit15", ""); // one emptied: the amount stays
    EXPECT_EQ(amount->text(), "0.875");
    type(s, "Edit15", "-"); // the start of a negative number: the amount stays, no message
    EXPECT_EQ(amount->text(), "0.875");
    click(s, "bitini");

    save(s, "E02", "2.5", "20");
    save(s, "E01", "", "", "66");    // an amount typed alone is saved as typed, hours and rate 0
    save(s, "E03", "3", "10", "35"); // typed over the product: saved as typed
    const QString tail =
        "|赶货|" + todayStored() + "|" + thisYear() + "|" + QString::number(QDate::currentDate().month()) + "|否";
    EXPECT_EQ(rows("select ygbh,ygxm,pyzjh,bmmc,sl,dj,jbje,yy,rq,nf,yf,bz from gzjb order by iid"),
              QStringList({"E02|李四|ls|缝制车间|2.5|20|50" + tail, "E01|张三|zs|裁剪车间|0|0|66" + tail,
                           "E03|张小明|zxm|缝制车间|3|10|35" + tail}));
    const QString shown = "|赶货|" + today() + "|" + thisYear() + "|" + QString::number(QDate::currentDate().month());
    EXPECT_EQ(gridRows(s, "DBGrid1"),
              QStringList({"E02|李四|ls|缝制车间|2.5|20|50" + shown, "E01|张三|zs|裁剪车间|0|0|66" + shown,
                           "E03|张小明|zxm|缝制车间|3|10|35" + shown}));
    // A save clears the employee, amount, reason, hours and rate.
    for (const char *edit : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit15", "Edit16"})
        EXPECT_TRUE(find<QLineEdit>(s, edit)->text().isEmpty()) << edit;
}

TEST_F(OvertimeTest, SaveRefusals)
{
    // "." and "-" alone are refused at save, although the live amount only ignores them while they
    // are being typed.
    const QList<Refusal> cases{
        {"Edit1", "", "员工工号不能为空！"},
        {"Edit3", "", "金额不能为空！"},
        {"Edit5", "", "填单日期不能为空！"},
        {"Edit7", "", "月份不能为空！"},
        {"Edit15", ".", "加班时长“.”不是有效的数值，请重新输入！"},
        {"Edit16", "-", "单价“-”不是有效的数值，请重新输入！"},
        {"Edit7", "0", "所属月份“0”不是有效的月份(1-12)，请重新输入！"},
    };
    auto *s = openScreen<TFormjbgzlr>();
    expectRefusals(s,
                   {{"Edit1", "E01"},
                    {"Edit2", "张三"},
                    {"Edit15", "1"},
                    {"Edit16", "2"},
                    {"Edit3", "2"},
                    {"Edit5", "2026-03-01"},
                    {"Edit6", "2026"},
                    {"Edit7", "3"}},
                   cases, "spSkinButton1", "select count(*) from gzjb");
}

TEST_F(OvertimeTest, QueryByEmployeeAndDateThenEditGoesBackToTheClickedRow)
{
    auto *s = openScreen<TFormjbgzlr>();
    const QString d1 = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");
    const QString d2 = QDate::currentDate().addDays(-2).toString("yyyy-MM-dd");
    // Two rows from yesterday and one from the day before, with amounts 10, 20 and 30.
    save(s, "E02", "1", "10", QString(), d1);
    save(s, "E01", "2", "10", QString(), d1);
    save(s, "E01", "3", "10", QString(), d2);

    selectTab(s, 1);
    click(s, "spSkinButton4");
    QStringList keys;
    // Fields 0–1 are the row number and employee, and field 9 is the date. That is enough to show
    // E01's older row comes first though it was saved last.
    for (const QString &row : gridRows(s, "DBGrid2"))
        keys << row.section('|', 0, 1) + "|" + row.section('|', 9, 9);
    EXPECT_EQ(keys, QStringList({"1|E01|" + d2, "2|E01|" + d1, "3|E02|" + d1}));
    EXPECT_EQ(panel(s, "sb1", 1), "3");
    // 10 + 20 + 30 = 60.
    EXPECT_EQ(panel(s, "sb1", 3), "60");

    auto *grid = find<ListGridView>(s, "DBGrid2");
    clickCell(grid, 1);
    // Clicked row index 1 is E01's row from yesterday, 2 × 10 = 20.
    const int iid = dbhouse->qjbcx->asInteger("iid");
    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->objectName(), "Formxgjb");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit8")->text(), "2");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit9")->text(), "10");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "20");
        type(dlg, "Edit8", "");
        click(dlg, "spSkinButton5");
        EXPECT_EQ(takeTexts(), QStringList{"加班时长不能为空！"});
        type(dlg, "Edit8", "4.5");
        // The amount follows as soon as the hours change: 4.5 × 10 = 45. Rate 12 later makes 4.5 ×
        // 12 = 54.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "45");
        type(dlg, "Edit9", "");
        click(dlg, "spSkinButton5");
        EXPECT_EQ(takeTexts(), QStringList{"单价不能为空！"});
        type(dlg, "Edit9", "12");
        click(dlg, "spSkinButton5");
    });
    click(s, "spSkinButton7");
    EXPECT_EQ(takeTexts(), QStringList{"修改成功！"});
    EXPECT_EQ(rows("select ygbh,ygxm,pyzjh,sl,dj,jbje,bz from gzjb where iid=?", {iid}),
              QStringList{"E01|张三|zs|4.5|12|54|否"});
    // The other two rows keep 10 + 30 = 40.
    EXPECT_EQ(scalar("select sum(jbje) from gzjb where iid<>?", {iid}).toDouble(), 40);
    // recNo counts from 1, so 2 is grid row index 1.
    EXPECT_EQ(dbhouse->qjbcx->recNo(), 2); // back on the clicked row
    // 40 + 54 = 94.
    EXPECT_EQ(panel(s, "sb1", 3), "94");
}

// The edit dialog shows the stored amount, also one typed over hours × rate, and keeps it through a change of
// anything else; only a change of hours or rate makes the amount their product again.
TEST_F(OvertimeTest, TheEditDialogShowsAndKeepsTheStoredAmount)
{
    // The inserted amount 25 is not 2 × 10, so the dialog can be seen opening with the stored
    // value.
    run("insert into gzjb(ygbh,ygxm,pyzjh,bmmc,sl,dj,jbje,yy,rq,nf,yf,bz) "
        "values('E01','张三','zs','裁剪车间',2,10,25,'赶货','2026-03-02 00:00:00',2026,3,'否')");
    auto *s = openScreen<TFormjbgzlr>();
    selectTab(s, 1);
    // Emptying Edit10 drops that date bound, so the row dated 2026-03-02 is listed whatever today
    // is.
    type(s, "Edit10", "");
    click(s, "spSkinButton4");
    clickCell(find<ListGridView>(s, "DBGrid2"), 0);
    struct Change
    {
        const char *edit, *text;
        QString shown;  // the amount the dialog opens with
        QString stored; // sl|dj|jbje|yy after the save
    };
    const QList<Change> changes = {
        {"Edit4", "夜班赶货", "25", "2|10|25|夜班赶货"}, // the reason: the amount stays
        {"Edit8", "3", "25", "3|10|30|夜班赶货"},        // the hours: 3 × 10
    };
    // The changes run in sequence on the same row, so the second starts from the first's result.
    // The dialog is reopened with spSkinButton7 each time.
    for (const Change &c : changes) {
        withNextModal([&](QDialog *dlg) {
            EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), c.shown);
            type(dlg, c.edit, QString::fromUtf8(c.text));
            click(dlg, "spSkinButton5");
        });
        click(s, "spSkinButton7");
        EXPECT_EQ(takeTexts(), QStringList{"修改成功！"});
        EXPECT_EQ(rows("select sl,dj,jbje,yy from gzjb"), QStringList{c.stored});
    }
}

} // namespace
