/*
 * Tests the wage-slip screen's slip printing, piece-wage detail, report designers and month
 * clearing, all driven by clicking named widgets on TFormgzsc after a run. SlipReportsTest puts
 * the two shipped templates into the working folder and seeds piece-wage rows into jjgzbak. Any
 * preview or designer the click opens is caught by a handler registered with onNextModal
 * beforehand, read while open, then rejected so the click returns. Detail checks compare the
 * customer, orders and items work tables with page texts. ClearMonthTest seeds March and April
 * across several wage tables and checks which months each clear leaves behind.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <QAction>
#include <QApplication>

#include "core/print/reportdesigner.h"
#include "core/print/reportpreview.h"
#include "pieceentry/wagechecklayouts.h"
#include "reports/quantitylayouts.h"
#include "reports/wagesliptest.h"

namespace {

// Printing the slips, the piece-wage detail and clearing a month, from the wage-slip screen.
class SlipReportsTest : public WageSlipTest
{
protected:
    void SetUp() override
    {
        WageSlipTest::SetUp();
        // The shipped templates, as the build lays them out beside the program.
        QDir().mkpath(folder() + "/report");
        // Both templates are copied on every setup; the damaged-template test truncates its
        // copies, so other tests depend on getting these fresh files.
        for (const char *file : {"sttzdgz.rmf", "104.rmf"})
            QFile::copy(QString(SOURCE_DIR "/resources/report/") + file, folder() + "/report/" + file);
    }
    // Inserts one jjgzbak row: rq gets " 00:00:00" appended, the name is 张三 for E01 and 李四 for any
    // other code, the unit is 件, and je is stored as 0.0. So a detail amount such as 1.05000 for 3
    // × 0.35 is worked out from sl and gxdj, not read from je.
    void record(int nf, int yf, const QString &rq, const QString &ygbh, const QString &hh, const QString &gxmc,
                double gxdj, double sl, const QString &djh = "D1")
    {
        run("insert into jjgzbak(nf,yf,rq,ygbh,ygxm,hh,gxmc,dw,gxdj,sl,je,djh) values(?,?,?,?,?,?,?,?,?,?,?,?)",
            {nf, yf, rq + " 00:00:00", ygbh, ygbh == "E01" ? "张三" : "李四", hh, gxmc, "件", gxdj, sl, 0.0, djh});
    }
    // Clicks `button` and answers the preview it opens: its page texts, one string per page; then closes it.
    QStringList previewPages(TFormgzsc *form, const char *button)
    {
        QStringList pages;
        // Registered before the click, because the preview is modal and the click does not return
        // until it closes. A failed ASSERT inside the lambda only leaves the lambda, so pages then
        // stays empty.
        onNextModal([&pages](QWidget *dialog) {
            auto *preview = qobject_cast<ReportPreview *>(dialog);
            ASSERT_TRUE(preview) << dialog->metaObject()->className();
            // Each page becomes one string of its texts in layout order, joined by spaces, so a
            // single contains() can check anything printed on that page.
            for (int page = 0; page < preview->reportLayout().pageCount(); ++page) {
                QStringList texts;
                for (const auto &t : preview->reportLayout().pageTexts(page))
                    texts << t.text;
                pages << texts.join(' ');
            }
            preview->reject();
        });
        click(form, button);
        return pages;
    }
    // Flattens a layout already in hand the same way previewPages does; the designer test gets its
    // preview from F5, not from a screen button.
    static QStringList pageStrings(const ReportLayout &layout)
    {
        QStringList pages;
        for (int page = 0; page < layout.pageCount(); ++page) {
            QStringList texts;
            for (const auto &t : layout.pageTexts(page))
                texts << t.text;
            pages << texts.join(' ');
        }
        return pages;
    }
    // Rows from all three work tables in one list, customer first, then orders and items in rowid
    // order, so a comparison also checks insertion order.
    QStringList detailTables()
    {
        return rows("select custno,company,phone,addr1,jzmc,hszghf,jsr from customer") +
               rows("select orderno,CustNo,sgdh,EmpNo from orders order by rowid") +
               rows("select orderno,spmc,xhgg,dw,sl,dj,je,bzsm,ixh from items order by rowid");
    }
};

TEST_F(SlipReportsTest, DetailFillsTheWorkTablesFromTheCurrentSlipAndPreviewsThem)
{
    // Four March rows for E01 make up the expected detail; the April row and E02's row must not
    // appear in it.
    record(2024, 3, "2024-03-07", "E01", "K2", "锁边", 0.5, 4);
    record(2024, 3, "2024-03-05", "E01", "K9", "裁片", 1.2, 2.5, "D7");
    record(2024, 3, "2024-03-05", "E01", "K1", "钉扣", 0.35, 3);
    record(2024, 3, "2024-03-09", "E01", "K1", "熨烫", 2, 1);
    record(2024, 4, "2024-04-01", "E01", "K1", "熨烫", 2, 1);
    record(2024, 3, "2024-03-05", "E02", "K1", "裁片", 1, 1);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);

    const QStringList pages = previewPages(form, "BitBtn3");

    // The detail stamps today's date, at midnight, into customer.drq.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(scalar("select drq from customer").toString(), today + " 00:00:00");
    // One orders row per distinct date (05, 07, 09). Items are sorted by date, and K1 comes before
    // K9 on the 5th although it was inserted after it. ixh runs 1 to 4. Example: 2.5 × 1.2 gives
    // 3.00000.
    EXPECT_EQ(lines(detailTables()), lines({
                                         "E01|张三|裁剪车间||||qob",
                                         "2024-03-05|E01||1",
                                         "2024-03-07|E01||1",
                                         "2024-03-09|E01||1",
                                         "2024-03-05|K1|钉扣|件|3|0.35000|1.05000|D1|1",
                                         "2024-03-05|K9|裁片|件|2.5|1.20000|3.00000|D7|2",
                                         "2024-03-07|K2|锁边|件|4|0.50000|2.00000|D1|3",
                                         "2024-03-09|K1|熨烫|件|1|2.00000|2.00000|D1|4",
                                     }));
    // The default detail template: the employee, each date with its records and its sum, the grand total.
    ASSERT_EQ(pages.size(), 1);
    // 4.05 is the 5th's sum (1.05 + 3.00), 10.5 the total quantity (3 + 2.5 + 4 + 1) and 8.05 the
    // grand total (1.05 + 3 + 2 + 2).
    for (const char *text : {"计件工资明细表", "张三", "裁剪车间", "2024-03-05", "钉扣", "0.35000", "本日合计：",
                             "4.05", "2024-03-09", "合计：", "10.5", "8.05"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].toStdString();
}

TEST_F(SlipReportsTest, DetailTakesThePeriodShownAtTheClick)
{
    record(2024, 3, "2024-03-05", "E01", "K1", "裁片", 1, 1);
    record(2024, 4, "2024-04-02", "E01", "K1", "锁边", 1, 2);
    record(2024, 4, "2024-04-20", "E01", "K1", "熨烫", 1, 3);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);

    // Another month in the spin edits, without a new run.
    typeInto(child<QSpinBox>(form, "SpinEdit2"), "4");
    previewPages(form, "BitBtn3");
    EXPECT_EQ(rows("select xhgg,ixh from items order by rowid"), QStringList({"锁边|1", "熨烫|2"}));

    // The date range, whatever the last run was.
    clickOption(child<QRadioButton>(form, "rb2"));
    typeInto(child<QLineEdit>(form, "Edit3"), "2024-03-01");
    typeInto(child<QLineEdit>(form, "Edit4"), "2024-04-10");
    previewPages(form, "BitBtn3");
    EXPECT_EQ(rows("select orderno from orders order by rowid"), QStringList({"2024-03-05", "2024-04-02"}));
    EXPECT_EQ(rows("select xhgg,ixh from items order by rowid"), QStringList({"裁片|1", "锁边|2"}));
}

TEST_F(SlipReportsTest, DetailWithAnEmptyOrBadDateSaysSoAndKeepsTheLastDetail)
{
    record(2024, 3, "2024-03-05", "E01", "K1", "裁片", 1, 1);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);
    // One good detail first, so each bad case below can be checked against the tables it produced.
    previewPages(form, "BitBtn3");
    const QStringList before = detailTables();

    clickOption(child<QRadioButton>(form, "rb2"));
    const struct
    {
        const char *from, *to, *message;
    } cases[] = {
        {"", "2024-03-31", "日期从不能为空！"},
        {"2024-03-01", "", "日期到不能为空！"},
        {"2024-13-01", "2024-03-31", "'2024-13-01' 不是有效的日期"},
        {"2024-03-01", "abc", "'abc' 不是有效的日期"},
    };
    // Each case must show exactly its own message and leave all three work tables as the good
    // detail left them.
    for (const auto &c : cases) {
        typeInto(child<QLineEdit>(form, "Edit3"), c.from);
        typeInto(child<QLineEdit>(form, "Edit4"), c.to);
        click(form, "BitBtn3");
        EXPECT_EQ(takeTexts(), QStringList{QString::fromUtf8(c.message)}) << c.from << " " << c.to;
        EXPECT_EQ(detailTables(), before);
    }
}

TEST_F(SlipReportsTest, DetailAndPrintDoNothingBeforeARun)
{
    // A leftover customer row shows that neither button touches the work tables when nothing has
    // been run yet.
    run("insert into customer(custno) values('OLD')");
    TFormgzsc *form = openScreen();
    click(form, "BitBtn3");
    click(form, "spSkinButton3");
    EXPECT_EQ(rows("select custno from customer"), QStringList{"OLD"});
    EXPECT_TRUE(takeTexts().isEmpty());
}

TEST_F(SlipReportsTest, PrintPreviewsEverySlipThreeToAPage)
{
    // Four employees with one piece record each. With 1.5 × 10 = 15.00 and E02's overtime of
    // 20.25, E02's slip reads 35.25.
    for (const char *ygbh : {"E01", "E02", "E04", "E05"})
        piece(2024, 3, "2024-03-05", ygbh, ygbh == QString("E01") ? "张三" : "某某", 1.5, 10);
    overtime(2024, 3, "2024-03-06", "E02", "某某", 20.25);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);
    const QStringList pages = previewPages(form, "spSkinButton3");
    // Three slips to a page: four slips give pages of 3 and 1, with E05 alone on the second.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].count("工 资 单"), 3);
    EXPECT_EQ(pages[1].count("工 资 单"), 1);
    for (const char *text : {"张三", "E01", "E02", "E04", "裁剪车间", "2024", "15.00", "20.25", "35.25"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(pages[1].contains("E05"));

    // The report reads the slips afresh each time.
    run("delete from hfsck where ygbh<>'E01'");
    EXPECT_EQ(previewPages(form, "spSkinButton3").size(), 1);
}

TEST_F(SlipReportsTest, AMissingTemplatePreviewsAnEmptyReport)
{
    // With no template file there is no message, only a preview of a single page with no text.
    QFile::remove(folder() + "/report/sttzdgz.rmf");
    piece(2024, 3, "2024-03-05", "E01", "张三", 1.5, 10);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);
    EXPECT_EQ(previewPages(form, "spSkinButton3"), QStringList{""});
}

// A template cut short is named; nothing is previewed, printed or designed from it.
TEST_F(SlipReportsTest, ADamagedTemplateIsNamedAndNothingIsPreviewedOrDesigned)
{
    piece(2024, 3, "2024-03-05", "E01", "张三", 1.5, 10);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);
    // Each button is paired with the template it reads: print and the slip designer use
    // sttzdgz.rmf, the detail and its designer use 104.rmf.
    for (const auto &[button, file] : {std::pair{"spSkinButton3", "sttzdgz.rmf"}, std::pair{"BitBtn3", "104.rmf"},
                                       std::pair{"spSkinButton7", "sttzdgz.rmf"}, std::pair{"BitBtn4", "104.rmf"}}) {
        SCOPED_TRACE(button);
        const QString path = folder() + "/report/" + file;
        // The file is removed first because QFile::copy does not overwrite, and an earlier
        // iteration may already have truncated it.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QString(SOURCE_DIR "/resources/report/") + file, path));
        // Owner write permission is set so the resize below can cut the file to half its size.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2));
        click(form, button); // a preview or designer opening would fail the test as an unexpected dialog
        EXPECT_EQ(
            takeTexts(),
            QStringList{QString("报表模板 report/%1 已损坏，不能预览、打印或设计。请换上完好的模板文件。").arg(file)});
    }
}

TEST_F(SlipReportsTest, DesignButtonsOpenTheirTemplates)
{
    TFormgzsc *form = openScreen();
    // Each design button must open a ReportDesigner with its title, and the first band that names
    // a dataset must name the expected one.
    for (const auto &[button, title, dataset] : {std::tuple{"spSkinButton7", "工资单报表设计", "qkdst_s"},
                                                 std::tuple{"BitBtn4", "工资明细报表设计", "CustomersDS"}}) {
        QString shownTitle, firstDataset;
        onNextModal([&](QWidget *dialog) {
            auto *designer = qobject_cast<ReportDesigner *>(dialog);
            ASSERT_TRUE(designer);
            shownTitle = designer->windowTitle();
            for (const ReportBand &band : designer->report().bands)
                if (!band.dataset.isEmpty() && firstDataset.isEmpty())
                    firstDataset = band.dataset;
            designer->reject();
        });
        click(form, button);
        EXPECT_EQ(shownTitle, QString::fromUtf8(title));
        EXPECT_EQ(firstDataset, dataset);
    }
}

// The designers preview, as the print buttons do, the data as it is now: slips printed for March, then a run for
// April, then the slip designer's preview shows April.
TEST_F(SlipReportsTest, DesignerPreviewsShowTheCurrentData)
{
    piece(2024, 3, "2024-03-05", "E01", "张三", 1.5, 10);
    piece(2024, 4, "2024-04-05", "E02", "某某", 2, 10);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);
    // March is printed first, so the designer preview below has to show the later April run and
    // not that earlier print.
    ASSERT_TRUE(previewPages(form, "spSkinButton3").value(0).contains("2024年3月"));
    runMonth(form, 2024, 4);

    // The slip designer as "工资单报表设计" opens it, previewed with F5.
    ReportDesigner designer(folder() + "/report/sttzdgz.rmf", {"qkdst_s"});
    designer.show();
    // The designer is made the active window so the F5 key click reaches it.
    QApplication::setActiveWindow(&designer);
    QStringList pages;
    onNextModal([&](QWidget *shown) {
        auto *preview = qobject_cast<ReportPreview *>(shown);
        ASSERT_TRUE(preview);
        pages = pageStrings(preview->reportLayout());
        preview->reject();
    });
    QTest::keyClick(&designer, Qt::Key_F5);
    ASSERT_EQ(pages.size(), 1);
    // Only E02 has April pieces, so the April page must show E02 and not E01.
    EXPECT_TRUE(pages[0].contains("2024年4月")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("E02"));
    EXPECT_FALSE(pages[0].contains("E01"));
}

// A date-range run prints its dates where a month run prints its month; no "0年 0月".
TEST_F(SlipReportsTest, SlipsPrintTheRunsPeriod)
{
    piece(2024, 3, "2024-03-05", "E01", "张三", 1.5, 10);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);
    // value(0) gives an empty string if no page came back, so the contains checks fail instead of
    // crashing.
    QString page = previewPages(form, "spSkinButton3").value(0);
    EXPECT_TRUE(page.contains("工资月份：2024年3月")) << page.toStdString();
    EXPECT_FALSE(page.contains("工资期间"));

    // The same period run as a date range must replace the month line with the period line, and
    // leave no zero year.
    runRange(form, "2024-03-01", "2024-03-31");
    page = previewPages(form, "spSkinButton3").value(0);
    EXPECT_TRUE(page.contains("工资期间：2024-03-01 至 2024-03-31")) << page.toStdString();
    EXPECT_FALSE(page.contains("工资月份")) << page.toStdString();
    EXPECT_FALSE(page.contains("0年"));
}

// A detail of several pages: each page starts with the employee and the column titles, and the day it continues;
// a day's sum never stands alone at the top of a page.
TEST_F(SlipReportsTest, DetailContinuationPagesRepeatTheEmployeeAndTitles)
{
    // The day is 1 + i / 20, so the 70 rows fall on 01 to 04 as 20, 20, 20 and 10 records, enough
    // for more than one page.
    for (int i = 0; i < 70; ++i)
        record(2024, 3, QString("2024-03-%1").arg(1 + i / 20, 2, 10, QChar('0')), "E01", "K1", "裁片", 1, 1);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);
    QStringList pages;
    onNextModal([&](QWidget *dialog) {
        auto *preview = qobject_cast<ReportPreview *>(dialog);
        ASSERT_TRUE(preview);
        const ReportLayout &layout = preview->reportLayout();
        for (int page = 0; page < layout.pageCount(); ++page) {
            QList<ReportLayout::PlacedText> placed = layout.pageTexts(page);
            // Sorted by top edge so the string reads down the page; the sort is stable, so texts
            // sharing a line keep their layout order.
            std::stable_sort(placed.begin(), placed.end(),
                             [](const auto &a, const auto &b) { return a.rect.top() < b.rect.top(); });
            QStringList texts;
            for (const auto &t : placed)
                texts << t.text;
            pages << texts.join(' ');
        }
        preview->reject();
    });
    click(form, "BitBtn3");
    ASSERT_GE(pages.size(), 2);
    for (int page = 0; page < pages.size(); ++page) {
        for (const char *text : {"员工编号：", "E01", "张三", "款号", "工序名称", "金额", "日期："})
            EXPECT_TRUE(pages[page].contains(QString::fromUtf8(text))) << page << " " << text;
        // The first line after the headings is a record or a new day, never a sum.
        const QString afterTitles = pages[page].section("单号 ", 1);
        EXPECT_FALSE(afterTitles.section(' ', 2, 2).startsWith("本日合计")) << pages[page].toStdString();
    }
    EXPECT_TRUE(pages.last().contains("合计："));
    // Amounts with two decimals, the unit price as fed.
    EXPECT_TRUE(pages[0].contains(" 1.00000 1.00 ")) << pages[0].toStdString();
}

// 45.5 x 2.05 is 93.275 to the clerk, though in binary it lies just below: the slip and the detail print the cents
// rounded from what the grid shows, a half up.
TEST_F(SlipReportsTest, AHalfCentPrintsAsTheClerkRoundsIt)
{
    // 0.18 × 300 = 54.00, and 2.05 × 45.5 = 93.275, so the grid's total is 147.275.
    record(2024, 3, "2024-03-05", "E02", "K1", "裁片", 0.18, 300);
    record(2024, 3, "2024-03-06", "E02", "K2", "车缝", 2.05, 45.5);
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);
    ASSERT_EQ(gridRows(form).size(), 1);
    // The grid shows the unrounded three-decimal total; both prints must round it up to 147.28.
    EXPECT_TRUE(gridRows(form)[0].contains("|147.275|")) << gridRows(form)[0].toStdString();

    const struct
    {
        const char *button, *what;
        QStringList printed;
    } cases[] = {
        // 计件金额, 实发金额 and 实发金额：
        {"spSkinButton3", "slip", {"147.28", "147.28", "147.28"}},
        // each record, each day's sum, the total
        {"BitBtn3", "detail", {"54.00", "54.00", "93.28", "93.28", "147.28"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList pages = previewPages(form, c.button);
        ASSERT_EQ(pages.size(), 1);
        QStringList amounts;
        // Only tokens with exactly two decimals are kept; the filter below then drops zero amounts
        // such as 0.00 fields.
        for (const QString &text : pages[0].split(' ')) {
            if (text.contains(QRegularExpression("^\\d+\\.\\d\\d$")))
                amounts << text;
        }
        EXPECT_EQ(amounts.filter(QRegularExpression("[1-9]")), c.printed) << pages[0].toStdString();
    }
}

// Every amount field of the shipped templates and of the built-in layouts holds the largest amount the screens
// accept, whole and at its own size.
TEST_F(SlipReportsTest, EveryAmountFieldHoldsTheLargestAmount)
{
    // The two shipped templates plus three wage-check and three quantity layouts built in code,
    // each labelled for failure messages.
    QList<std::pair<QString, Report>> reports;
    for (const char *file : {"sttzdgz.rmf", "104.rmf"}) {
        Report report;
        ASSERT_TRUE(report.load(folder() + "/report/" + file));
        reports.append({file, report});
    }
    for (auto layout : {WageCheckLayout::ByMonth, WageCheckLayout::ByDateRange, WageCheckLayout::Daily})
        reports.append({"wage check " + QString::number(int(layout)), WageCheckReport(layout, "2024年5月")});
    for (auto layout : {QuantityLayout::PerWorkshop, QuantityLayout::PerEmployee, QuantityLayout::PerWorkshopEmployees})
        reports.append({"quantity " + QString::number(int(layout)), QuantityReport(layout, "2024-5")});
    int amounts = 0;
    for (const auto &[name, report] : reports)
        for (const ReportBand &band : report.bands)
            for (const ReportItem &item : band.items) {
                // An amount is a Field or Sum item formatted "0.00"; other items are not checked.
                const bool amount =
                    (item.kind == ItemKind::Field || item.kind == ItemKind::Sum) && item.format == "0.00";
                if (!amount)
                    continue;
                ++amounts;
                // The widest accepted amount must fit the item's own rect without being cut short
                // or set in a smaller font.
                const auto fitted = ReportLayout::fitText(item, item.rect.size(), "999999999.99");
                EXPECT_EQ(fitted.text, "999999999.99") << name.toStdString() << " " << item.field.toStdString();
                EXPECT_EQ(fitted.pointSize, item.font.pointSizeF())
                    << name.toStdString() << " " << item.field.toStdString();
            }
    EXPECT_GE(amounts, 12); // seven on the slip, two in the detail, the wage-check amounts and their sums
}

class ClearMonthTest : public SlipReportsTest
{
protected:
    void SetUp() override
    {
        SlipReportsTest::SetUp();
        // Two months with the same data, so a clear of one month can be seen to spare the other.
        // Dates are zero-padded, for example 2024-03-05.
        for (const auto &[nf, yf] : {std::pair{2024, 3}, std::pair{2024, 4}}) {
            piece(nf, yf, QString("%1-%2-05").arg(nf).arg(yf, 2, 10, QChar('0')), "E01", "张三", 1, 10);
            run("insert into x_xzgzb(nf,yf,ygbh) values(?,?,'E01')", {nf, yf});
            run("insert into x_xsgzb(nf,yf,ygbh) values(?,?,'E01')", {nf, yf});
            timeWage(nf, yf, QString("%1-%2-06").arg(nf).arg(yf, 2, 10, QChar('0')), "E01", "张三", 5);
            deduction(nf, yf, QString("%1-%2-07").arg(nf).arg(yf, 2, 10, QChar('0')), "E01", "张三", 2);
            overtime(nf, yf, QString("%1-%2-07").arg(nf).arg(yf, 2, 10, QChar('0')), "E01", "张三", 3);
            bonus(nf, yf, QString("%1-%2-28").arg(nf).arg(yf, 2, 10, QChar('0')), "E01", "张三", 4);
        }
    }
    // The months left in each table.
    QStringList months()
    {
        // Each table gives its distinct months joined by commas, for example "gzkk:3,4"; hfsck
        // gives only a row count.
        QStringList result;
        for (const char *table : {"jjgzbak", "x_xzgzb", "x_xsgzb", "x_jsgzb", "gzkk", "gzjb", "x_kqjlb"})
            result << QString(table) + ":" +
                          rows(QString("select distinct yf from %1 order by yf").arg(table)).join(',');
        result << "hfsck:" + scalar("select count(*) from hfsck").toString();
        return result;
    }
    // Opens the dialog, picks the month, answers the question, presses 确定 and then 取消.
    void clear(TFormgzsc *form, int year, int month, bool yes)
    {
        // The dialog must open on today's year and month. The answer is queued before 确定
        // (spSkinButton4) so the question it raises is answered, and 取消 (spSkinButton1) then
        // closes the dialog.
        onNextModal([=, this](QWidget *dialog) {
            EXPECT_EQ(dialog->windowTitle(), "清空指定年月工资");
            auto *sp1 = dialog->findChild<QSpinBox *>("sp1");
            auto *sp2 = dialog->findChild<QSpinBox *>("sp2");
            EXPECT_EQ(sp1->value(), QDate::currentDate().year());
            EXPECT_EQ(sp2->value(), QDate::currentDate().month());
            typeInto(sp1, QString::number(year));
            typeInto(sp2, QString::number(month));
            msg().answer(yes);
            QTest::mouseClick(dialog->findChild<QPushButton *>("spSkinButton4"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton *>("spSkinButton1"), Qt::LeftButton);
        });
        click(form, "spSkinButton5");
    }
};

TEST_F(ClearMonthTest, ClearsTheMonthsPayAndEverySlip)
{
    TFormgzsc *form = openScreen();
    // The run is for April, yet clearing March also empties hfsck, so every slip goes whichever
    // month is cleared.
    runMonth(form, 2024, 4);
    const QStringList all = {"jjgzbak:3,4", "x_xzgzb:3,4", "x_xsgzb:3,4", "x_jsgzb:3,4",
                             "gzkk:3,4",    "gzjb:3,4",    "x_kqjlb:3,4", "hfsck:1"};
    // Answering no shows only the question and changes no table.
    clear(form, 2024, 3, false);
    EXPECT_EQ(takeTexts(), QStringList{"您确定要清空您选定的年月的工资吗？"});
    EXPECT_EQ(months(), all);

    clear(form, 2024, 3, true);
    EXPECT_EQ(takeTexts(), QStringList({"您确定要清空您选定的年月的工资吗？", "数据清除成功！"}));
    // March goes from the first four tables only; gzkk, gzjb and x_kqjlb keep both months.
    EXPECT_EQ(months(), QStringList({"jjgzbak:4", "x_xzgzb:4", "x_xsgzb:4", "x_jsgzb:4", "gzkk:3,4", "gzjb:3,4",
                                     "x_kqjlb:3,4", "hfsck:0"}));
    EXPECT_TRUE(gridRows(form).isEmpty());
    EXPECT_EQ(panel(form, 1), "0");
    // The grid and the first panel are reset, while the third panel still holds the figure from
    // the last run.
    EXPECT_EQ(panel(form, 3), "20"); // the last run's total stays

    // Printing now finds no slips.
    click(form, "spSkinButton3");
    // With hfsck empty, printing asks for a run instead of opening a preview.
    EXPECT_EQ(takeTexts(), QStringList{"请先生成工资单，然后再点打印工资单按钮！"});
}

TEST_F(ClearMonthTest, AFailingDeleteClearsNothing)
{
    TFormgzsc *form = openScreen();
    runMonth(form, 2024, 3);
    // With x_xsgzb gone its delete must fail; the other tables must then keep both months and
    // hfsck its slip.
    run("drop table x_xsgzb");
    clear(form, 2024, 3, true);
    const QList<ScriptedMessageService::Shown> shown = msg().takeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, "您确定要清空您选定的年月的工资吗？");
    EXPECT_EQ(shown[1].text, "数据库操作失败，这次操作没有完成。");
    // The error detail names the table that failed, here x_xsgzb.
    EXPECT_TRUE(shown[1].detail.contains("x_xsgzb")) << shown[1].detail.toStdString();
    EXPECT_EQ(rows("select distinct yf from jjgzbak order by yf"), QStringList({"3", "4"}));
    EXPECT_EQ(rows("select distinct yf from x_xzgzb order by yf"), QStringList({"3", "4"}));
    EXPECT_EQ(scalar("select count(*) from hfsck").toInt(), 1);
}

} // namespace
