/*
 * Drives the wage-slip screen TFormgzsc the way a clerk does, using the WageSlipTest helpers, and
 * checks the results. Each case seeds the pay tables (piece, time, bonus, deduction and overtime
 * wages), opens a fresh screen and runs either a month or a date range. It then compares the hfsck
 * slip rows, the grid's visible cells, status panels 1 and 3 and the progress bar with fixed
 * expectations. The later tests cover the bracket bonus switch, rollback after a failed run,
 * progress steps, how the radios switch the controls, the date picker, export, and the piece-wage
 * column colour and window flags.
 */
#include "reports/wagesliptest.h"

#include <QToolTip>

#include "core/pick/tbrdateform.h"

namespace {

// One table-driven case: name labels failures through SCOPED_TRACE, data seeds the pay rows, and
// the expected texts are compared line by line after run.
struct RunCase
{
    const char *name;
    std::function<void()> data;
    // The run as the clerk starts it.
    std::function<void(TFormgzsc *)> run;
    // Nulls read back from hfsck as <null>, while the grid shows the same column as an empty cell.
    QStringList slips; // hfsck rows, slipColumns
    QStringList grid;  // the grid's visible cells
    // count is status panel 1 (the number of slips) and total is panel 3 (the sum of sfje).
    QString count;
    QString total;
};

} // namespace

TEST_F(WageSlipTest, RunsEachCaseThroughTheScreen)
{
    const QList<RunCase> cases = {
        {"piece wages of the chosen month only",
         [this] {
             // Only the March 2024 rows count: 1.5×10 + 2×3 = 21. The April 2024 row and the March
             // 2023 row fall outside year 2024, month 3.
             piece(2024, 3, "2024-03-04", "E01", "张三", 1.5, 10);
             piece(2024, 3, "2024-03-05", "E01", "张三", 2, 3);
             piece(2024, 4, "2024-04-01", "E01", "张三", 5, 10);
             piece(2023, 3, "2023-03-01", "E02", "李四", 5, 10);
         },
         [this](TFormgzsc *f) { runMonth(f, 2024, 3); },
         {"E01|张三|zs|2024|3|裁剪车间|21|<null>|0|<null>|<null>|0|21"},
         {"2024|3|E01|张三|裁剪车间|21||0|||0|21"},
         "1",
         "21"},
        {"time wages: added to a piece-wage slip, a slip of their own without one",
         [this] {
             // E01 has piece wage 15 and time wage 10, so sfje is 25. E02 has no piece wage, so je
             // is 0 and jsje is 100 + 50.5 = 150.5. April's 70 is excluded, and the total is
             // 175.5.
             piece(2024, 3, "2024-03-04", "E01", "张三", 1.5, 10);
             timeWage(2024, 3, "2024-03-10", "E01", "张三", 10);
             timeWage(2024, 3, "2024-03-10", "E02", "李四", 100);
             timeWage(2024, 3, "2024-03-11", "E02", "李四", 50.5);
             timeWage(2024, 4, "2024-04-11", "E02", "李四", 70);
         },
         [this](TFormgzsc *f) { runMonth(f, 2024, 3); },
         {"E01|张三|zs|2024|3|裁剪车间|15|10|0|<null>|<null>|0|25",
          "E02|李四|ls|2024|3|缝制车间|0|150.5|0|<null>|<null>|0|150.5"},
         {"2024|3|E01|张三|裁剪车间|15|10|0|||0|25", "2024|3|E02|李四|缝制车间|0|150.5|0|||0|150.5"},
         "2",
         "175.5"},
        {"attendance bonus only on an existing slip; two deductions summed",
         [this] {
             // E01: 100 + bonus 50 − (10 + 5.5) = 134.5. E03 has no piece, time or overtime wage,
             // so its bonus and deduction produce no slip.
             piece(2024, 3, "2024-03-04", "E01", "张三", 10, 10);
             bonus(2024, 3, "2024-03-31", "E01", "张三", 50);
             bonus(2024, 3, "2024-03-31", "E03", "孙七", 50);
             deduction(2024, 3, "2024-03-20", "E01", "张三", 10);
             deduction(2024, 3, "2024-03-21", "E01", "张三", 5.5);
             deduction(2024, 3, "2024-03-21", "E03", "孙七", 8);
         },
         [this](TFormgzsc *f) { runMonth(f, 2024, 3); },
         {"E01|张三|zs|2024|3|裁剪车间|100|<null>|0|50|<null>|15.5|134.5"},
         {"2024|3|E01|张三|裁剪车间|100||0|50||15.5|134.5"},
         "1",
         "134.5"},
        {"overtime alone makes a slip, which then takes the bonus and the deductions",
         [this] {
             // E04: 30 + 20 = 50. E05: 40 + 10 − 5 = 45. E09 is not in ryk, so its department is
             // empty. The total is 50 + 45 + 7 = 102.
             overtime(2024, 3, "2024-03-02", "E04", "王五", 30);
             overtime(2024, 3, "2024-03-03", "E04", "王五", 20);
             overtime(2024, 3, "2024-03-03", "E05", "赵六", 40);
             bonus(2024, 3, "2024-03-31", "E05", "赵六", 10);
             deduction(2024, 3, "2024-03-21", "E05", "赵六", 5);
             overtime(2024, 3, "2024-03-03", "E09", "无档案", 7);
         },
         [this](TFormgzsc *f) { runMonth(f, 2024, 3); },
         {"E04|王五|ww|2024|3|包装车间|0|0|50|<null>|<null>|0|50", "E05|赵六|zl|2024|3|包装车间|0|0|40|10|<null>|5|45",
          "E09|无档案|wda|2024|3||0|0|7|<null>|<null>|0|7"},
         {"2024|3|E04|王五|包装车间|0|0|50|||0|50", "2024|3|E05|赵六|包装车间|0|0|40|10||5|45",
          "2024|3|E09|无档案||0|0|7|||0|7"},
         "3",
         "102"},
        {"one employee under two spellings of his name gets one slip",
         [this] {
             // Both spellings share ygbh E01, so the sums merge: piece 10 + 5 = 15, time 4 + 6 =
             // 10, overtime 3, giving 28. The slip carries the name 张三.
             piece(2024, 3, "2024-03-04", "E01", "张三", 1, 10);
             piece(2024, 3, "2024-03-05", "E01", "張三", 1, 5);
             timeWage(2024, 3, "2024-03-10", "E01", "张三", 4);
             timeWage(2024, 3, "2024-03-10", "E01", "張三", 6);
             overtime(2024, 3, "2024-03-10", "E01", "張三", 3);
         },
         [this](TFormgzsc *f) { runMonth(f, 2024, 3); },
         {"E01|张三|zs|2024|3|裁剪车间|15|10|3|<null>|<null>|0|28"},
         {"2024|3|E01|张三|裁剪车间|15|10|3|||0|28"},
         "1",
         "28"},
        {"a name typed covers the names that begin with it",
         [this] {
             // The filter 张 keeps 张三 and 张三丰, whose names start with it. 李张 and 周张 contain it only
             // later and are left out. E06 has no ryk row, so no department.
             piece(2024, 3, "2024-03-04", "E01", "张三", 1, 10);
             piece(2024, 3, "2024-03-04", "E06", "张三丰", 1, 20);
             piece(2024, 3, "2024-03-04", "E07", "李张", 1, 30);
             timeWage(2024, 3, "2024-03-04", "E07", "李张", 30);
             overtime(2024, 3, "2024-03-04", "E08", "周张", 30);
         },
         [this](TFormgzsc *f) { runMonth(f, 2024, 3, "张"); },
         {"E01|张三|zs|2024|3|裁剪车间|10|<null>|0|<null>|<null>|0|10",
          "E06|张三丰|zsf|2024|3||20|<null>|0|<null>|<null>|0|20"},
         {"2024|3|E01|张三|裁剪车间|10||0|||0|10", "2024|3|E06|张三丰||20||0|||0|20"},
         "2",
         "30"},
        {"a date range includes both end days and writes year and month 0",
         [this] {
             // The range is judged by the row's date, not by nf/yf: the row filed under February
             // but dated 03-01 counts, and so does the April-filed overtime dated 03-15. Rows
             // outside the range carry 1000 so any leak shows. E01: 10 + 5 + bonus 2 = 17; E02: 7
             // − 1 = 6; E04: 9; total 32.
             piece(2024, 2, "2024-02-29", "E01", "张三", 1, 1000);
             piece(2024, 2, "2024-03-01", "E01", "张三", 1, 10);
             piece(2024, 3, "2024-03-31", "E01", "张三", 1, 5);
             piece(2024, 3, "2024-04-01", "E01", "张三", 1, 1000);
             timeWage(2024, 3, "2024-03-31", "E02", "李四", 7);
             timeWage(2024, 3, "2024-04-01", "E02", "李四", 1000);
             bonus(2024, 3, "2024-03-01", "E01", "张三", 2);
             deduction(2024, 3, "2024-03-31", "E02", "李四", 1);
             overtime(2024, 4, "2024-03-15", "E04", "王五", 9);
         },
         [this](TFormgzsc *f) { runRange(f, "2024-03-01", "2024-03-31"); },
         {"E01|张三|zs|0|0|裁剪车间|15|<null>|0|2|<null>|0|17", "E02|李四|ls|0|0|缝制车间|0|7|0|<null>|<null>|1|6",
          "E04|王五|ww|0|0|包装车间|0|0|9|<null>|<null>|0|9"},
         {"E01|张三|裁剪车间|15||0|2||0|17", "E02|李四|缝制车间|0|7|0|||1|6", "E04|王五|包装车间|0|0|9|||0|9"},
         "3",
         "32"},
        {"a date range open on one side, with a name",
         [this] {
             // An empty from date sets no lower bound, so the 2020 row counts: 10 + 5 = 15. The
             // row dated 03-02 is past the end, and 李四 fails the name filter.
             piece(2024, 2, "2020-01-01", "E01", "张三", 1, 10);
             piece(2024, 2, "2024-03-01", "E01", "张三", 1, 5);
             piece(2024, 2, "2024-03-02", "E01", "张三", 1, 1000);
             piece(2024, 2, "2024-03-01", "E02", "李四", 1, 10);
         },
         [this](TFormgzsc *f) { runRange(f, "", "2024-03-01", "张"); },
         {"E01|张三|zs|0|0|裁剪车间|15|<null>|0|<null>|<null>|0|15"},
         {"E01|张三|裁剪车间|15||0|||0|15"},
         "1",
         "15"},
        {"sums of amounts show as their shortest text",
         [this] {
             // hfsck stores the raw double sum 0.30000000000000004, while the grid and the total
             // panel show 0.3.
             piece(2024, 3, "2024-03-04", "E01", "张三", 0.1, 1);
             piece(2024, 3, "2024-03-05", "E01", "张三", 0.2, 1);
         },
         [this](TFormgzsc *f) { runMonth(f, 2024, 3); },
         {"E01|张三|zs|2024|3|裁剪车间|0.30000000000000004|<null>|0|<null>|<null>|0|0.30000000000000004"},
         {"2024|3|E01|张三|裁剪车间|0.3||0|||0|0.3"},
         "1",
         "0.3"},
        {"a month without any pay gives no slips",
         [this] { piece(2024, 4, "2024-04-01", "E01", "张三", 1, 1); },
         [this](TFormgzsc *f) { runMonth(f, 2024, 3); },
         {},
         {},
         "0",
         "0"},
    };

    // The fixture's SetUp runs once for the whole test, so every case empties the five pay tables
    // itself. ryk keeps its employees.
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        // hfsck is not emptied here; the OLD row is absent from every expected slip list, so each
        // run must replace it.
        for (const char *table : {"jjgzbak", "x_jsgzb", "x_kqjlb", "gzkk", "gzjb"})
            run(QString("delete from %1").arg(QLatin1String(table)));
        // A slip left from an earlier run must not survive the next.
        run("insert into hfsck(ygbh,ygxm,je,sfje) values('OLD','旧工资单',1,1)");
        c.data();
        // A new screen per case, closed at the end, so no field values carry over between cases.
        TFormgzsc *form = openScreen();
        c.run(form);
        EXPECT_EQ(lines(rows(slipColumns)), lines(c.slips));
        EXPECT_EQ(lines(gridRows(form)), lines(c.grid));
        EXPECT_EQ(panel(form, 1), c.count.toStdString());
        EXPECT_EQ(panel(form, 3), c.total.toStdString());
        // After a run the bar is reset to 0. A range with maximum above minimum keeps it a
        // determinate bar.
        auto *bar = child<QProgressBar>(form, "pg1");
        EXPECT_EQ(bar->value(), 0);
        EXPECT_GT(bar->maximum(), bar->minimum()) << "an empty bar, not a busy one";
        form->close();
    }
}

// Brackets are (bonus, from, to). E01's 500 lies in 0..500 and 0..1000 and gets the smaller bonus
// 33.337; sfje 533.337 is stored as 533.34. E02's 1000 hits the upper bound, giving 100 + 1000 +
// 5000 = 6100. E05 matches no bracket, and the 2000..3000 bracket matches nobody.
TEST_F(WageSlipTest, BracketsPayTheSmallestBonusWhoseRangeHoldsThePieceWage)
{
    bracket(100, 0, 1000);
    bracket(33.337, 0, 500);
    bracket(300, 1000.01, 9999);
    bracket(5, 2000, 3000);
    piece(2024, 3, "2024-03-04", "E01", "张三", 1, 500);   // in 0..500 and 0..1000: the smaller bonus
    piece(2024, 3, "2024-03-04", "E02", "李四", 1, 1000);  // on the upper bound of 0..1000
    timeWage(2024, 3, "2024-03-04", "E02", "李四", 5000);  // time wages do not lift a bracket
    piece(2024, 3, "2024-03-04", "E05", "赵六", 1, 10000); // above every bracket
    overtime(2024, 3, "2024-03-04", "E04", "王五", 20);    // piece wage 0 lies in 0..500

    const QStringList on = {"E01|500|33.337|533.34", "E02|1000|100|6100", "E04|0|33.337|53.34",
                            "E05|10000|<null>|10000"};
    const QStringList off = {"E01|500|<null>|500", "E02|1000|<null>|6000", "E04|0|<null>|20", "E05|10000|<null>|10000"};
    const struct
    {
        const char *switchText;
        QStringList expected;
    } cases[] = {{"是", on}, {"否", off}, {"是 ", off}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.switchText);
        // The switch is set before the screen opens, and each case runs on a fresh screen.
        Global->s_sfcc = QString::fromUtf8(c.switchText);
        TFormgzsc *form = openScreen();
        runMonth(form, 2024, 3);
        EXPECT_EQ(lines(rows("select ygbh,je,tcgz,sfje from hfsck order by ygbh")), lines(c.expected));
        form->close();
    }
}

TEST_F(WageSlipTest, AFailedRunLeavesThePreviousSlips)
{
    piece(2024, 3, "2024-03-04", "E01", "张三", 1, 10);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);
    const QStringList before = rows(slipColumns);
    ASSERT_EQ(before.size(), 1);

    // A date that does not convert stops the run before anything is deleted.
    piece(2024, 3, "2024-03-05", "E02", "李四", 1, 10);
    // 2024-02-30 fails to convert, so the run stops with a message and E02's new row never becomes
    // a slip.
    runRange(form, "2024-02-30", "2024-03-31");
    EXPECT_EQ(lines(takeTexts()), lines(QStringList{"'2024-02-30' 不是有效的日期"}));
    EXPECT_EQ(lines(rows(slipColumns)), lines(before));

    // A statement that fails half-way rolls the whole run back.
    bonus(2024, 3, "2024-03-31", "E01", "张三", 5); // the bar has moved when the deductions fail
    // With gzkk gone the deductions statement fails part-way through the run. rb1 switches back to
    // month mode, and the button reruns with March 2024 still typed in.
    run("drop table gzkk");
    clickOption(child<QRadioButton>(form, "rb1"));
    click(form, "spSkinButton2");
    const QList<ScriptedMessageService::Shown> shown = msg().takeShown();
    ASSERT_EQ(shown.size(), 1);
    // Exactly one database-failure message is shown, and its detail names the failing table. The
    // slips, the grid and the bar are left as before the run.
    EXPECT_EQ(shown[0].text, "数据库操作失败，这次操作没有完成。");
    EXPECT_TRUE(shown[0].detail.contains("gzkk")) << shown[0].detail.toStdString();
    EXPECT_EQ(lines(rows(slipColumns)), lines(before));
    EXPECT_EQ(lines(gridRows(form)), lines(QStringList{"2024|3|E01|张三|裁剪车间|10||0|||0|10"}));
    EXPECT_EQ(child<QProgressBar>(form, "pg1")->value(), 0);
}

// Five employees give five groups, so the bar steps 1..5 and then resets. valueChanged records
// changes only.
TEST_F(WageSlipTest, ProgressBarAdvancesPerGroup)
{
    for (int i = 0; i < 5; ++i)
        piece(2024, 3, "2024-03-04", QString("E1%1").arg(i), "某人", 1, 1);
    TFormgzsc *form = openScreen();
    auto *bar = child<QProgressBar>(form, "pg1");
    QList<int> values;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { values << v; });
    runMonth(form, 2024, 3);
    EXPECT_EQ(values, (QList<int>{1, 2, 3, 4, 5, 0}));
}

TEST_F(WageSlipTest, ShowStartsOnTodayAndTheRadiosSwitchTheRangeControls)
{
    TFormgzsc *form = openScreen();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(child<QSpinBox>(form, "SpinEdit1")->value(), today.year());
    EXPECT_EQ(child<QSpinBox>(form, "SpinEdit2")->value(), today.month());
    EXPECT_EQ(child<QLineEdit>(form, "Edit3")->text().toStdString(), today.toString("yyyy-MM-dd").toStdString());
    EXPECT_EQ(child<QLineEdit>(form, "Edit4")->text().toStdString(), today.toString("yyyy-MM-dd").toStdString());
    auto *rb1 = child<QRadioButton>(form, "rb1");
    auto *rb2 = child<QRadioButton>(form, "rb2");
    auto *edit2 = child<QLineEdit>(form, "Edit2");
    auto *grid = child<ListGridView>(form, "DBGrid1");
    EXPECT_TRUE(rb1->isChecked());
    // Edit2 starts out visible even though rb1 is checked; it hides only once rb1 is clicked
    // again.
    EXPECT_TRUE(edit2->isVisible()); // visible until the month radio is chosen again
    EXPECT_FALSE(child<QPushButton>(form, "BitBtn1")->isVisible());
    EXPECT_FALSE(child<QPushButton>(form, "spSkinButton6")->isVisible());

    // Range mode hides grid columns 0 and 1, and the run below must not show them again.
    QTest::mouseClick(rb2, Qt::LeftButton);
    EXPECT_FALSE(rb1->isChecked());
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(1));
    // The columns stay hidden when a run reopens the slips.
    piece(2024, 3, "2024-03-04", "E01", "张三", 1, 10);
    click(form, "spSkinButton2");
    EXPECT_TRUE(grid->isColumnHidden(0));

    // Month mode hides the three range edits, shows column 0 again and gives column 1 width 62.
    QTest::mouseClick(rb1, Qt::LeftButton);
    EXPECT_FALSE(rb2->isChecked());
    for (const char *name : {"Edit2", "Edit3", "Edit4"})
        EXPECT_FALSE(child<QLineEdit>(form, name)->isVisible()) << name;
    EXPECT_FALSE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->columnWidth(1), 62);
    QTest::mouseClick(rb2, Qt::LeftButton);
    EXPECT_TRUE(edit2->isVisible());
}

TEST_F(WageSlipTest, DateButtonPicksIntoTheFromEditAndMovesOnToTheToEdit)
{
    TFormgzsc *form = openScreen();
    // The offscreen platform activates no window by itself, and the click needs focus to show the
    // date button.
    QApplication::setActiveWindow(form);
    auto *from = child<QLineEdit>(form, "Edit3");
    auto *button = child<QPushButton>(form, "BitBtn1");
    QTest::mouseClick(from, Qt::LeftButton);
    EXPECT_TRUE(button->isVisible());
    // The handler is registered before the click, because the picker opens modally inside it. It
    // picks 2024-02-29 and confirms with OK.
    onNextModal([](QWidget *dialog) {
        auto *picker = qobject_cast<TBrDateForm *>(dialog);
        ASSERT_TRUE(picker);
        pickDate(picker, QDate(2024, 2, 29));
        QTest::mouseClick(picker->OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(from->text().toStdString(), "2024-02-29");
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(form->focusWidget(), child<QLineEdit>(form, "Edit4"));
}

TEST_F(WageSlipTest, ExportWritesTheSlipsOnlyAfterARun)
{
    TFormgzsc *form = openScreen();
    // Before any run there are no slips, so the export asks for no file and shows no message.
    click(form, "spSkinButton4"); // nothing to export yet: no question, no message

    piece(2024, 3, "2024-03-04", "E01", "张三", 1, 10);
    runMonth(form, 2024, 3);
    const QString path = QDir(folder()).filePath("slips.xls");
    // answerFile scripts the save dialog's answer for the next export.
    msg().answerFile(path);
    click(form, "spSkinButton4");
    EXPECT_EQ(lines(takeTexts()), lines(QStringList{"数据导出完毕！\nExcel文件已保存到：" + path}));
    EXPECT_TRUE(QFile::exists(path));

    // Closing the screen must also close dbhouse->qobtj, which holds the slip list.
    form->close(); // closing the screen closes its slip list
    EXPECT_FALSE(dbhouse->qobtj->isOpen());
}

TEST_F(WageSlipTest, PieceWageColumnKeepsTheTooltipColourAndTheScreenHasNoCloseBox)
{
    // The rights screen leaves the hint colour white when it closes; the slip grid does not follow it.
    const QPalette hints = QToolTip::palette();
    // The tooltip palette is white only while the screen is built, then restored. The je column
    // must still take the application palette's ToolTipBase.
    QPalette white = hints;
    white.setColor(QPalette::ToolTipBase, Qt::white);
    QToolTip::setPalette(white);
    TFormgzsc *form = openScreen();
    QToolTip::setPalette(hints);

    const GridColumn &je = child<ListGridView>(form, "DBGrid1")->datasetModel()->column(5);
    EXPECT_EQ(je.field.toStdString(), "je");
    EXPECT_EQ(je.color, QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_NE(je.color, QColor(Qt::white));
    // The screen shows neither a close box nor minimise/maximise buttons.
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
}
