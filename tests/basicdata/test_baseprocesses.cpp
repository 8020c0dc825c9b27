/*
 * Drives the base-process screens through their widgets against a test database and checks both
 * what they show and what they store. The fixture's helpers seed the catalogue x_jzgxb, the
 * per-model list sgkgx and the piecework records jjgzbak. openCatalogue shows the list screen so a
 * test can click buttons, answer queued message boxes and read status-bar panels. A modal dialog
 * is handled by registering a callback with withNextModal before the click that opens it.
 * Expectations compare pipe-joined row dumps and the texts the screens showed.
 */
#include <QCheckBox>
#include <QDate>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>

#include "basicdata/tformgxcopy.h"
#include "basicdata/tformgxgzsgk.h"
#include "basicdata/tformjzgxcx.h"
#include "basicdata/tformplxzgx.h"
#include "basiclisttest.h"
#include "core/files/biffreader.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/gridpackview.h"
#include "core/widgets/panelstatusbar.h"

namespace {

// Fixture whose seed helpers each run one parameterised insert, so values bind in the listed
// column order and iids follow call order.
class BaseProcessesTest : public BasicListTest
{
protected:
    // Shows the catalogue list with no parent at a fixed size and drains pending events, so its
    // first query and layout have run before the test reads the grid or the status bar.
    TFormjzgxcx *openCatalogue()
    {
        auto *screen = new TFormjzgxcx;
        screen->resize(1000, 600);
        screen->show();
        QApplication::processEvents();
        return screen;
    }

    // The first call gets iid 1, which later tests rely on when they filter on iid=1 or iid>5.
    void addBase(const QString &gxbh, const QString &gxmc, double gxdj, const QString &pyzjh = "",
                 const QString &dw = "件")
    {
        run("insert into x_jzgxb(gxbh,gxmc,dw,gxdj,pyzjh) values(?,?,?,?,?)", {gxbh, gxmc, dw, gxdj, pyzjh});
    }
    // sgkgx is the per-model process list that repricing, copying and the batch tool read from and
    // write to, so it is seeded apart from the catalogue.
    void addProcess(const QString &hh, const QString &gxbh, const QString &gxmc, double gxdj, const QString &pyzjh = "",
                    const QString &dw = "件", double xs = 1)
    {
        run("insert into sgkgx(hh,gxbh,gxmc,dw,gxdj,pyzjh,xs) values(?,?,?,?,?,?,?)",
            {hh, gxbh, gxmc, dw, gxdj, pyzjh, xs});
    }
    // Every record is employee 001 with quantity 10, so je is ten times gxdj; nf and yf get the
    // year and month of rq while rq carries a full timestamp, so month mode and date-range mode
    // can pick different records.
    void addRecord(const QString &hh, const QString &gxbh, const QString &gxmc, double gxdj, int nf, int yf,
                   const QString &rq)
    {
        run("insert into jjgzbak(ygbh,ygxm,hh,gxbh,gxmc,gxdj,sl,je,nf,yf,rq) values('001','张三',?,?,?,?,10,?,?,?,?)",
            {hh, gxbh, gxmc, gxdj, gxdj * 10, nf, yf, rq});
    }
    // Panel 1 of the status bar carries the listed row count in these tests.
    static QString panel(const QWidget *screen, int index)
    {
        return find<PanelStatusBar>(screen, "StatusBar1")->panelText(index);
    }
    // Four digits of today's year and month; an automatic number is this prefix followed by nine
    // digits.
    static QString monthPrefix() { return QDate::currentDate().toString("yyMM"); }
};

} // namespace

// The seeds are numbers an automatic scheme must step around: a short hand number, the prefix plus
// four digits, last month's prefix with tail 31, and this month's tails 6 and 7.
TEST_F(BaseProcessesTest, AddDialogRefusesBlanksAndDuplicatesAndNumbersAutomaticallyAroundHandTypedNumbers)
{
    // Hand-typed numbers, an automatic number of last month and two of this month.
    const QString last = QDate::currentDate().addMonths(-1).toString("yyMM");
    addBase("0001", "裁剪", 0.5);
    addBase(monthPrefix() + "0000", "手工", 1);
    addBase(last + "000000031", "上月", 1);
    addBase(monthPrefix() + "000000006", "本月一", 1);
    addBase(monthPrefix() + "000000007", "本月二", 1);
    TFormjzgxcx *screen = openCatalogue();
    // Five seeded rows, so the count panel shows 5.
    EXPECT_EQ(panel(screen, 1), "5");

    // Registered before the click on spSkinButton3 further down that opens the add dialog.
    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "新增");
        EXPECT_TRUE(find<QCheckBox>(dlg, "cb1")->isChecked());
        // The highest nine-digit tail under this month's prefix is 7, so 8 is proposed; last
        // month's 31 and the hand-typed numbers play no part.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), monthPrefix() + "000000008");

        const struct
        {
            const char *gxbh, *gxmc, *message;
        } refusals[] = {
            {"", "车缝", "工序编号不能为空！"},
            {"0009", "", "工序名称不能为空！"},
            {"0001", "车缝", "存在相同的编号不能保存！"},
        };
        // Each refusal must show exactly one message and save nothing; each takeTexts call expects
        // only the text from this click.
        for (const auto &r : refusals) {
            type(dlg, "Edit2", QString::fromUtf8(r.gxbh));
            type(dlg, "Edit3", QString::fromUtf8(r.gxmc));
            click(dlg, "spSkinButton1");
            EXPECT_EQ(takeTexts(), QStringList{QString::fromUtf8(r.message)});
        }
        // All fields valid except an unparsable price: the save stops with one message and the
        // catalogue still holds five rows.
        type(dlg, "Edit4", "1.2.3");
        type(dlg, "Edit2", "0009");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts().size(), 1); // the conversion message
        EXPECT_EQ(scalar("select count(*) from x_jzgxb").toInt(), 5);

        // 重填 gives a fresh number; the initials follow the name; an empty price is 0.
        click(dlg, "spSkinButton3");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "");
        type(dlg, "Edit3", "车缝领子");
        // The initials are rebuilt as the name is typed: 车缝领子 gives cflz.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit5")->text(), "cflz");
        type(dlg, "Edit6", "件");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList());
        // After a save the next number is proposed at once: 8 was used, so 9 follows, and the name
        // is cleared for the next entry.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), monthPrefix() + "000000009");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "");
        type(dlg, "Edit3", "包装");
        type(dlg, "Edit4", "1.5");
        // Edit5 is not typed here, so the stored initials bz are derived from the name; the unit
        // was cleared by the previous save and stays empty.
        click(dlg, "spSkinButton1");

        // Switching numbering off is saved at once and leaves the number to the clerk.
        clickOption(find<QCheckBox>(dlg, "cb1"));
        // Both the in-memory Global and a fresh TGlobal read from the ini file must show N,
        // proving the switch was written as soon as it was clicked.
        EXPECT_EQ(Global->strautobh, "N");
        EXPECT_EQ(TGlobal(Global->IniFileName).strautobh, "N");
        click(dlg, "spSkinButton3");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), "");
        // spSkinButton2 closes the dialog, ending the modal so the click below returns.
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton3");
    // iid>5 selects only the two rows saved here: the first with an empty price stored as 0, the
    // second with an empty unit.
    EXPECT_EQ(rows("select gxbh,gxmc,dw,gxdj,pyzjh from x_jzgxb where iid>5 order by iid"),
              (QStringList{monthPrefix() + "000000008|车缝领子|件|0|cflz", monthPrefix() + "000000009|包装||1.5|bz"}));
    // The list was re-run after each save.
    EXPECT_EQ(find<ListGridView>(screen, "DBGrid1")->model()->rowCount(), 7);

    // The next opening follows the saved switch.
    withNextModal([&](QDialog *dlg) {
        EXPECT_FALSE(find<QCheckBox>(dlg, "cb1")->isChecked());
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), "");
    });
    click(screen, "spSkinButton3");
}

// Twelve entries where the last is numbered 0000, so in number order it is listed first and iid 1
// (number 0010) sits at row 1.
TEST_F(BaseProcessesTest, EditDialogSavesAndTheListReturnsToTheEditedRow)
{
    // iid 1 is listed after iid 12, so a partial match on "1" would stop at the wrong row.
    for (int i = 1; i <= 12; ++i)
        addBase(i == 12 ? "0000" : QString("%1").arg(i * 10, 4, 10, QChar('0')), QString("工序%1").arg(i), i);
    // Gives iid 1 a non-round price and stored initials, so the dialog's initial values can be
    // told apart from derived ones.
    run("update x_jzgxb set gxdj=1.25, pyzjh='OLD' where iid=1");
    // A model process with the same number shows that editing the catalogue leaves sgkgx
    // untouched.
    addProcess("M1", "0010", "工序1", 1.25);
    TFormjzgxcx *screen = openCatalogue();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    ASSERT_EQ(cell(grid, 0, 0), "0000");
    // Clicking row 1 makes iid 1 the current record.
    clickCell(grid, 1);
    EXPECT_EQ(dbhouse->CurRecordId, 1);

    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "修改");
        EXPECT_TRUE(find<QLineEdit>(dlg, "Edit2")->isReadOnly());
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit4")->text(), "1.25");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit5")->text(), "OLD"); // the stored initials first
        type(dlg, "Edit3", "");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"工序名称不能为空！"});
        type(dlg, "Edit3", "锁边");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit5")->text(), "sb");
        // Unlike the name, an empty price is accepted and stored as 0.
        type(dlg, "Edit4", "");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"修改成功！"});
        // A successful edit closes the dialog itself, so no close button is clicked.
        EXPECT_FALSE(dlg->isVisible());
    });
    // spSkinButton5 opens the edit dialog for the current row.
    click(screen, "spSkinButton5");
    EXPECT_EQ(rows("select gxbh,gxmc,gxdj,pyzjh from x_jzgxb where iid=1"), QStringList{"0010|锁边|0|sb"});
    // After the re-query both the dataset cursor and the grid selection come back to iid 1 at row
    // 1, not to row 0 or another row matching "1".
    EXPECT_EQ(dbhouse->qjzgx->asInteger("iid"), 1);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // Processes already given to models keep their name.
    EXPECT_EQ(scalar("select gxmc from sgkgx").toString(), "工序1");
}

TEST_F(BaseProcessesTest, ListFiltersOrdersDeletesExportsAndClears)
{
    // Inserted out of number order with capital initials; the grid is expected to list by number,
    // so 0001 comes first.
    addBase("0002", "包装", 2, "BZ");
    addBase("0001", "车缝", 1, "CF");
    addBase("0003", "剪线", 0.5, "JX");
    addProcess("M1", "0001", "车缝", 1);
    TFormjzgxcx *screen = openCatalogue();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    EXPECT_EQ(cell(grid, 0, 0), "0001");

    // Prefix match on number, name or initials.
    const struct
    {
        const char *text;
        int count;
    } filters[] = {{"000", 3}, {"车", 1}, {"J", 1}, {"缝", 0}, {"", 3}};
    for (const auto &f : filters) {
        type(screen, "Edit1", QString::fromUtf8(f.text));
        click(screen, "spSkinButton1");
        // Streaming f.text names the filter that failed.
        EXPECT_EQ(grid->model()->rowCount(), f.count) << f.text;
        EXPECT_EQ(panel(screen, 1), QString::number(f.count));
    }

    // Another order empties the grid until the next query (names in pinyin order: bao, che, jian).
    clickOption(find<QRadioButton>(screen, "RadioButton2"));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    click(screen, "spSkinButton1");
    EXPECT_EQ(cell(grid, 0, 1), "包装");
    EXPECT_EQ(cell(grid, 1, 1), "车缝");
    EXPECT_EQ(cell(grid, 2, 1), "剪线");

    // Export from the first column.
    msg().answerFile(folder() + "/jzgx.xls");
    click(screen, "spSkinButton6");
    EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + folder() + "/jzgx.xls"});
    // Reads the written workbook back: row 0 holds headings and row 1 the first entry in the
    // current pinyin order, with the price in column 4 stored as a number.
    BiffReader xls(folder() + "/jzgx.xls");
    ASSERT_TRUE(xls.ok());
    EXPECT_EQ(xls.cell(0, 0)->text, "工序编号");
    EXPECT_EQ(xls.cell(1, 1)->text, "包装");
    EXPECT_DOUBLE_EQ(xls.cell(1, 4)->number, 2);

    // Delete asks first.
    clickCell(grid, 0, 0);
    // Declining the confirmation must leave all three rows.
    msg().answer(false);
    click(screen, "spSkinButton4");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除些条记录吗？"});
    EXPECT_EQ(scalar("select count(*) from x_jzgxb").toInt(), 3);
    msg().answer(true);
    click(screen, "spSkinButton4");
    // Discards the confirmation shown for the accepted attempt.
    takeTexts();
    EXPECT_EQ(rows("select gxmc from x_jzgxb order by gxbh"), (QStringList{"车缝", "剪线"}));
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // Clearing removes every base process but none of a model.
    msg().answer(true);
    click(screen, "spSkinButton7");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要清空所有基础工序吗"});
    EXPECT_EQ(scalar("select count(*) from x_jzgxb").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from sgkgx").toInt(), 1);
    EXPECT_EQ(panel(screen, 1), "0");
    // Buttons that need a row now do nothing.
    click(screen, "spSkinButton4");
    click(screen, "spSkinButton5");
    click(screen, "spSkinButton6");
    EXPECT_EQ(takeTexts(), QStringList());
}

// Seven records in iid order: M1 001 and 002 in March on the first and last day, M1 001 twice in
// April, M1 001 in May, M2 001 in March, and M1 003 which sgkgx does not list; all start at price
// 1.
TEST_F(BaseProcessesTest, RepricingByMonthOrDateRangeTouchesOnlyThatModelsRecordsInThePeriod)
{
    addProcess("M1", "001", "车缝", 2);
    addProcess("M1", "002", "包装", 3);
    addProcess("M2", "001", "车缝", 9);
    addRecord("M1", "001", "车缝", 1, 2024, 3, "2024-03-01 00:00:00");
    addRecord("M1", "002", "旧名称", 1, 2024, 3, "2024-03-31 00:00:00");
    addRecord("M1", "001", "车缝", 1, 2024, 4, "2024-04-01 00:00:00");
    addRecord("M1", "001", "车缝", 1, 2024, 4, "2024-04-30 15:20:00");
    addRecord("M1", "001", "车缝", 1, 2024, 5, "2024-05-01 00:00:00");
    addRecord("M2", "001", "车缝", 1, 2024, 3, "2024-03-01 00:00:00");
    addRecord("M1", "003", "别的", 1, 2024, 3, "2024-03-01 00:00:00");
    // Read in iid order, so each position in an expected list maps to one record above.
    const QString prices = "select gxdj from jjgzbak order by iid";

    TFormgxgzsgk dialog;
    dialog.show();
    QApplication::processEvents();
    // The dialog opens in month mode on today's year and month, with a range from 90 days ago to
    // today already filled in.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(dialog.sp1->value(), today.year());
    EXPECT_EQ(dialog.sp2->value(), today.month());
    EXPECT_EQ(dialog.Edit1->text(), today.addDays(-90).toString("yyyy-MM-dd"));
    EXPECT_EQ(dialog.Edit2->text(), today.toString("yyyy-MM-dd"));
    EXPECT_TRUE(dialog.sp1->isVisible());
    EXPECT_FALSE(dialog.Edit1->isVisible());
    // The date buttons belong to range mode and stay hidden in month mode.
    EXPECT_FALSE(find<QPushButton>(&dialog, "BitBtn1")->isVisible());

    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"产品名称/型号不能为空！"});
    dialog.Edit3->setText("M1"); // read-only: the screen that opens the tool gives it its current model
    // A declined confirmation shows the question and changes nothing.
    msg().answer(false);
    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要重新计算工资吗？"});

    // March 2024 for M1: records 1 and 2 take M1's prices 2 and 3; M2's record, the April and May
    // records and process 003, absent from M1's list, keep 1.
    type(&dialog, "sp1", "2024");
    type(&dialog, "sp2", "3");
    msg().answer(true);
    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), (QStringList{"您确定要重新计算工资吗？", "工资重新计算完成！"}));
    EXPECT_EQ(rows(prices), (QStringList{"2", "3", "1", "1", "1", "1", "1"}));
    // The progress bar is back at 0 once the run ends.
    EXPECT_EQ(dialog.ProgressBar1->value(), 0);
    // Only the price changes; the amount stays as it was.
    EXPECT_EQ(scalar("select je from jjgzbak where iid=1").toDouble(), 10);

    // By date range: both the first and the last day count, whatever the time of day.
    clickOption(dialog.RadioButton2);
    EXPECT_FALSE(dialog.sp1->isVisible());
    EXPECT_TRUE(dialog.Edit1->isVisible());
    // The date buttons show with the range, before either date edit has the focus.
    EXPECT_TRUE(find<QPushButton>(&dialog, "BitBtn1")->isVisible());
    EXPECT_TRUE(find<QPushButton>(&dialog, "BitBtn2")->isVisible());
    // Raises M1 001 to 4 so the range run can be told apart from the month run.
    run("update sgkgx set gxdj=4 where hh='M1' and gxbh='001'");
    // From 2 March to 30 April: both April records become 4, including the one at 15:20 on the
    // last day; record 1 on 1 March is outside and keeps 2.
    type(&dialog, "Edit1", "2024-03-02");
    type(&dialog, "Edit2", "2024-04-30");
    msg().answer(true);
    click(&dialog, "spSkinButton1");
    takeTexts();
    EXPECT_EQ(rows(prices), (QStringList{"2", "3", "4", "4", "1", "1", "1"}));
    // A one-day range on 1 March reaches record 1 at midnight; M2's record on the same day belongs
    // to another model and keeps 1.
    type(&dialog, "Edit1", "2024-03-01");
    type(&dialog, "Edit2", "2024-03-01");
    msg().answer(true);
    click(&dialog, "spSkinButton1");
    takeTexts();
    EXPECT_EQ(rows(prices), (QStringList{"4", "3", "4", "4", "1", "1", "1"}));

    // A date that is not one stops before anything is written.
    run("update sgkgx set gxdj=7 where hh='M1'");
    // 30 February is not a date; the question and one more message appear and the prices stay as
    // they were.
    type(&dialog, "Edit2", "2024-02-30");
    msg().answer(true);
    click(&dialog, "spSkinButton1");
    const QStringList shown = takeTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "您确定要重新计算工资吗？");
    EXPECT_EQ(rows(prices), (QStringList{"4", "3", "4", "4", "1", "1", "1"}));
}

TEST_F(BaseProcessesTest, CopyToolCopiesAModelsProcessesOnceAndRefusesACopyOntoItself)
{
    // Model A has three processes, the first with initials X and xs 2; B already has 001 at its
    // own price 9.
    addProcess("A", "001", "车缝", 1.5, "X", "件", 2);
    addProcess("A", "002", "包装", 2, "", "箱", 1);
    addProcess("A", "003", "剪线", 0.5, "", "件", 1);
    addProcess("B", "001", "B的车缝", 9, "", "件", 1);
    // Both models are registered in x_hhb, which the pick dialog lists.
    run("insert into x_hhb(hh) values('A')");
    run("insert into x_hhb(hh) values('B')");
    TFormgxcopy dialog;
    dialog.show();
    QApplication::processEvents();
    // Edit1 can only be filled through the pick dialog.
    EXPECT_TRUE(dialog.Edit1->isReadOnly());

    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"原货号不能为空！"});
    // ">>>" lists every model in the pick dialog.
    withNextModal([&](QDialog *pick) {
        auto *grid = find<ListGridView>(pick, "DBGrid1");
        EXPECT_EQ(grid->model()->rowCount(), 2);
        clickCell(grid, 0, 0);
        // Button2 confirms the pick of the first row, A.
        click(pick, "Button2");
    });
    click(&dialog, "BitBtn1");
    EXPECT_EQ(dialog.Edit1->text(), "A");
    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"拷贝后的新增货号不能为空！"});

    // Both edits are read-only: each is filled by a pick from the models, "a" and "C" (without processes) too.
    run("insert into x_hhb(hh) values('a'),('C')");
    // Queues a handler that selects the row whose first cell equals model and confirms, then
    // clicks the button that opens the pick dialog.
    const auto pick = [&](const char *button, const QString &model) {
        withNextModal([&](QDialog *pick) {
            auto *grid = find<ListGridView>(pick, "DBGrid1");
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                if (cell(grid, r, 0) == model)
                    clickCell(grid, r, 0);
            }
            click(pick, "Button2");
        });
        click(&dialog, button);
    };
    // Lowercase a as target with A as source is refused as the same model, so the comparison
    // ignores case.
    pick("BitBtn2", "a");
    EXPECT_EQ(dialog.Edit3->text(), "a");
    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"原型号/名称与拷贝后的型号/名称相同，不能复制！"});
    pick("BitBtn1", "C");
    pick("BitBtn2", "B");
    EXPECT_EQ(dialog.Edit1->text(), "C");
    EXPECT_EQ(dialog.Edit3->text(), "B");
    // A model on file without processes has none to copy: nothing is written.
    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"型号“C”没有工序，没有可复制的工序！"});
    EXPECT_EQ(rows("select gxbh from sgkgx where hh='B'"), QStringList{"001"});

    // The message counts what was copied and names the processes the target keeps at its own prices.
    pick("BitBtn1", "A");
    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"拷贝成功！复制了2道工序；型号B已有的工序001保留原单价，没有复制。"});
    // Repeating the same copy finds all three numbers present in B and copies none.
    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"没有复制工序：型号B已有工序001、002、003，保留原单价。"});
    // Copied rows take A's name, price, unit and xs; A's empty initials are rebuilt from the name
    // as bz and jx.
    EXPECT_EQ(rows("select gxbh,gxmc,gxdj,pyzjh,dw,xs from sgkgx where hh='B' order by gxbh"),
              (QStringList{"001|B的车缝|9||件|1", "002|包装|2|bz|箱|1", "003|剪线|0.5|jx|件|1"}));
    // C has no processes, so all three of A's are copied with A's prices.
    pick("BitBtn2", "C");
    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"拷贝成功！复制了3道工序。"});
    EXPECT_EQ(rows("select gxbh,gxdj from sgkgx where hh='C' order by gxbh"),
              (QStringList{"001|1.5", "002|2", "003|0.5"}));
    // No model row is added: x_hhb still holds A, B, a and C.
    EXPECT_EQ(scalar("select count(*) from x_hhb").toInt(), 4);
    EXPECT_EQ(dialog.ProgressBar1->value(), 0);

    // Shown again, it starts empty.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.Edit1->text(), "");
    EXPECT_EQ(dialog.Edit3->text(), "");
}

TEST_F(BaseProcessesTest, BatchToolAddsTickedProcessesAndUpdatesThoseTheModelHas)
{
    addBase("001", "车缝", 1, "CF");
    addBase("002", "包装", 2, "BZ", "箱");
    addBase("003", "剪线", 0.5, "JX");
    // Every catalogue row starts ticked with xs 5, to show that opening the dialog resets them.
    run("update x_jzgxb set sfxz=1, xs=5");
    addProcess("M1", "002", "旧包装", 1, "OLD", "个", 3);
    run("insert into x_hhb(hh) values('M1')");
    run("insert into x_hhb(hh) values('M2')");

    TFormplxzgx dialog;
    dialog.show();
    QApplication::processEvents();
    // Opening resets sfxz to 0 and xs to 1 and copies gxdj into xsdj: 1, 2 and 0.5.
    EXPECT_EQ(rows("select sfxz,xs,xsdj from x_jzgxb order by gxbh"), (QStringList{"0|1|1", "0|1|2", "0|1|0.5"}));
    GridPackView *grid = dialog.DBGridEh1;
    ASSERT_EQ(grid->model()->rowCount(), 3);

    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"型号/名称不能为空"});

    // The model pick shows its dialog even for one match.
    type(&dialog, "Edit1", "1");
    withNextModal([&](QDialog *pick) {
        EXPECT_EQ(pick->windowTitle(), "型号/名称查询");
        click(pick, "Button2");
    });
    // Button1 looks up models by the text in Edit1; the pick dialog opens even for the single
    // match M1, and Button2 there puts M1 into Edit1.
    click(&dialog, "Button1");
    EXPECT_EQ(dialog.Edit1->text(), "M1");
    type(&dialog, "Edit1", "nothing");
    click(&dialog, "Button1"); // no match: silent
    EXPECT_EQ(dialog.Edit1->text(), "nothing");
    type(&dialog, "Edit1", "M1");

    // Nothing ticked: nothing saved, and no success is reported.
    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"没有钩选工序，没有保存任何记录！"});
    // A refused save keeps the dialog open.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(scalar("select count(*) from sgkgx").toInt(), 1);

    // Tick 001 and 002 with the space bar; type a new price for 001.
    QApplication::setActiveWindow(&dialog);
    clickCell(grid, 0, 0);
    QTest::keyClick(grid, Qt::Key_Space);
    // Column 4 holds the editable price: typing 1 opens an inline editor, .5 completes 1.5 and
    // Return commits it.
    clickCell(grid, 0, 4);
    QTest::keyClick(grid, Qt::Key_1);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, ".5");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    clickCell(grid, 1, 0);
    QTest::keyClick(grid, Qt::Key_Space);
    click(&dialog, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"保存成功！"});
    EXPECT_FALSE(dialog.isVisible());
    // 001 is added to M1 with the typed price 1.5; the existing 002 takes the catalogue's name,
    // price, unit and xs but keeps its initials OLD.
    EXPECT_EQ(rows("select hh,gxbh,gxmc,gxdj,pyzjh,dw,xs from sgkgx order by hh,gxbh"),
              (QStringList{"M1|001|车缝|1.5|CF|件|1", "M1|002|包装|2|OLD|箱|1"}));
    // The typed price is kept in the catalogue too.
    EXPECT_EQ(scalar("select gxdj from x_jzgxb where gxbh='001'").toDouble(), 1.5);
    // The query qxzgx is closed once the dialog hides after saving.
    EXPECT_FALSE(dbhouse->qxzgx->isOpen());
}

TEST_F(BaseProcessesTest, BatchToolSelectAllTicksEveryRowAndSavingTwiceAddsNoSecondRow)
{
    addBase("001", "车缝", 1, "CF");
    addBase("001", "车缝二", 1.2, "CFE"); // the same number twice in the catalogue
    addBase("002", "包装", 2, "BZ");
    // Two dialogs in turn on the same model; the second save must add no rows.
    for (int i = 0; i < 2; ++i) {
        TFormplxzgx dialog;
        dialog.show();
        QApplication::processEvents();
        // CheckBox1 ticks every row both in the table's sfxz and in the grid's check column.
        clickOption(dialog.CheckBox1);
        EXPECT_EQ(scalar("select count(*) from x_jzgxb where sfxz=1").toInt(), 3);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(dialog.DBGridEh1->model()->index(r, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        type(&dialog, "Edit1", "M9");
        click(&dialog, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"保存成功！"});
    }
    // One row per number for M9: of the two 001 entries the stored name is 车缝二, the one with the
    // higher iid, and the second save adds nothing.
    EXPECT_EQ(rows("select gxbh,gxmc from sgkgx where hh='M9' order by gxbh"), (QStringList{"001|车缝二", "002|包装"}));
}
