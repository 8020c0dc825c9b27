/*
 * Tests three quantity-summary screens over piece rows of June 2024 plus one of 31 May:
 * TFormygclhz sums per workshop, employee and process; TFormcjclhz sums per workshop or per
 * process; TFormkhhzcx sums quantity and amount per model and process. open<>() shows a screen set
 * to 2024 and month 6, and chooseRange switches it to a date range. The helpers read the grid,
 * status-bar panels 1 and 3, and the texts of a laid-out report. Tests act only through clicks and
 * typing, then compare grid lines, status figures, messages and printed texts. Many loop over
 * cases, opening a screen per case and closing it at the end.
 */
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "basicdata/basiclisttest.h"
#include "core/data/tdbhouse.h"
#include "core/print/report.h"
#include "core/print/reportlayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "reports/quantitylayouts.h"
#include "reports/tformcjclhz.h"
#include "reports/tformkhhzcx.h"
#include "reports/tformygclhz.h"

namespace {

// June 2024 in two workshops, with a May row inside a date range that spans both months.
class QuantitySummaryTest : public BasicListTest
{
protected:
    void SetUp() override
    {
        BasicListTest::SetUp();
        // E03 puts a second employee into 裁剪车间, so a workshop holds two people.
        run("insert into ryk(ygbh,ygxm,bmmc) values('E01','张三','裁剪车间'),('E02','李四','缝制车间'),"
            "('E03','王五','裁剪车间')");
        piece("2024-06-03", "E02", "李四", "缝制车间", "衬衫", "G2", "袖口", 0.5, 3);
        // E01's collar G1 in June is 10 at 1.5 plus, below, 2.5 at 1.6: quantity 12.5 and amount
        // 15 + 4 = 19. The 31 May row adds 4 only to ranges that include that day.
        piece("2024-06-03", "E01", "张三", "裁剪车间", "衬衫", "G1", "领子", 1.5, 10);
        // G3 in 裁剪车间 is 5 from E03 plus 1 from E01, so the per-workshop line shows 6.
        piece("2024-06-04", "E03", "王五", "裁剪车间", "裤子", "G3", "裤脚", 2, 5);
        piece("2024-06-05", "E01", "张三", "裁剪车间", "衬衫", "G1", "领子", 1.6, 2.5);
        piece("2024-06-05", "E01", "张三", "裁剪车间", "裤子", "G3", "裤脚", 2, 1);
        piece("2024-05-31", "E01", "张三", "裁剪车间", "衬衫", "G1", "领子", 1.5, 4);
        // Stored amounts are zeroed, so any nonzero amount on screen is recomputed from price x
        // quantity.
        run("update jjgzbak set je=0"); // amounts are always price x quantity
    }

    void piece(const QString &rq, const QString &ygbh, const QString &ygxm, const QString &bmmc, const QString &hh,
               const QString &gxbh, const QString &gxmc, double gxdj, double sl)
    {
        const QDate date = QDate::fromString(rq, "yyyy-MM-dd");
        run("insert into jjgzbak(nf,yf,rq,ygbh,ygxm,bmmc,hh,gxbh,gxmc,gxdj,sl,je) values(?,?,?,?,?,?,?,?,?,?,?,?)",
            {date.year(), date.month(), rq + " 00:00:00", ygbh, ygxm, bmmc, hh, gxbh, gxmc, gxdj, sl, gxdj * sl});
    }

    // Screens are made with new and left to the test, which closes each one when done.
    template <class Screen> Screen *open()
    {
        auto *screen = new Screen;
        screen->show();
        type(screen, "SpinEdit1", "2024");
        type(screen, "SpinEdit2", "6");
        return screen;
    }

    // The date-range option is chosen before the range edits are typed.
    static void chooseRange(QWidget *screen, const QString &from, const QString &to)
    {
        clickOption(find<QRadioButton>(screen, "RadioButton2"));
        type(screen, "Edit3", from);
        type(screen, "Edit4", to);
    }

    // Unlike the wage-check helper, column 0 is kept here: the workshop screen's first column
    // numbers its lines.
    static QStringList gridRows(const QWidget *screen, const QString &name = "DBGrid1")
    {
        auto *grid = find<ListGridView>(screen, name);
        QStringList result;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (!grid->isColumnHidden(c))
                    cells << cell(grid, r, c);
            }
            result << cells.join('|');
        }
        return result;
    }

    static QStringList status(const QWidget *screen)
    {
        auto *bar = find<PanelStatusBar>(screen, "StatusBar1");
        // Per screen these are the row count and the quantity, or the quantity and the amount.
        return {bar->panelText(1), bar->panelText(3)};
    }

    static QStringList printed(const Report &report)
    {
        ReportLayout layout(report, ReportLayout::openDatasetsOnly());
        QStringList texts;
        for (int page = 0; page < layout.pageCount(); ++page) {
            for (const ReportLayout::PlacedText &placed : layout.pageTexts(page))
                texts << placed.text;
        }
        return texts;
    }
};

} // namespace

TEST_F(QuantitySummaryTest, EmployeeSummaryByMonthAndRangeWithItsFilters)
{
    auto *screen = open<TFormygclhz>();
    // June without filters gives 4 lines summing 12.5 + 1 + 5 + 3 = 21.5.
    click(screen, "spSkinButton1");
    // Workshops in pinyin order: 裁 (cai) before 缝 (feng), whose character code is the smaller.
    EXPECT_EQ(gridRows(screen),
              (QStringList{"2024|6|裁剪车间|E01|张三|G1|领子|12.5", "2024|6|裁剪车间|E01|张三|G3|裤脚|1",
                           "2024|6|裁剪车间|E03|王五|G3|裤脚|5", "2024|6|缝制车间|E02|李四|G2|袖口|3"}));
    EXPECT_EQ(status(screen), (QStringList{"4", "21.5"}));

    // E01's two lines give 12.5 + 1 = 13.5.
    type(screen, "Edit2", "E01"); // by number
    click(screen, "spSkinButton1");
    EXPECT_EQ(status(screen), (QStringList{"2", "13.5"}));
    // A full name combined with model 裤子 leaves only E03's line.
    type(screen, "Edit2", "王五"); // by name
    type(screen, "Edit1", "裤子");
    click(screen, "spSkinButton1");
    EXPECT_EQ(gridRows(screen), QStringList{"2024|6|裁剪车间|E03|王五|G3|裤脚|5"});

    // A partial name finds nothing: a 提示 message is shown, qc1 is closed and both figures drop to
    // 0.
    type(screen, "Edit2", "王"); // a partial name finds nothing
    click(screen, "spSkinButton1");
    EXPECT_EQ(msg().takeShown().value(0).title, "提示");
    EXPECT_FALSE(dbhouse->qc1->isOpen());
    EXPECT_EQ(status(screen), (QStringList{"0", "0"}));

    type(screen, "Edit1", "");
    type(screen, "Edit2", "");
    // From 05-31 to 06-03, E01's collar is 4 + 10 = 14; the 2.5 of 06-05 falls outside.
    chooseRange(screen, "2024-05-31", "2024-06-03");
    click(screen, "spSkinButton1");
    EXPECT_EQ(gridRows(screen), (QStringList{"裁剪车间|E01|张三|G1|领子|14", "缝制车间|E02|李四|G2|袖口|3"}))
        << "the range has no year and month columns";
    screen->close();
}

// A lookup's ">>>" shows while its edit or the button itself has the focus: a lookup that finds nothing leaves it
// at hand, and back in the edit the clerk types over what found nothing.
TEST_F(QuantitySummaryTest, LookupButtonStaysWhileItsEditOrItHasTheFocus)
{
    // Lets the model lookup find 裤子 from the typed 裤.
    run("insert into x_hhb(hh) values('裤子')");
    auto *screen = open<TFormygclhz>();
    // The window must be active before focus can be checked.
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    struct Case
    {
        const char *edit, *button, *nothing, *found, *taken, *message;
    };
    for (const Case &c : {Case{"Edit1", "BitBtn1", "帽子", "裤", "裤子", "没有您需要查询的数据!"},
                          Case{"Edit2", "BitBtn2", "赵", "王", "王五", "没有找到员工信息！"}}) {
        SCOPED_TRACE(c.edit);
        auto *button = find<QPushButton>(screen, c.button);
        type(screen, c.edit, c.nothing);
        EXPECT_TRUE(button->isVisible());
        // A lookup that finds nothing shows its message, and the focus and the button stay where
        // they were.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(takeTexts(), QStringList{c.message});
        QApplication::setActiveWindow(screen);
        EXPECT_EQ(screen->focusWidget(), button);
        EXPECT_TRUE(button->isVisible());
        // Shift+Backtab moves back to the edit, and the button stays shown there.
        QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(screen->focusWidget(), find<QWidget>(screen, c.edit));
        EXPECT_TRUE(button->isVisible());
        type(screen, c.edit, c.found);
        EXPECT_TRUE(button->isVisible());
        QTest::keyClick(screen->focusWidget(), Qt::Key_Tab);
        // Tab reaches the button and Return runs the lookup, which replaces the prefix with the
        // full value.
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(find<QLineEdit>(screen, c.edit)->text(), c.taken);
        // Tabbing away from both the edit and the button hides the button.
        QTest::keyClick(button, Qt::Key_Tab);
        EXPECT_FALSE(button->isVisible());
    }
    screen->close();
}

TEST_F(QuantitySummaryTest, PrintingPerEmployeeKeepsEachEmployeeInOneGroup)
{
    auto *screen = open<TFormygclhz>();
    chooseRange(screen, "2024-05-31", "2024-06-03");
    // A handler is set for the preview the print opens.
    withNextModal([](QDialog *) {});
    click(screen, "spSkinButton3");
    // The month of the year and month edits, unfiltered, whatever the range says.
    EXPECT_EQ(status(screen), (QStringList{"4", "21.5"}));
    EXPECT_EQ(QuantityLayoutLabel(dbhouse->qc1), "2024-6");
    const QStringList texts = printed(QuantityReport(QuantityLayout::PerEmployee, "2024-6"));
    // E01 prints once, as its group's heading, rather than on each of its lines.
    EXPECT_EQ(texts.count("E01"), 1) << texts.join(' ').toStdString();
    // One 合计栏 for each of the three employees; the last group, E02, ends with 3.
    EXPECT_EQ(texts.count("合计栏："), 3);
    const QStringList expectedEnd = {"合计栏：", "3", "总计栏", "21.5"};
    EXPECT_EQ(texts.mid(texts.size() - expectedEnd.size()), expectedEnd);
    EXPECT_TRUE(texts.contains("2024-6"));
    screen->close();
}

TEST_F(QuantitySummaryTest, WorkshopSummaryWithAndWithoutWorkshops)
{
    auto *screen = open<TFormcjclhz>();
    click(screen, "spSkinButton1");
    // Lines are numbered per workshop, model and process, and G3 merges E03's 5 with E01's 1.
    EXPECT_EQ(gridRows(screen), (QStringList{"1|2024|6|裁剪车间|衬衫|G1|领子|12.5", "2|2024|6|裁剪车间|裤子|G3|裤脚|6",
                                             "3|2024|6|缝制车间|衬衫|G2|袖口|3"}));
    EXPECT_EQ(status(screen), (QStringList{"3", "21.5"}));

    // Changing the workshop option closes the result.
    clickOption(find<QRadioButton>(screen, "rb2"));
    EXPECT_FALSE(dbhouse->qc1->isOpen());
    // A range spanning two months splits G1 into its May 4 and its June 12.5.
    chooseRange(screen, "2024-05-01", "2024-06-30");
    click(screen, "spSkinButton1");
    // One row per process and wage month within the range, neither workshop nor model shown.
    EXPECT_EQ(gridRows(screen),
              (QStringList{"1|2024|6|G3|裤脚|6", "2|2024|5|G1|领子|4", "3|2024|6|G1|领子|12.5", "4|2024|6|G2|袖口|3"}));

    // Edit1 filters by process: 袖口 keeps one line of 3, and G9 finds nothing.
    type(screen, "Edit1", "袖口");
    click(screen, "spSkinButton1");
    EXPECT_EQ(status(screen), (QStringList{"1", "3"}));
    type(screen, "Edit1", "G9");
    click(screen, "spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要汇总的记录！"});

    QStringList texts; // of the preview
    // The texts are taken while the preview is modal. Although Edit1 still holds G9, the print
    // covers all of June and ends with the total 21.5.
    withNextModal([&texts](QDialog *) { texts = printed(QuantityReport(QuantityLayout::PerWorkshop, "2024-6")); });
    click(screen, "spSkinButton3");
    const QStringList expectedEnd = {"衬衫", "G2", "袖口", "3", "合计栏：", "3", "总计栏", "21.5"};
    EXPECT_EQ(texts.mid(texts.size() - expectedEnd.size()), expectedEnd);
    screen->close();
}

TEST_F(QuantitySummaryTest, ModelSummaryTotalsQuantityAndAmount)
{
    auto *screen = open<TFormkhhzcx>();
    click(screen, "spSkinButton1");
    // Quantities and amounts show four decimals; G3's amount is 2 x 5 + 2 x 1 = 12, and 19 + 1.5 +
    // 12 = 32.5.
    EXPECT_EQ(gridRows(screen), (QStringList{"2024|6|衬衫|G1|领子|12.5000|19.0000", "2024|6|衬衫|G2|袖口|3.0000|1.5000",
                                             "2024|6|裤子|G3|裤脚|6.0000|12.0000"}));
    EXPECT_EQ(status(screen), (QStringList{"21.5", "32.5"}));

    chooseRange(screen, "2024-05-31", "2024-06-03");
    type(screen, "Edit2", "领子");
    // A range result goes to DBGrid2 and hides DBGrid1. Collar from 05-31 to 06-03 gives 4 + 10 =
    // 14 and 1.5 x 14 = 21.
    click(screen, "spSkinButton1");
    EXPECT_TRUE(find<ListGridView>(screen, "DBGrid1")->isHidden());
    EXPECT_EQ(gridRows(screen, "DBGrid2"), QStringList{"衬衫|G1|领子|14.0000|21.0000"});
    EXPECT_EQ(status(screen), (QStringList{"14", "21"}));

    const QString path = folder() + "/款式.xls";
    msg().answerFile(path);
    // Exports the grid now shown, DBGrid2, with its header in row 0 and the amount 21 in row 1,
    // column 4.
    click(screen, "spSkinButton2");
    EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + path});
    BiffReader xls(path);
    ASSERT_TRUE(xls.ok());
    EXPECT_EQ(xlsCell(xls, 0, 0).text, "型号/名称");
    EXPECT_EQ(xlsCell(xls, 1, 4).number, 21);
    screen->close();
}

// A summary that finds nothing empties the grid and shows 0 for each figure of the status bar, not those of the
// summary before it: by 统计 as by the printing buttons, on every screen.
TEST_F(QuantitySummaryTest, ASummaryThatFindsNothingShowsZeroes)
{
    // The button may be a print button rather than 统计. SpinEdit2 set to 7 picks July, which has no
    // rows.
    struct Case
    {
        const char *name;
        std::function<QWidget *()> open;
        QStringList found;         // the status bar after the summary that finds rows
        const char *grid;          // that shows the result
        const char *field, *typed; // what makes the next summary find nothing
        const char *button;
        QString message;
    };
    const QList<Case> cases = {
        {"员工所做工序汇总",
         [this] { return open<TFormygclhz>(); },
         {"4", "21.5"},
         "DBGrid1",
         "Edit2",
         "赵六",
         "spSkinButton1",
         "没有您需要查询的记录！"},
        {"员工所做工序汇总, 按车间打印",
         [this] { return open<TFormygclhz>(); },
         {"4", "21.5"},
         "DBGrid1",
         "SpinEdit2",
         "7",
         "spSkinButton2",
         "没有您需要查询的记录！"},
        {"员工所做工序汇总, 按员工打印",
         [this] { return open<TFormygclhz>(); },
         {"4", "21.5"},
         "DBGrid1",
         "SpinEdit2",
         "7",
         "spSkinButton3",
         "没有您需要汇总的记录！"},
        {"车间产量汇总",
         [this] { return open<TFormcjclhz>(); },
         {"3", "21.5"},
         "DBGrid1",
         "Edit1",
         "G9",
         "spSkinButton1",
         "没有您需要汇总的记录！"},
        {"车间产量汇总, 打印",
         [this] { return open<TFormcjclhz>(); },
         {"3", "21.5"},
         "DBGrid1",
         "SpinEdit2",
         "7",
         "spSkinButton3",
         "没有您需要汇总的记录！"},
        {"款式汇总",
         [this] { return open<TFormkhhzcx>(); },
         {"21.5", "32.5"},
         "DBGrid1",
         "Edit2",
         "G9",
         "spSkinButton1",
         "没有您需要查询的记录！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *screen = c.open();
        click(screen, "spSkinButton1");
        // The first summary must find rows, so stale figures would show if the empty one left
        // them.
        ASSERT_EQ(status(screen), c.found);
        ASSERT_FALSE(gridRows(screen, c.grid).isEmpty());

        type(screen, c.field, c.typed);
        click(screen, c.button);
        // Exactly one message must be shown, and it must carry the 提示 title.
        const QList<ScriptedMessageService::Shown> shown = msg().takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, c.message);
        EXPECT_EQ(shown[0].title, "提示");
        EXPECT_EQ(gridRows(screen, c.grid), QStringList());
        EXPECT_EQ(status(screen), (QStringList{"0", "0"}));
        screen->close();
    }
}

// The status bar's figures are those of the grid shown, whatever changed it: a change of the workshop option
// closes the result and its figures, each period of 款式汇总 shows its own grid's, and 打印 leaves the grid as the
// workshop option shows the printed month, so that a process of two workshops is one line.
TEST_F(QuantitySummaryTest, TheStatusBarShowsTheFiguresOfTheGridShown)
{
    // A second workshop's G1 collar: per workshop G1 has two lines, per process 12.5 + 2 = 14.5,
    // and June totals 23.5.
    piece("2024-06-06", "E02", "李四", "缝制车间", "衬衫", "G1", "领子", 1.5, 2);
    // Returns the last visible grid in child order, or null if none is visible.
    const auto shownGrid = [](QWidget *screen) {
        ListGridView *shown = nullptr;
        for (auto *grid : screen->findChildren<ListGridView *>()) {
            if (grid->isVisible())
                shown = grid;
        }
        return shown;
    };
    // The row count or the quantity, and the quantity or the amount, of a grid.
    const auto figuresOf = [](ListGridView *grid) {
        QList<double> sums(2, 0);
        QList<int> summed; // the columns of quantity and amount
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            if (title.contains("总数量") || title.contains("金额"))
                summed << c;
        }
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            for (int i = 0; i < summed.size(); ++i)
                sums[i] += cell(grid, r, summed[i]).toDouble();
        }
        const QList<double> figures =
            summed.size() == 2 ? sums : QList<double>{double(grid->model()->rowCount()), sums[0]};
        return QStringList{QString::number(figures[0]), QString::number(figures[1])};
    };
    struct Step
    {
        const char *what;
        std::function<void(QWidget *)> act;
        QStringList rows;   // of the grid shown
        QStringList status; // as the grid shown gives it
    };
    struct Case
    {
        const char *name;
        std::function<QWidget *()> open;
        QList<Step> steps;
    };
    const auto summarise = [](QWidget *screen) { click(screen, "spSkinButton1"); };
    const auto option = [](const char *name) {
        return [name](QWidget *screen) { clickOption(find<QRadioButton>(screen, name)); };
    };
    const QStringList perWorkshop = {"1|2024|6|裁剪车间|衬衫|G1|领子|12.5", "2|2024|6|裁剪车间|裤子|G3|裤脚|6",
                                     "3|2024|6|缝制车间|衬衫|G1|领子|2", "4|2024|6|缝制车间|衬衫|G2|袖口|3"};
    const QStringList perProcess = {"1|2024|6|G3|裤脚|6", "2|2024|6|G1|领子|14.5", "3|2024|6|G2|袖口|3"};
    // Changing the workshop option empties the grid and zeroes the status. On 款式汇总, switching
    // period options shows that period's own grid and figures without a new summary.
    const QList<Case> cases = {
        {"车间产量汇总, the workshop option",
         [this] { return open<TFormcjclhz>(); },
         {{"统计", summarise, perWorkshop, {"4", "23.5"}},
          {"不包括车间统计", option("rb2"), {}, {"0", "0"}},
          {"统计", summarise, perProcess, {"3", "23.5"}},
          {"包括车间统计", option("rb1"), {}, {"0", "0"}}}},
        {"款式汇总, the period",
         [this] { return open<TFormkhhzcx>(); },
         {{"统计",
           summarise,
           {"2024|6|衬衫|G1|领子|14.5000|22.0000", "2024|6|衬衫|G2|袖口|3.0000|1.5000",
            "2024|6|裤子|G3|裤脚|6.0000|12.0000"},
           {"23.5", "35.5"}},
          {"时间段汇总", [](QWidget *screen) { chooseRange(screen, "2024-05-31", "2024-06-03"); }, {}, {"0", "0"}},
          {"统计", summarise, {"衬衫|G1|领子|14.0000|21.0000", "衬衫|G2|袖口|3.0000|1.5000"}, {"17", "22.5"}},
          {"月汇总",
           option("RadioButton1"),
           {"2024|6|衬衫|G1|领子|14.5000|22.0000", "2024|6|衬衫|G2|袖口|3.0000|1.5000",
            "2024|6|裤子|G3|裤脚|6.0000|12.0000"},
           {"23.5", "35.5"}},
          {"时间段汇总",
           option("RadioButton2"),
           {"衬衫|G1|领子|14.0000|21.0000", "衬衫|G2|袖口|3.0000|1.5000"},
           {"17", "22.5"}}}},
        {"车间产量汇总, 打印",
         [this] { return open<TFormcjclhz>(); },
         {{"不包括车间统计 over a range",
           [&](QWidget *screen) {
               // A per-process range over May and June gives 4 lines and 23.5 + 4 = 27.5; printing
               // then shows the June month instead.
               option("rb2")(screen);
               chooseRange(screen, "2024-05-01", "2024-06-30");
               summarise(screen);
           },
           {"1|2024|6|G3|裤脚|6", "2|2024|5|G1|领子|4", "3|2024|6|G1|领子|14.5", "4|2024|6|G2|袖口|3"},
           {"4", "27.5"}},
          {"打印",
           [](QWidget *screen) {
               withNextModal([](QDialog *) {});
               click(screen, "spSkinButton3");
           },
           perProcess,
           {"3", "23.5"}},
          {"包括车间统计, 打印",
           [&](QWidget *screen) {
               option("rb1")(screen);
               withNextModal([](QDialog *) {});
               click(screen, "spSkinButton3");
           },
           perWorkshop,
           {"4", "23.5"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *screen = c.open();
        for (const Step &step : c.steps) {
            SCOPED_TRACE(step.what);
            step.act(screen);
            ListGridView *shown = shownGrid(screen);
            EXPECT_EQ(gridRows(screen, shown->objectName()), step.rows);
            EXPECT_EQ(status(screen), step.status);
            // Besides matching the expected figures, the status must agree with what the shown
            // grid itself sums to.
            EXPECT_EQ(status(screen), figuresOf(shown));
        }
        // No step may raise a message.
        EXPECT_EQ(takeTexts(), QStringList());
        screen->close();
    }
}

// Switching between a month and a date range moves nothing a clerk may click next.
TEST_F(QuantitySummaryTest, SwitchingThePeriodMovesNoButtonOrChoice)
{
    const QList<QPair<const char *, std::function<QWidget *()>>> screens = {
        {"员工所做工序汇总", [this] { return open<TFormygclhz>(); }},
        {"车间产量汇总", [this] { return open<TFormcjclhz>(); }},
        {"款式汇总", [this] { return open<TFormkhhzcx>(); }},
    };
    for (const auto &[name, openScreen] : screens) {
        SCOPED_TRACE(name);
        QWidget *screen = openScreen();
        QList<QWidget *> clickable;
        // Only visible buttons and options are collected, once, in month mode; the same widgets
        // are compared after each switch.
        for (QWidget *w : screen->findChildren<QWidget *>()) {
            if ((qobject_cast<QPushButton *>(w) || qobject_cast<QRadioButton *>(w)) && w->isVisible())
                clickable << w;
        }
        // At least four, so the comparison cannot pass on an empty list.
        ASSERT_GE(clickable.size(), 4);
        const auto places = [&] {
            // Pending layout events are handled so positions reflect the mode just chosen.
            QApplication::processEvents();
            QStringList list;
            for (QWidget *w : clickable) {
                const QPoint at = w->mapTo(screen, QPoint(0, 0));
                list << QString("%1 %2,%3").arg(w->objectName()).arg(at.x()).arg(at.y());
            }
            return list;
        };
        const QStringList byMonth = places();
        clickOption(find<QRadioButton>(screen, "RadioButton2"));
        EXPECT_EQ(places(), byMonth) << "by date range";
        clickOption(find<QRadioButton>(screen, "RadioButton1"));
        EXPECT_EQ(places(), byMonth) << "by month again";
        screen->close();
    }
}

TEST_F(QuantitySummaryTest, SummingShowsTheBusyCursorAndANoticeWhileItRuns)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *()> open;
        Dataset *result;
    };
    const QList<Case> cases = {
        {"员工所做工序汇总", [this] { return open<TFormygclhz>(); }, dbhouse->qc1},
        {"车间产量汇总", [this] { return open<TFormcjclhz>(); }, dbhouse->qc1},
        {"款式汇总", [this] { return open<TFormkhhzcx>(); }, dbhouse->qkh},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *screen = c.open();
        QStringList whileOpening;
        // Used as the connections' context, so they are dropped when it is destroyed at the end of
        // each pass.
        QObject watching;
        for (Dataset *q : {c.result, dbhouse->qsum}) {
            // q is captured by value because the loop variable changes between connections.
            QObject::connect(q, &Dataset::reset, &watching, [&whileOpening, screen, q] {
                // reset also fires while a dataset closes; only open states are recorded.
                if (!q->isOpen())
                    return;
                const QCursor *cursor = QApplication::overrideCursor();
                auto *notice = screen->findChild<QLabel *>("BusyNotice");
                whileOpening << QString("%1 %2 %3")
                                    .arg(q->objectName(), cursor && cursor->shape() == Qt::WaitCursor ? "busy" : "idle",
                                         notice && notice->isVisible() ? notice->text() : "no notice");
            });
        }
        click(screen, "spSkinButton1");
        // The result dataset opens first and qsum second, each while the busy cursor and the
        // notice are shown.
        EXPECT_EQ(whileOpening,
                  (QStringList{c.result->objectName() + " busy 正在统计，请稍候……", "qsum busy 正在统计，请稍候……"}));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(screen->findChild<QLabel *>("BusyNotice"), nullptr);
        screen->close();
    }
}
