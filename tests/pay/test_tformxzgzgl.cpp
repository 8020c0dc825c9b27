/*
 * Exercises the administrative-pay screen TFormxzgzgl. It covers the total computed from base pay,
 * bonus, overtime and deductions, and saves that insert or overwrite one row per employee and
 * month in x_xzgzb. It also covers validation, copying a month through the TFormplgz dialog,
 * whole-month and single-row deletes, and the query tab. pay seeds rows dated 2024-04-30 and month
 * reads one month back by employee number. copyMonth scripts the copy dialog and records in
 * copyDialogKept whether a refusal left it open.
 */
#include <QComboBox>

#include "core/widgets/dateedit.h"
#include "monthpaytest.h"
#include "pay/tformplgz.h"
#include "pay/tformxzgzgl.h"

namespace {

class AdminPayTest : public MonthPayTest<TFormxzgzgl>
{
protected:
    void pay(int year, int month, const QString &ygbh, const QString &ygxm, double dxje, double jjje, double jbje,
             double kkje, double zgzje)
    {
        run("insert into x_xzgzb(nf,yf,ygbh,ygxm,dxje,jjje,jbje,kkje,zgzje,drq) "
            "values(?,?,?,?,?,?,?,?,?,'2024-04-30 00:00:00')",
            {year, month, ygbh, ygxm, dxje, jjje, jbje, kkje, zgzje});
    }

    QStringList month(int year, int month)
    {
        return rows("select ygbh,ygxm,dxje,jjje,jbje,kkje,zgzje,drq from x_xzgzb where nf=? and yf=? order by ygbh",
                    {year, month});
    }

    // Opens the copy dialog, fills it and closes it with `button` ("BitBtn1" 确定, "BitBtn2" 返回).
    void copyMonth(const QString &from, const QString &fromMonth, const QString &to, const QString &toMonth,
                   const QString &date, const char *button = "BitBtn1")
    {
        // Registered before BitBtn13 opens the dialog modally. It fills the source and target year
        // and month and the date, then presses the chosen button.
        onNextModal([=, this](QWidget *dialog) {
            const auto field = [dialog](const char *name) { return dialog->findChild<QWidget *>(name); };
            replaceText(field("cbsnf"), from);
            replaceText(field("cbsyf"), fromMonth);
            replaceText(field("cbnf"), to);
            replaceText(field("cbyf"), toMonth);
            replaceText(field("Edit1"), date);
            clickOn(field(button));
            // A value "确定" refuses keeps the dialog open with what was typed; the clerk then leaves it.
            copyDialogKept = dialog->isVisible();
            if (copyDialogKept) {
                EXPECT_EQ(dialog->findChild<QComboBox *>("cbyf")->currentText(), toMonth);
                EXPECT_EQ(dialog->findChild<QLineEdit *>("Edit1")->text(), date);
                clickOn(field("BitBtn2"));
            }
        });
        click("BitBtn13");
        activate();
    }

    // Written each time the copyMonth handler runs; the refusal cases compare it after each copy.
    bool copyDialogKept = false;

    // Three months: April with two employees, May with another two (S03 has no April pay), June empty.
    void twoMonths()
    {
        // April and May share only S02, so a copy from April into May must also drop S03.
        pay(2024, 4, "S01", "张三", 3000, 500, 200, 100, 3600);
        pay(2024, 4, "S02", "李四", 2800, 0, 0, 0, 2800);
        pay(2024, 5, "S02", "李四", 2900, 0, 0, 0, 2900);
        pay(2024, 5, "S03", "张三丰", 3100, 100, 0, 0, 3200);
    }
};

} // namespace

// The total follows every change of the four amounts; a typed total is saved as typed; "新增" leaves zeros.
TEST_F(AdminPayTest, ComputesTheTotalAndSavesAsInsertOrUpdate)
{
    openScreen();
    // A new entry starts every amount at 0 and the employee number empty.
    for (const char *amount : {"Edit6", "Edit7", "Edit10", "Edit8", "Edit9"})
        EXPECT_EQ(text(amount), "0") << amount;
    EXPECT_EQ(text("Edit4"), "");
    EXPECT_EQ(text("Edit1"), thisYear());
    EXPECT_EQ(text("Edit2"), thisMonth());

    type("Edit1", "2024");
    enter("Edit1");
    type("Edit2", "5");
    enter("Edit2");
    type("Edit3", "2024-05-31");
    enter("Edit3");
    EXPECT_EQ(focused(), "Edit4");
    type("Edit4", "S01");
    enter("Edit4");
    EXPECT_EQ(text("Edit5"), "张三");
    EXPECT_EQ(focused(), "Edit5");
    enter("Edit5");
    // Enter goes from overtime, Edit10, to deductions, Edit8. The total is 3000 + 500 + 200 - 100
    // = 3600.
    const char *amounts[] = {"Edit6", "Edit7", "Edit10", "Edit8"};
    const char *values[] = {"3000", "500", "200", "100"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(focused(), amounts[i]);
        type(amounts[i], values[i]);
        enter(amounts[i]);
    }
    EXPECT_EQ(text("Edit9"), "3600");
    EXPECT_EQ(focused(), "Edit9");
    type("Edit9", "3650"); // typed by hand: saved as typed
    click("BitBtn2");
    EXPECT_EQ(lines(month(2024, 5)), "S01|张三|3000|500|200|100|3650|2024-05-31 00:00:00");
    EXPECT_EQ(lines(gridRows("DBGrid1")), "2024|5|S01|张三|3000|500|200|100|3650|2024-05-31");
    EXPECT_EQ(panels("sb1"), "1|3650");
    // After a save, the screen returns to a new entry on the current month with zero amounts.
    EXPECT_EQ(text("Edit1"), thisYear());
    EXPECT_EQ(text("Edit9"), "0");

    // The same employee and month again: the row is overwritten, name included.
    clickRow("DBGrid1", 0);
    EXPECT_EQ(text("Edit9"), "3650");
    type("Edit5", "张三改");
    // An emptied amount shows 0, and the total is recomputed to 3000 + 0 + 200 - 100 = 3100,
    // replacing the hand-typed 3650.
    type("Edit7", "");
    EXPECT_EQ(text("Edit7"), "0");
    EXPECT_EQ(text("Edit9"), "3100");
    enter("Edit9");
    EXPECT_EQ(focused(), "BitBtn2");
    click("BitBtn2");
    EXPECT_EQ(lines(month(2024, 5)), "S01|张三改|3000|0|200|100|3100|2024-05-31 00:00:00");
    EXPECT_EQ(panels("sb1"), "1|3100");
}

TEST_F(AdminPayTest, BadInputWritesNothing)
{
    struct Bad
    {
        const char *edit;
        const char *text;
        const char *message;
    };
    const QList<Bad> cases = {
        {"Edit4", "", "员工编号不能为空！"},
        {"Edit5", "", "员工姓名不能为空！"},
        {"Edit6", "3千", "底薪“3千”不是有效的数值，请重新输入！"},
        {"Edit9", "-1e12", "总工资“-1e12”超出范围：数值的绝对值不能超过 1000000000，请重新输入！"},
        {"Edit2", "0", "工资月份“0”不是有效的月份(1-12)，请重新输入！"},
        {"Edit3", "昨天", "登记日期“昨天”不是有效的日期，请重新输入！"},
    };
    openScreen();
    for (const Bad &c : cases) {
        SCOPED_TRACE(c.edit);
        // Each case starts a new entry with valid values for S02; BitBtn6 fills in the name before
        // the one bad value is typed.
        click("BitBtn1");
        type("Edit1", "2024");
        type("Edit2", "5");
        type("Edit4", "S02");
        click("BitBtn6");
        type("Edit6", "2800");
        // The texts hold Chinese characters, so they are read as UTF-8.
        retype(c.edit, QString::fromUtf8(c.text));
        click("BitBtn2");
        EXPECT_EQ(lines(takeTexts()), c.message);
        // Every refusal leaves the table empty.
        EXPECT_EQ(scalar("select count(*) from x_xzgzb").toInt(), 0);
    }
}

// The copy replaces the target month by the source month's rows, dated with the copy date; the source stays.
TEST_F(AdminPayTest, CopiesAMonthIntoAnother)
{
    twoMonths();
    openScreen();
    // June has no rows, so the copy runs without a question.
    copyMonth("2024", "4", "2024", "6", "2024-06-01");
    EXPECT_EQ(lines(takeTexts()), "复制成功！");
    EXPECT_EQ(lines(month(2024, 6)), lines({"S01|张三|3000|500|200|100|3600|2024-06-01 00:00:00",
                                            "S02|李四|2800|0|0|0|2800|2024-06-01 00:00:00"}));
    // The screen moves to the target month and lists the copied rows.
    EXPECT_EQ(text("Edit1"), "2024");
    EXPECT_EQ(text("Edit2"), "6");
    EXPECT_EQ(lines(gridRows("DBGrid1")), lines({"2024|6|S01|张三|3000|500|200|100|3600|2024-06-01",
                                                 "2024|6|S02|李四|2800|0|0|0|2800|2024-06-01"}));
    // 3600 + 2800 = 6400.
    EXPECT_EQ(panels("sb1"), "2|6400");

    // Into a month with rows: only after the question, and then its former rows are gone, S03's too.
    msg().answer(false);
    copyMonth("2024", "4", "2024", "5", "2024-05-02");
    // The question counts the target month's current rows.
    EXPECT_EQ(lines(takeTexts()), "2024年5月已有2条行政工资，复制后将被替换，您确定要复制吗？");
    EXPECT_EQ(lines(month(2024, 5)), lines({"S02|李四|2900|0|0|0|2900|2024-04-30 00:00:00",
                                            "S03|张三丰|3100|100|0|0|3200|2024-04-30 00:00:00"}));
    msg().answer(true);
    copyMonth("2024", "4", "2024", "5", "2024-05-02");
    EXPECT_EQ(lines(takeTexts()), lines({"2024年5月已有2条行政工资，复制后将被替换，您确定要复制吗？", "复制成功！"}));
    EXPECT_EQ(lines(month(2024, 5)), lines({"S01|张三|3000|500|200|100|3600|2024-05-02 00:00:00",
                                            "S02|李四|2800|0|0|0|2800|2024-05-02 00:00:00"}));
    // The source month keeps its rows and its original date.
    EXPECT_EQ(lines(month(2024, 4)), lines({"S01|张三|3000|500|200|100|3600|2024-04-30 00:00:00",
                                            "S02|李四|2800|0|0|0|2800|2024-04-30 00:00:00"}));
}

// A copy that cannot start or fails on the way leaves the target month as it was.
TEST_F(AdminPayTest, ACopyThatDoesNotHappenChangesNothing)
{
    twoMonths();
    openScreen();
    const QStringList may = month(2024, 5);
    struct Refused
    {
        const char *name;
        QStringList dialog; // source year, month, target year, month, date
        const char *button;
        const char *message;
        bool dialogKept = false;
    };
    // The empty message for 返回 means no message is shown. dialogKept is true only for values that
    // 确定 refuses while the dialog stays open.
    const QList<Refused> cases = {
        {"the dialog left with 返回", {"2024", "4", "2024", "5", "2024-05-02"}, "BitBtn2", ""},
        {"an empty source month", {"2024", "3", "2024", "5", "2024-05-02"}, "BitBtn1", "上个月没有工资要复制！"},
        {"month 13",
         {"2024", "4", "2024", "13", "2024-05-02"},
         "BitBtn1",
         "月份“13”不是有效的月份(1-12)，请重新输入！",
         true},
        {"a year that is no number",
         {"二〇二四", "4", "2024", "5", "2024-05-02"},
         "BitBtn1",
         "上次工资年份“二〇二四”不是有效的年份(1998-2050)，请重新输入！",
         true},
        {"a bad date",
         {"2024", "4", "2024", "5", "2024-5-32"},
         "BitBtn1",
         "复制日期“2024-5-32”不是有效的日期，请重新输入！",
         true},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.name);
        copyMonth(c.dialog[0], c.dialog[1], c.dialog[2], c.dialog[3], c.dialog[4], c.button);
        EXPECT_EQ(lines(takeTexts()), c.message);
        EXPECT_EQ(copyDialogKept, c.dialogKept);
        EXPECT_EQ(lines(month(2024, 5)), lines(may));
    }

    // The database refuses the second copied row: the first one and the delete are undone.
    run("create trigger refuse before insert on x_xzgzb when new.ygbh='S02' and new.yf=5 "
        "begin select raise(abort, 'disk full'); end");
    msg().answer(true);
    copyMonth("2024", "4", "2024", "5", "2024-05-02");
    // Two messages are shown: the replace question, then the failure, whose detail carries the
    // database error.
    const QList<ScriptedMessageService::Shown> shown = msg().takeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].detail.contains("disk full")) << shown[1].detail.toStdString();
    // May equals its earlier contents, so the delete of its old rows and S01's insert were both
    // rolled back.
    EXPECT_EQ(lines(month(2024, 5)), lines(may));
}

TEST_F(AdminPayTest, TheCopyDialogProposesLastMonthIntoThisMonth)
{
    TFormplgz dialog;
    dialog.show();
    const QDate today = QDate::currentDate();
    // addMonths also crosses the year, so in January the source proposes December of the year
    // before.
    const QDate last = today.addMonths(-1);
    EXPECT_EQ(dialog.cbnf->currentText(), QString::number(today.year()));
    EXPECT_EQ(dialog.cbyf->currentText(), QString::number(today.month()));
    EXPECT_EQ(dialog.cbsnf->currentText(), QString::number(last.year()));
    EXPECT_EQ(dialog.cbsyf->currentText(), QString::number(last.month()));
    EXPECT_EQ(dialog.Edit1->text(), today.toString("yyyy-MM-dd"));
    // The target year combo offers 21 years.
    EXPECT_EQ(dialog.cbnf->count(), 21);
    // The month combo has no items, so the month it shows is its edit text.
    EXPECT_EQ(dialog.cbyf->count(), 0);
}

TEST_F(AdminPayTest, DeletesAWholeMonthAfterAsking)
{
    twoMonths();
    openScreen();
    type("Edit1", "2024");
    type("Edit2", "5");
    msg().answer(false);
    // BitBtn15 deletes a whole month after asking; answering no keeps both May rows.
    click("BitBtn15");
    EXPECT_EQ(lines(takeTexts()), "您确定要删除年份为:2024月份为:5行政工资吗");
    EXPECT_EQ(month(2024, 5).size(), 2);
    msg().answer(true);
    click("BitBtn15");
    EXPECT_EQ(lines(takeTexts()), "您确定要删除年份为:2024月份为:5行政工资吗");
    EXPECT_EQ(month(2024, 5).size(), 0);
    // Only the chosen month goes; April keeps its two rows.
    EXPECT_EQ(month(2024, 4).size(), 2);
    EXPECT_EQ(panels("sb1"), "0|0");
}

// The query tab: a click loads the clicked row, a delete shows the entry tab's month afterwards.
TEST_F(AdminPayTest, QueriesLoadsAndDeletesFromTheQueryTab)
{
    twoMonths();
    openScreen();
    showTab(1);
    type("Edit17", "2024");
    type("Edit18", "");
    // The prefix 张 matches both 张三 and 张三丰, and the empty month admits both months.
    type("Edit19", "张");
    click("BitBtn9");
    // The query grid shows the total before the base pay.
    EXPECT_EQ(lines(gridRows("DBGrid2")), lines({"2024|4|S01|张三|3600|3000|500|200|100|2024-04-30",
                                                 "2024|5|S03|张三丰|3200|3100|100|0|0|2024-04-30"}));
    // 3600 + 3200 = 6800.
    EXPECT_EQ(panels("sb2"), "2|6800");
    clickRow("DBGrid2", 1);
    EXPECT_EQ(text("Edit4"), "S03");
    EXPECT_EQ(text("Edit2"), "5");
    EXPECT_EQ(text("Edit9"), "3200");

    msg().answer(true);
    // The clicked row put the entry tab on 2024-05, so after the delete both lists show May, where
    // only S02 remains.
    click("BitBtn12");
    EXPECT_EQ(lines(takeTexts()), "您确定要删除此条记录吗？");
    EXPECT_EQ(lines(gridRows("DBGrid2")), "2024|5|S02|李四|2900|2900|0|0|0|2024-04-30");
    EXPECT_EQ(panels("sb2"), "1|2900");
    EXPECT_EQ(panels("sb1"), "1|2900");
}
