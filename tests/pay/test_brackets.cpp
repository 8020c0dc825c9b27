/*
 * Tests for the bonus bracket screen, its on/off switch and the commission staff dialog. Each test
 * opens a screen, arranges how the next modal dialog is driven with withNextModal before the click
 * that opens it, and queues message-box answers with msg().answer before the click that asks.
 * Results are checked in the database through rows and scalar, and in the messages shown through
 * takeTexts.
 */
#include <QCheckBox>
#include <QDialog>
#include <QSettings>

#include "basicdata/basiclisttest.h"
#include "core/modalresult.h"
#include "pay/tformccjegl.h"
#include "pay/tformtcygsz.h"
#include "reports/tformgzsc.h"

namespace {

class BracketTest : public BasicListTest
{
protected:
    TFormccjegl *openScreen()
    {
        auto *screen = new TFormccjegl;
        screen->show();
        return screen;
    }
    // Adds (or replaces) brackets through "新增", one save each, then leaves the dialog.
    void addBrackets(TFormccjegl *screen, const QList<QStringList> &brackets)
    {
        // The list is captured by value, so the handler keeps its own copy when it runs during the
        // click below. Each bracket is typed into Edit1 to Edit3 and saved with BitBtn1, and
        // BitBtn2 then leaves the dialog.
        withNextModal([brackets](QDialog *dialog) {
            for (const QStringList &bracket : brackets) {
                type(dialog, "Edit1", bracket[0]);
                type(dialog, "Edit2", bracket[1]);
                type(dialog, "Edit3", bracket[2]);
                click(dialog, "BitBtn1");
                EXPECT_EQ(find<QLineEdit>(dialog, "Edit1")->text(), ""); // emptied for the next bracket
            }
            click(dialog, "BitBtn2");
        });
        click(screen, "spSkinButton2");
    }
    // Ordered by amount and then range start, so comparisons do not depend on insert order.
    QStringList brackets() { return rows("select je,fw1,fw2 from x_ccje order by je,fw1"); }
};

TEST_F(BracketTest, TheBonusAmountIsTheKeyOfABracket)
{
    auto *screen = openScreen();
    // Both 200 brackets share a key, so the second one (6000 to 7000) replaces the first. The 100
    // bracket with empty ranges is stored as 100|0|0, which leaves three rows.
    addBrackets(screen, {{"200", "5000", "6000"}, {"200", "6000", "7000"}, {"100", "", ""}, {"300", "7000", "99999"}});
    // The same bonus replaces the bracket; empty amounts are 0.
    EXPECT_EQ(brackets(), QStringList({"100|0|0", "200|6000|7000", "300|7000|99999"}));
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // Grid row 1 is the 200 bracket, so the grid keeps the same order by amount as brackets().
    EXPECT_EQ(cell(grid, 1, 0) + "|" + cell(grid, 1, 1) + "|" + cell(grid, 1, 2), "200|6000|7000");

    // Modifying the bonus of a bracket adds one beside it; modifying only its range replaces it.
    clickCell(grid, 1);
    withNextModal([](QDialog *dialog) {
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit1")->text(), "200");
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit3")->text(), "7000");
        type(dialog, "Edit1", "250");
        click(dialog, "BitBtn1");
        click(dialog, "BitBtn2");
    });
    // spSkinButton5 edits the clicked row. The dialog opens with 200 and 7000, and changing Edit1
    // to 250 saves a new row, so the 200 bracket stays.
    click(screen, "spSkinButton5");
    EXPECT_EQ(brackets(), QStringList({"100|0|0", "200|6000|7000", "250|6000|7000", "300|7000|99999"}));

    // A required bonus, and values that are no number, keep the old bracket whole.
    withNextModal([](QDialog *dialog) {
        // The first save, with Edit1 empty, is refused for the missing amount. The second is
        // refused for 七千, so the 200 bracket keeps 6000 to 7000 instead of taking 5000.
        click(dialog, "BitBtn1");
        type(dialog, "Edit1", "200");
        type(dialog, "Edit2", "5000");
        type(dialog, "Edit3", "七千");
        click(dialog, "BitBtn1");
        click(dialog, "BitBtn2");
    });
    click(screen, "spSkinButton2");
    EXPECT_EQ(takeTexts(), QStringList({"超产金额不能为空！", "结束金额“七千”不是有效的数值，请重新输入！"}));
    EXPECT_EQ(brackets(), QStringList({"100|0|0", "200|6000|7000", "250|6000|7000", "300|7000|99999"}));

    // Deleting asks first.
    clickCell(grid, 0);
    // The yes answer is queued before the delete click. Row 0, the 100 bracket, goes, which leaves
    // three rows in both the table and the grid.
    msg().answer(true);
    click(screen, "spSkinButton3");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除你选择的这条记录吗？"});
    EXPECT_EQ(brackets().size(), 3);
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(BracketTest, TheSwitchIsWrittenToTheSettingsFileAtOnce)
{
    // Starting from 是 checks the box. Each click flips the value, and a fresh TGlobal read from
    // the same file must show it at once.
    Global->s_sfcc = "是";
    auto *screen = openScreen();
    auto *box = find<QCheckBox>(screen, "cb1");
    EXPECT_TRUE(box->isChecked());
    for (const char *expected : {"否", "是"}) {
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(Global->s_sfcc, expected);
        TGlobal reread(Global->IniFileName);
        EXPECT_EQ(reread.s_sfcc, expected);
    }
}

TEST_F(BracketTest, CommissionStaffOpenFromTheHiddenButtonOfTheWageSlipScreen)
{
    run("insert into ryk(ygbh,ygxm,bmmc,pyzjh) values('S01','周七','销售部','zq'),('S02','周八','销售部','zb')");
    auto *slips = new TFormgzsc;
    slips->show();
    EXPECT_FALSE(find<QPushButton>(slips, "spSkinButton6")->isVisible());

    // this is captured because the handler calls fixture members and sets up a nested handler.
    withNextModal([this](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "提成员工设置");
        // zq matches 周七 by pyzjh, so the lookup fills the department into Edit3.
        type(dialog, "Edit1", "zq");
        click(dialog, "BitBtn1");
        EXPECT_EQ(find<QLineEdit>(dialog, "Edit3")->text(), "销售部");
        click(dialog, "spSkinButton2");
        // A second row for the number is refused; a lookup without a match says so.
        type(dialog, "Edit1", "S01");
        type(dialog, "Edit2", "周七");
        click(dialog, "spSkinButton2");
        type(dialog, "Edit1", "X");
        click(dialog, "BitBtn1");
        EXPECT_EQ(takeTexts(), QStringList({"存在相同的员工编号，不能保存！", "没有您需要查询的数据!"}));
        EXPECT_EQ(rows("select ygbh,ygxm,bmmc,tcl from ygtcb"), QStringList{"S01|周七|销售部|0"});

        // "修改" changes the rate of the row; a rate that is no number keeps the dialog open with the typing.
        withNextModal([this](QDialog *rate) {
            EXPECT_EQ(find<QLineEdit>(rate, "Edit1")->text(), "S01");
            type(rate, "Edit3", "3..5");
            click(rate, "BitBtn1");
            EXPECT_EQ(takeTexts(), QStringList{"提成率“3..5”不是有效的数值，请重新输入！"});
            EXPECT_TRUE(rate->isVisible());
            EXPECT_EQ(find<QLineEdit>(rate, "Edit3")->text(), "3..5");
            type(rate, "Edit3", "3.5");
            click(rate, "BitBtn1");
        });
        // spSkinButton3 opens the rate dialog driven by the nested handler above.
        click(dialog, "spSkinButton3");
        EXPECT_EQ(rows("select tcl from ygtcb"), QStringList{"3.5"});
        msg().answer(true);
        click(dialog, "spSkinButton5");
        EXPECT_EQ(takeTexts(), QStringList{"您确定要删除你选择的这条记录吗？"});
        EXPECT_EQ(scalar("select count(*) from ygtcb").toInt(), 0);
        // spSkinButton6 leaves the dialog; afterwards the qtccx query must be closed.
        click(dialog, "spSkinButton6");
    });
    QTest::mouseClick(find<QPushButton>(slips, "spSkinButton6"), Qt::LeftButton);
    EXPECT_FALSE(dbhouse->qtccx->isOpen());
}

} // namespace
