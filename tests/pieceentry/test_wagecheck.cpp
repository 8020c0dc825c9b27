/*
 * Tests the month wage-check dialog TFormmthzcx against piece-wage rows seeded into jjgzbak. It
 * covers the month and date-range queries with their employee, department, model and order
 * filters, the daily detail, the Excel export, the printed reports and the busy notice shown while
 * a query runs. SetUp seeds rows through piece(), which stores price x quantity as the amount, and
 * then overwrites one amount so the tests can show that the dialog recomputes it. open() shows a
 * dialog already set to 2024 and month 5. The other helpers read back what a dialog shows: visible
 * grid cells, preview texts, widget positions, and the texts of a laid-out report.
 */
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "basicdata/basiclisttest.h"
#include "core/data/tdbhouse.h"
#include "core/print/report.h"
#include "core/print/reportlayout.h"
#include "core/print/reportpreview.h"
#include "core/widgets/listgridview.h"
#include "pieceentry/tformgzlr2.h"
#include "pieceentry/tformmthzcx.h"
#include "pieceentry/tformsglr.h"
#include "pieceentry/wagechecklayouts.h"

namespace {

// Saved piece wages of May 2024 (and one row of June), with two prices for one process, a row without a name and
// a stored amount that disagrees with price x quantity.
class WageCheckTest : public BasicListTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so the rows below go into its database.
        BasicListTest::SetUp();
        // Only E01 and E02 are in ryk; the row of E03 further down also carries no name of its
        // own.
        run("insert into ryk(ygbh,ygxm,bmmc) values('E01','张三','裁剪车间'),('E02','李四','缝制车间')");
        // This row and the next share date, employee, process, price 1.5 and order D1. The month
        // query shows them as one line, 1.5 x 14 = 21. That 21 also proves the recompute: the
        // stored amounts after the update below are 15 and 999.
        piece("2024-05-03", "E01", "张三", "裁剪车间", "衬衫", "领子", 1.5, 10, "D1");
        piece("2024-05-03", "E01", "张三", "裁剪车间", "衬衫", "领子", 1.5, 4, "D1");
        // The same process at another price, 1.6, stays a line of its own: 2 | 3.2.
        piece("2024-05-04", "E01", "张三", "裁剪车间", "衬衫", "领子", 1.6, 2, "D2");
        // Model 衬衫长款 begins with 衬衫. A date-range query for 衬衫 without a name matches it, but the
        // month query's exact model filter does not.
        piece("2024-05-04", "E02", "李四", "缝制车间", "衬衫长款", "袖口", 0.35, 3, "D1");
        piece("2024-05-06", "E03", QString(), "缝制车间", "裤子", "裤脚", 2, 1, "D3");
        // A June row of quantity 100, so any leak past the month filter shows in every total.
        piece("2024-06-01", "E01", "张三", "裁剪车间", "衬衫", "领子", 1.5, 100, "D1");
        // A stored amount that differs from price x quantity: the summary recomputes it.
        run("update jjgzbak set je=999 where sl=4");
    }

    // Year and month are taken from rq, so "2024-05-03" gives nf 2024 and yf 5. The date is stored
    // with a midnight time, a null ygxm becomes SQL NULL rather than an empty text, the unit is
    // always 件, and je is gxdj x sl (1.5 x 10 = 15).
    void piece(const QString &rq, const QString &ygbh, const QString &ygxm, const QString &bmmc, const QString &hh,
               const QString &gxmc, double gxdj, double sl, const QString &djh)
    {
        const QDate date = QDate::fromString(rq, "yyyy-MM-dd");
        run("insert into jjgzbak(nf,yf,rq,ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj,sl,je,djh) values(?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {date.year(), date.month(), rq + " 00:00:00", ygbh, ygxm.isNull() ? QVariant() : QVariant(ygxm), bmmc, hh,
             gxmc, "件", gxdj, sl, gxdj * sl, djh});
    }

    // The unique_ptr destroys the dialog at the end of each test or loop pass, so no filter typed
    // earlier carries over.
    std::unique_ptr<TFormmthzcx> open()
    {
        auto dialog = std::make_unique<TFormmthzcx>();
        dialog->show();
        type(dialog.get(), "SpinEdit1", "2024");
        type(dialog.get(), "SpinEdit2", "5");
        return dialog;
    }

    // The visible cells of a grid, a row a line, the record number left out.
    static QStringList gridRows(const QWidget *dialog, const QString &name)
    {
        // Column 0 holds the record number and hidden columns are skipped, so lines compare only
        // what the clerk sees, joined by |.
        auto *grid = find<ListGridView>(dialog, name);
        QStringList result;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < grid->model()->columnCount(); ++c) {
                if (!grid->isColumnHidden(c))
                    cells << cell(grid, r, c);
            }
            result << cells.join('|');
        }
        return result;
    }

    // Clicks "打印工资核对表" (or another print button) and returns every text of the preview it opens, then
    // closes it.
    static QStringList previewTexts(QWidget *dialog, const char *button = "spSkinButton4")
    {
        QStringList texts;
        // The handler must be registered before the click: the texts are read from the modal
        // preview the click opens.
        onNextModal([&texts](QWidget *shown) {
            auto *preview = qobject_cast<ReportPreview *>(shown);
            // An ASSERT inside the lambda leaves only the lambda. The class name in its message
            // tells what opened instead of a preview.
            ASSERT_TRUE(preview) << shown->metaObject()->className();
            for (int page = 0; page < preview->reportLayout().pageCount(); ++page) {
                for (const ReportLayout::PlacedText &placed : preview->reportLayout().pageTexts(page))
                    texts << placed.text;
            }
            // Rejecting the preview closes it, so the click can return and the collected texts are
            // handed back.
            preview->reject();
        });
        click(dialog, button);
        return texts;
    }

    // Where a widget sits in the dialog, once the layout has settled.
    static QRect placeOf(QWidget *dialog, const QString &name)
    {
        // Pending layout events are handled first, so the geometry reflects the mode just switched
        // to.
        QApplication::processEvents();
        auto *widget = find<QWidget>(dialog, name);
        // The position is mapped to the dialog itself, so a move of any container in between also
        // changes the result.
        return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
    }

    // Every text the report prints, page after page.
    static QStringList printed(const Report &report)
    {
        // Texts are gathered page after page in placement order, so tests can compare a prefix or
        // a tail of the list.
        ReportLayout layout(report, ReportLayout::openDatasetsOnly());
        QStringList texts;
        for (int page = 0; page < layout.pageCount(); ++page) {
            for (const ReportLayout::PlacedText &placed : layout.pageTexts(page))
                texts << placed.text;
        }
        return texts;
    }
};

// One filter combination of the month query. An empty string leaves that filter blank; rows holds
// the expected grid lines.
struct QueryCase
{
    const char *name;
    QString employee, department, model, order;
    QStringList rows;
};

} // namespace

TEST_F(WageCheckTest, MonthQueryAppliesEachFilterAndRecomputesAmounts)
{
    // Shared start of the two collar lines of E01; each line ends with price, quantity and
    // recomputed amount.
    const QString collar = "2024|5|E01|张三|裁剪车间|衬衫|领子|件|";
    // 张 matches 张三 from its start while 三 in the middle matches nothing. Model 衬衫 excludes 衬衫长款,
    // and order D2 keeps only the 1.6 row.
    const QList<QueryCase> cases = {
        {"no filter: every row of the month, also the one without a name",
         {},
         {},
         {},
         {},
         {collar + "1.50000|14|21", collar + "1.60000|2|3.2",
          "2024|5|E02|李四|缝制车间|衬衫长款|袖口|件|0.35000|3|1.05", "2024|5|E03||缝制车间|裤子|裤脚|件|2.00000|1|2"}},
        {"name matches from its start", "张", {}, {}, {}, {collar + "1.50000|14|21", collar + "1.60000|2|3.2"}},
        {"a name in the middle matches nothing", "三", {}, {}, {}, {}},
        {"department exactly",
         {},
         "缝制车间",
         {},
         {},
         {"2024|5|E02|李四|缝制车间|衬衫长款|袖口|件|0.35000|3|1.05", "2024|5|E03||缝制车间|裤子|裤脚|件|2.00000|1|2"}},
        {"model exactly", {}, {}, "衬衫", {}, {collar + "1.50000|14|21", collar + "1.60000|2|3.2"}},
        {"order exactly", {}, {}, {}, "D2", {collar + "1.60000|2|3.2"}},
    };
    for (const QueryCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = open();
        type(dialog.get(), "Edit1", c.employee);
        type(dialog.get(), "ComboBox1", c.department);
        type(dialog.get(), "Edit2", c.model);
        type(dialog.get(), "Edit3", c.order);
        // spSkinButton1 runs the query with the filters just typed.
        click(dialog.get(), "spSkinButton1");
        EXPECT_EQ(gridRows(dialog.get(), "DBGrid1"), c.rows);
    }
}

TEST_F(WageCheckTest, DateRangeMatchesTheModelFromItsStartOnlyWithoutAName)
{
    auto dialog = open();
    // The date-range option hides the month grid DBGrid1 and the daily-detail button
    // spSkinButton5.
    clickOption(find<QRadioButton>(dialog.get(), "RadioButton2"));
    EXPECT_TRUE(find<ListGridView>(dialog.get(), "DBGrid1")->isHidden());
    EXPECT_FALSE(find<QPushButton>(dialog.get(), "spSkinButton5")->isVisible());
    // The range from 05-04 to 05-31 drops both rows of 05-03. Model 衬衫 without a name keeps 衬衫长款
    // as well, matching from the start.
    type(dialog.get(), "Edit4", "2024-05-04");
    type(dialog.get(), "Edit5", "2024-05-31");
    type(dialog.get(), "Edit2", "衬衫");
    click(dialog.get(), "spSkinButton1");
    EXPECT_EQ(gridRows(dialog.get(), "DBGrid2"), (QStringList{"E01|张三|裁剪车间|衬衫|领子|件|1.60000|2|3.2",
                                                              "E02|李四|缝制车间|衬衫长款|袖口|件|0.35000|3|1.05"}));

    // Remembered so the failed query below can be shown to leave the grid as it was.
    const QStringList shown = gridRows(dialog.get(), "DBGrid2");
    // Month 13 makes the to-date fail to convert.
    type(dialog.get(), "Edit5", "2024-13-01");
    click(dialog.get(), "spSkinButton1");
    EXPECT_EQ(takeTexts().size(), 1) << "a date that does not convert stops the query with a message";
    EXPECT_EQ(gridRows(dialog.get(), "DBGrid2"), shown);

    type(dialog.get(), "Edit5", "2024-05-31");
    // With a name the model must match exactly, and 李四's only row is of 衬衫长款, so nothing is found.
    type(dialog.get(), "Edit1", "李");
    click(dialog.get(), "spSkinButton1");
    EXPECT_EQ(gridRows(dialog.get(), "DBGrid2"), QStringList{}) << "with a name the model must match exactly";
}

TEST_F(WageCheckTest, DailyDetailSaysSoWhenEmptyAndPreviewsOtherwise)
{
    auto dialog = open();
    // 王 matches no employee, so the detail shows its message instead of a preview.
    type(dialog.get(), "Edit1", "王");
    click(dialog.get(), "spSkinButton5");
    EXPECT_EQ(takeTexts(), QStringList{"没有查询到您需要的记录！"});

    type(dialog.get(), "Edit1", "");
    bool previewed = false;
    // Registered before the click because the preview is modal.
    withNextModal([&](QDialog *) { previewed = true; });
    click(dialog.get(), "spSkinButton5");
    EXPECT_TRUE(previewed);
    EXPECT_FALSE(find<ListGridView>(dialog.get(), "DBGrid3")->isHidden());
    // The detail always filters by name, so the row without one is left out.
    EXPECT_EQ(gridRows(dialog.get(), "DBGrid3"),
              (QStringList{"5|2024-05-03|E01|张三|裁剪车间|衬衫|领子|件|1.50000|14|21",
                           "5|2024-05-04|E01|张三|裁剪车间|衬衫|领子|件|1.60000|2|3.2",
                           "5|2024-05-04|E02|李四|缝制车间|衬衫长款|袖口|件|0.35000|3|1.05"}));
}

TEST_F(WageCheckTest, ExportWritesTheGridAndDoesNothingBeforeAQuery)
{
    auto dialog = open();
    // Before any query the export shows no message at all.
    click(dialog.get(), "spSkinButton2");
    EXPECT_EQ(takeTexts(), QStringList{});

    click(dialog.get(), "spSkinButton1");
    const QString path = folder() + "/核对.xls";
    // Supplies the path the export's file dialog will return.
    msg().answerFile(path);
    click(dialog.get(), "spSkinButton2");
    EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + path});
    BiffReader xls(path);
    ASSERT_TRUE(xls.ok());
    // Row 0 holds the headers, with 金额 in column 11. Row 1 is the first data line, whose amount 21
    // is written as a number.
    EXPECT_EQ(xlsCell(xls, 0, 11).text, "金额");
    EXPECT_EQ(xlsCell(xls, 1, 3).text, "E01");
    EXPECT_EQ(xlsCell(xls, 1, 11).number, 21);
}

TEST_F(WageCheckTest, MonthLayoutGroupsByEmployeeWithSumsAndThePeriod)
{
    auto dialog = open();
    click(dialog.get(), "spSkinButton1");
    // Built after the query, from the result the dialog now holds.
    const QStringList texts = printed(WageCheckReport(WageCheckLayout::ByMonth, "2024年5月"));
    // Under E01, 合计栏 sums 14 + 2 = 16 and 21 + 3.2 = 24.20, and the group of E02 follows.
    const QStringList expected = {"汇总明细表", "E01",  "张三",     "裁剪车间", "2024年5月", "货号", "工序名称",
                                  "单位",       "单价", "数量",     "金额",     "衬衫",      "领子", "件",
                                  "1.50000",    "14",   "21.00",    "衬衫",     "领子",      "件",   "1.60000",
                                  "2",          "3.20", "合计栏：", "16",       "24.20",     "E02"};
    EXPECT_EQ(texts.mid(0, expected.size()), expected);
    // The grand total is 14 + 2 + 3 + 1 = 20 and 21 + 3.2 + 1.05 + 2 = 27.25.
    EXPECT_EQ(texts.mid(texts.size() - 3), (QStringList{"总计栏", "20", "27.25"})); // amounts with 2 decimals
}

// 45.5 x 2.05 is 93.275 in the grid, though in binary it lies just below: every print rounds the cents from what
// the grid shows, a half up.
TEST_F(WageCheckTest, AHalfCentPrintsAsTheClerkRoundsIt)
{
    // 0.18 x 300 = 54 and 2.05 x 45.5 = 93.275, both on order D9, so filtering by D9 keeps just
    // these two.
    piece("2024-05-01", "E02", "李四", "缝制车间", "衬衫", "领子", 0.18, 300, "D9");
    piece("2024-05-02", "E02", "李四", "缝制车间", "衬衫", "袖口", 2.05, 45.5, "D9");
    auto dialog = open();
    type(dialog.get(), "Edit3", "D9");
    click(dialog.get(), "spSkinButton1");
    EXPECT_EQ(gridRows(dialog.get(), "DBGrid1"),
              (QStringList{"2024|5|E02|李四|缝制车间|衬衫|袖口|件|2.05000|45.5|93.275",
                           "2024|5|E02|李四|缝制车间|衬衫|领子|件|0.18000|300|54"}));

    // The wage check prints in grid order (袖口 first); the daily detail prints by date, so the
    // 05-01 collar row comes first. Both totals are 93.275 + 54 = 147.275, printed half up as
    // 147.28.
    const struct
    {
        const char *button, *what;
        QStringList amounts; // the texts with two decimals, in print order
    } cases[] = {
        {"spSkinButton4", "wage check: rows, 合计栏, 总计栏", {"93.28", "54.00", "147.28", "147.28"}},
        {"spSkinButton5", "daily detail: rows, 合计栏, 总计栏", {"54.00", "93.28", "147.28", "147.28"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList texts = previewTexts(dialog.get(), c.button);
        // Only texts with exactly two decimals remain, that is the amounts: prices print five
        // decimals and quantities none.
        EXPECT_EQ(texts.filter(QRegularExpression("^\\d+\\.\\d\\d$")), c.amounts) << texts.join(' ').toStdString();
    }
}

TEST_F(WageCheckTest, PrintingBeforeAQueryPrintsTheEmptyReport)
{
    auto dialog = open();
    bool previewed = false;
    withNextModal([&](QDialog *) { previewed = true; });
    click(dialog.get(), "spSkinButton4");
    EXPECT_TRUE(previewed);
    // Before a query the report still opens, with only its title and a zero total.
    EXPECT_EQ(printed(WageCheckReport(WageCheckLayout::ByMonth, "2024年5月")),
              (QStringList{"汇总明细表", "总计栏", "0", "0.00"}));
}

TEST_F(WageCheckTest, EntryScreensOpenItFromTheirSavedRecords)
{
    for (QWidget *screen : {static_cast<QWidget *>(new TFormgzlr2), static_cast<QWidget *>(new TFormsglr)}) {
        screen->show();
        QString opened;
        withNextModal([&](QDialog *dialog) { opened = dialog->windowTitle(); });
        // spSkinButton11 on each entry screen opens the dialog titled 汇总明细.
        click(screen, "spSkinButton11");
        EXPECT_EQ(opened, "汇总明细");
        screen->close();
    }
}

TEST_F(WageCheckTest, PrintsThePeriodOfTheQueriedFiguresNotOfEditsChangedSince)
{
    struct Case
    {
        const char *name;
        bool byDateRange;
        std::function<void(QWidget *)> changeAfterQuery;
        QString printed, notPrinted;
    };
    const QList<Case> cases = {
        {"month turned up after the query", false,
         [](QWidget *dialog) {
             auto *month = find<QSpinBox>(dialog, "SpinEdit2");
             // Clicking the spin box's inner widget gives it the focus, so Key_Up raises the month
             // from 5 to 6.
             QTest::mouseClick(month->childAt(month->rect().center()), Qt::LeftButton);
             QTest::keyClick(month, Qt::Key_Up);
             EXPECT_EQ(month->value(), 6);
         },
         "2024年5月", "2024年6月"},
        {"to-date retyped after the query", true, [](QWidget *dialog) { type(dialog, "Edit5", "2024-06-30"); },
         "日期从：2024-05-04 到: 2024-05-31", "日期从：2024-05-04 到: 2024-06-30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = open();
        // The range is typed before the query; the change that follows must not reach the printed
        // period.
        if (c.byDateRange) {
            clickOption(find<QRadioButton>(dialog.get(), "RadioButton2"));
            type(dialog.get(), "Edit4", "2024-05-04");
            type(dialog.get(), "Edit5", "2024-05-31");
        }
        click(dialog.get(), "spSkinButton1");
        c.changeAfterQuery(dialog.get());
        const QStringList texts = previewTexts(dialog.get());
        EXPECT_TRUE(texts.contains(c.printed)) << texts.join(' ').toStdString();
        EXPECT_FALSE(texts.contains(c.notPrinted));
    }
}

TEST_F(WageCheckTest, ModelButtonStaysShownAndSwitchingModesMovesNoButton)
{
    auto dialog = open();
    QTest::mouseClick(find<QLineEdit>(dialog.get(), "Edit1"), Qt::LeftButton);
    EXPECT_TRUE(find<QPushButton>(dialog.get(), "BitBtn1")->isVisible()) << "the model >>> shows without the focus";

    // Positions are taken in month mode and compared after switching to the date range and back
    // again.
    const QStringList names = {"spSkinButton1", "spSkinButton2", "spSkinButton3", "spSkinButton4", "Edit1", "BitBtn1"};
    QList<QRect> before;
    for (const QString &name : names)
        before << placeOf(dialog.get(), name);
    clickOption(find<QRadioButton>(dialog.get(), "RadioButton2"));
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(placeOf(dialog.get(), names[i]), before[i]) << names[i].toStdString() << " by date range";
    clickOption(find<QRadioButton>(dialog.get(), "RadioButton1"));
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(placeOf(dialog.get(), names[i]), before[i]) << names[i].toStdString() << " by month again";
}

TEST_F(WageCheckTest, QueryShowsTheBusyCursorAndANoticeWhileItRuns)
{
    auto dialog = open();
    QStringList whileOpening;
    // reset also fires while the dataset closes; only the moments when it is open are recorded.
    QObject::connect(dbhouse->qmthzcx, &Dataset::reset, dialog.get(), [&] {
        if (!dbhouse->qmthzcx->isOpen())
            return;
        const QCursor *cursor = QApplication::overrideCursor();
        auto *notice = dialog->findChild<QLabel *>("BusyNotice");
        whileOpening << (cursor && cursor->shape() == Qt::WaitCursor ? "busy" : "idle")
                     << (notice && notice->isVisible() ? notice->text() : "no notice");
    });
    click(dialog.get(), "spSkinButton1");
    EXPECT_EQ(whileOpening, (QStringList{"busy", "正在查询，请稍候……"}));
    // After the query the override cursor is gone, and the notice label is removed rather than
    // just hidden.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialog->findChild<QLabel *>("BusyNotice"), nullptr);
}
