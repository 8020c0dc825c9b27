#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "core/apperror.h"
#include "core/data/dataset.h"
#include "core/print/report.h"
#include "core/print/reportlayout.h"
#include "fixture/apptest.h"

namespace {

// Reports over datasets of the test database, found by the names the bands give.
class ReportEngineTest : public AppTest
{
protected:
    Dataset *dataset(const QString &name, const QString &sql)
    {
        auto *d = new Dataset(name, dbhouse->connectionName(), m_dbhouse.get());
        d->setSql(sql);
        m_datasets.insert(name.toLower(), d);
        return d;
    }
    ReportLayout::DatasetLookup lookup()
    {
        return [this](const QString &name) { return m_datasets.value(name.toLower(), nullptr); };
    }
    void pieces(int count)
    {
        for (int i = 1; i <= count; ++i)
            run("insert into jjgzbak(ygbh,ygxm,gxdj,sl,rq) values(?,?,?,?,?)",
                {QString("E%1").arg(i, 3, 10, QChar('0')), QString("员工%1").arg(i), 1.5, i, "2024-03-01 00:00:00"});
    }
    // The texts of a page in reading order, for comparing listings.
    static QStringList texts(const ReportLayout &layout, int page)
    {
        QList<ReportLayout::PlacedText> placed = layout.pageTexts(page);
        std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
            return qRound(a.rect.top() * 10) != qRound(b.rect.top() * 10) ? a.rect.top() < b.rect.top()
                                                                          : a.rect.left() < b.rect.left();
        });
        QStringList out;
        for (const auto &t : placed)
            out.append(t.text);
        return out;
    }
    // Work tables of the piece-wage detail: two employees, their dates, their records with numbers as text.
    void detailTables()
    {
        run("insert into customer(custno,company) values('E01','张三'),('E02','李四')");
        run("insert into orders(orderno,CustNo) values('2024-03-01','E01'),('2024-03-02','E01'),('2024-03-05','E02')");
        run("insert into items(orderno,xhgg,sl,je,ixh) values"
            "('2024-03-01','裁片','2.5','3.00000',1),('2024-03-01','锁边','1','0.50000',2),"
            "('2024-03-02','钉扣','10','12.00000',3),('2024-03-05','熨烫','4','8.00000',1)");
    }

    QHash<QString, Dataset *> m_datasets;
};

// The layout keeps a long summary's rows compact and reads them once: they print as the dataset holds them, with
// empty values among the numbers, whole numbers and fractions, texts repeated and new, on demand or not.
TEST_F(ReportEngineTest, RowsPrintAsTheDatasetHoldsThem)
{
    for (const bool onDemand : {false, true}) {
        SCOPED_TRACE(onDemand ? "read on demand" : "read at once");
        const QString name = onDemand ? "later" : "now";
        Dataset *d = dataset(name, "select * from (values (1, 2.5, 'A', null), (null, 3.0, 'A', 'x'), "
                                   "(3, null, 'B', 'x'), (4, 1.25, 'A', 'y'))");
        d->setFetchOnDemand(onDemand);
        Report report;
        ReportBand &rows = report.addBand(BandKind::MasterData, 10);
        rows.dataset = name;
        for (int c = 1; c <= 4; ++c)
            rows.addField({c * 30.0, 0, 25, 10}, QString("column%1").arg(c));
        ReportLayout layout(report, lookup());
        EXPECT_EQ(texts(layout, 0),
                  QStringList({"1", "2.5", "A", "3", "A", "x", "3", "B", "x", "4", "1.25", "A", "y"}));
    }
}

TEST_F(ReportEngineTest, BandsMoveToTheNextPageWhole_AndPageHeadersAndFootersRepeat)
{
    pieces(40);
    dataset("rows", "select ygbh,ygxm from jjgzbak order by ygbh");
    Report report;
    report.page.margins = QMarginsF(10, 10, 10, 10); // A4: 277 mm between the margins
    report.addBand(BandKind::PageHeader, 10).addText({0, 0, 100, 10}, "计件工资");
    ReportBand &footer = report.addBand(BandKind::PageFooter, 10);
    footer.addItem(ItemKind::PageNumber, {0, 0, 50, 10}).text = "第%1页 共%2页";
    ReportBand &rows = report.addBand(BandKind::MasterData, 10.5); // 24 rows in the 257 mm left
    rows.dataset = "rows";
    rows.addField({0, 0, 30, 10}, "ygbh");

    ReportLayout layout(report, lookup());

    ASSERT_EQ(layout.pageCount(), 2);
    const QStringList first = texts(layout, 0), second = texts(layout, 1);
    EXPECT_EQ(first.first(), "计件工资");
    EXPECT_EQ(first.mid(1, 24).first(), "E001");
    EXPECT_EQ(first.at(24), "E024");
    EXPECT_EQ(first.last(), "第1页 共2页");
    EXPECT_EQ(second.first(), "计件工资");
    EXPECT_EQ(second.at(1), "E025");
    EXPECT_EQ(second.at(16), "E040");
    EXPECT_EQ(second.last(), "第2页 共2页");
    // No row reaches into the page footer, which starts 10 mm above the bottom margin.
    for (int page = 0; page < 2; ++page)
        for (const auto &t : layout.pageTexts(page))
            if (t.text.startsWith('E')) {
                EXPECT_LE(t.rect.bottom(), 297.0 - 10 - 10 + 1e-6) << t.text.toStdString();
            }
}

// A group running over a page or column break starts the next one with its heading and the column titles
// again, and a group footer never stands alone: it keeps at least its group's last row with it.
TEST_F(ReportEngineTest, ContinuationPagesRepeatHeadingsAndFootersKeepARow)
{
    // Workshop A has 30 rows, B has 25; a column has room for 8 bands, two columns a page.
    for (int i = 1; i <= 55; ++i)
        run("insert into jjgzbak(ygbh,bmmc,sl) values(?,?,?)",
            {QString("E%1").arg(i, 2, 10, QChar('0')), i <= 30 ? "A车间" : "B车间", 1});
    dataset("rows", "select ygbh,bmmc,sl from jjgzbak order by bmmc,ygbh");
    Report report;
    report.page.margins = QMarginsF(10, 10, 10, 10);
    report.page.columns = 2;
    report.addBand(BandKind::PageHeader, 197).addText({0, 0, 100, 10}, "车间数量汇总");
    ReportBand &group = report.addBand(BandKind::GroupHeader, 10);
    group.groupField = "bmmc";
    group.repeatOnNewPage = true;
    group.addField({0, 0, 40, 10}, "bmmc");
    ReportBand &titles = report.addBand(BandKind::GroupHeader, 10);
    titles.groupField = "bmmc";
    titles.repeatOnNewPage = true;
    titles.addText({0, 0, 40, 10}, "员工号");
    ReportBand &rows = report.addBand(BandKind::MasterData, 10);
    rows.dataset = "rows";
    rows.addField({0, 0, 30, 10}, "ygbh");
    ReportBand &footer = report.addBand(BandKind::GroupFooter, 10);
    footer.groupField = "bmmc";
    footer.addText({0, 0, 30, 10}, "合计栏：");
    footer.addSum({30, 0, 30, 10}, "sl");

    ReportLayout layout(report, lookup());

    // Each column, read top to bottom: it starts with its group's heading and titles whenever it holds rows.
    QList<QStringList> columns;
    for (int page = 0; page < layout.pageCount(); ++page) {
        QStringList left, right;
        QList<ReportLayout::PlacedText> placed = layout.pageTexts(page);
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto &a, const auto &b) { return a.rect.top() < b.rect.top(); });
        for (const auto &t : placed)
            if (t.text != "车间数量汇总")
                (t.rect.left() < 100 ? left : right).append(t.text);
        columns << left << right;
    }
    for (int c = 0; c < columns.size(); ++c) {
        const QStringList &column = columns[c];
        if (column.isEmpty())
            continue;
        ASSERT_GE(column.size(), 3) << c;
        EXPECT_TRUE(column[0] == "A车间" || column[0] == "B车间") << c << column.join(' ').toStdString();
        EXPECT_EQ(column[1], "员工号") << c;
        EXPECT_TRUE(column[2].startsWith('E')) << c << column.join(' ').toStdString();
        // The footer has a row of its group right above it.
        for (int i = 0; i < column.size(); ++i)
            if (column[i] == "合计栏：") {
                ASSERT_GE(i, 1);
                EXPECT_TRUE(column[i - 1].startsWith('E')) << c << column.join(' ').toStdString();
            }
    }
    // A: five columns of a heading, titles and 6 rows; the fifth would end on E30 with no room for the footer, so
    // E30 goes on with it to a sixth column under the heading and titles again.
    const QString all = [&] {
        QStringList joined;
        for (const QStringList &column : columns)
            joined << column.join(' ');
        return joined.join(" | ");
    }();
    EXPECT_TRUE(all.contains("E29 | A车间 员工号 E30 合计栏： 30 B车间 员工号 E31")) << all.toStdString();
    EXPECT_TRUE(all.contains("E55 合计栏： 25")) << all.toStdString();
    EXPECT_EQ(all.count("A车间 员工号"), 6) << all.toStdString();
}

// Text that does not fit: shrunk no smaller than 7 pt, then wrapped within its item or cut with "…"; a text
// that fits keeps its size; a bracketed field or value prints only when it is there.
TEST_F(ReportEngineTest, TextsFitTheirItemsAtSevenPointOrMore)
{
    const QString longName = "上海市浦东新区第三服装有限公司缝制二车间（夜班）";
    run("insert into jjgzbak(ygbh,ygxm,bmmc,nf,yf,je) values('E01',?,?,2024,3,999999999.99),"
        "('E02','李四','裁剪',0,0,14.4)",
        {longName, longName});
    dataset("rows", "select ygbh,ygxm,bmmc,nf,yf,je from jjgzbak order by ygbh");
    Report report;
    report.parameters.insert("gzqj", "2024-03-01 至 2024-03-31");
    ReportBand &rows = report.addBand(BandKind::MasterData, 20);
    rows.dataset = "rows";
    const struct
    {
        TextFit fit;
        double height;
        const char *field;
    } cases[] = {
        {TextFit::ShrinkToFit, 6, "ygxm"},  // one line: shrunk to 7 pt, then cut
        {TextFit::ShrinkToFit, 12, "bmmc"}, // room for two lines at 7 pt: wrapped
        {TextFit::Clip, 6, "ygxm"},         // cut at its size
        {TextFit::WordWrap, 8, "bmmc"},     // wrapped, then cut: only one line fits at 10 pt
    };
    double left = 0;
    for (const auto &c : cases) {
        ReportItem &item = rows.addField({left, 0, 30, c.height}, c.field);
        item.fit = c.fit;
        left += 32;
    }
    rows.addField({130, 0, 27, 6}, "je", "0.00").fit = TextFit::ShrinkToFit;
    rows.addText({0, 13, 60, 6}, "工资月份：[nf]年[yf]月");
    rows.addText({60, 13, 80, 6}, "工资期间：[gzqj]");
    rows.addText({140, 13, 40, 6}, "单号：[nosuch]"); // no such value: nothing

    ReportLayout layout(report, lookup());

    QList<ReportLayout::PlacedText> placed = layout.pageTexts(0);
    auto at = [&](double x, double y) -> ReportLayout::PlacedText {
        for (const auto &t : placed) // inside the 10 mm margins
            if (qAbs(t.rect.left() - 10 - x) < 0.01 && qAbs(t.rect.top() - 10 - y) < 0.01)
                return t;
        return {};
    };
    const ReportLayout::PlacedText shrunkCut = at(0, 0), wrapped = at(32, 0), cut = at(64, 0), wrapCut = at(96, 0);
    EXPECT_EQ(shrunkCut.pointSize, 7);
    EXPECT_TRUE(shrunkCut.text.endsWith("…")) << shrunkCut.text.toStdString();
    EXPECT_TRUE(longName.startsWith(shrunkCut.text.chopped(1)));
    EXPECT_EQ(wrapped.pointSize, 7);
    EXPECT_TRUE(wrapped.text == longName || wrapped.text.endsWith("…")) << wrapped.text.toStdString();
    EXPECT_GT(wrapped.text.size(), shrunkCut.text.size());
    EXPECT_EQ(cut.pointSize, 10);
    EXPECT_TRUE(cut.text.endsWith("…"));
    EXPECT_LT(cut.text.size(), shrunkCut.text.size());
    EXPECT_TRUE(wrapCut.text.endsWith("…"));
    // The largest amount fits whole at its own size; the month prints only where there is one.
    EXPECT_EQ(at(130, 0).text, "999999999.99");
    EXPECT_EQ(at(130, 0).pointSize, 10);
    EXPECT_EQ(at(0, 13).text, "工资月份：2024年3月");
    EXPECT_EQ(at(60, 13).text, "工资期间：2024-03-01 至 2024-03-31");
    for (const auto &t : placed) {
        EXPECT_GE(t.pointSize, 7) << t.text.toStdString();
        EXPECT_FALSE(t.text.contains("单号")) << t.text.toStdString();
    }
    // The second row: 0 for the month leaves the month out; a short text keeps its size.
    const QList<ReportLayout::PlacedText> second = [&] {
        QList<ReportLayout::PlacedText> out;
        for (const auto &t : placed)
            if (t.rect.top() >= 30)
                out << t;
        return out;
    }();
    QStringList secondTexts;
    for (const auto &t : second)
        secondTexts << t.text;
    EXPECT_EQ(secondTexts,
              QStringList({"李四", "裁剪", "李四", "裁剪", "14.40", "工资期间：2024-03-01 至 2024-03-31"}));
}

TEST_F(ReportEngineTest, GroupFootersSumTheirGroup_SummarySumsAll_TextNumbersCount)
{
    detailTables();
    dataset("items", "select * from items order by orderno,ixh");
    Report report;
    ReportBand &header = report.addBand(BandKind::GroupHeader, 6);
    header.groupField = "orderno";
    header.addField({0, 0, 40, 6}, "orderno");
    ReportBand &rows = report.addBand(BandKind::MasterData, 6);
    rows.dataset = "items";
    rows.addField({10, 0, 30, 6}, "xhgg");
    rows.addField({50, 0, 30, 6}, "sl");
    rows.addField({90, 0, 30, 6}, "je", "0.00");
    ReportBand &footer = report.addBand(BandKind::GroupFooter, 6);
    footer.groupField = "orderno";
    footer.addField({0, 0, 40, 6}, "orderno"); // the group's own value, not the next group's
    footer.addSum({50, 0, 30, 6}, "sl");
    footer.addSum({90, 0, 30, 6}, "je", "0.00");
    footer.addCount({130, 0, 20, 6});
    ReportBand &summary = report.addBand(BandKind::Summary, 6);
    summary.addText({0, 0, 40, 6}, "总计");
    summary.addSum({90, 0, 30, 6}, "je", "0.00");

    ReportLayout layout(report, lookup());

    ASSERT_EQ(layout.pageCount(), 1);
    const QStringList expected = {
        "2024-03-01", "裁片",  "2.5", "3.00",       "锁边",  "1",  "0.50",  "2024-03-01",
        "3.5",        "3.50",  "2",   "2024-03-02", "钉扣",  "10", "12.00", "2024-03-02",
        "10",         "12.00", "1",   "2024-03-05", "熨烫",  "4",  "8.00",  "2024-03-05",
        "4",          "8.00",  "1",   "总计",       "23.50",
    };
    EXPECT_EQ(texts(layout, 0), expected);
}

TEST_F(ReportEngineTest, DetailBandsPrintTheRowsLinkedToTheirMasterRow)
{
    detailTables();
    dataset("CustomersDS", "select * from customer order by custno");
    dataset("OrdersDS", "select * from orders order by orderno");
    dataset("ItemsDS", "select * from items order by orderno,ixh");
    Report report;
    ReportBand &customer = report.addBand(BandKind::MasterData, 6);
    customer.dataset = "CustomersDS";
    customer.addField({0, 0, 40, 6}, "company");
    ReportBand &date = report.addBand(BandKind::DetailData, 6);
    date.dataset = "OrdersDS";
    date.master = customer.name;
    date.masterField = "custno";
    date.detailField = "CustNo";
    date.addField({0, 0, 40, 6}, "orderno");
    ReportBand &item = report.addBand(BandKind::DetailData, 6);
    item.dataset = "ItemsDS";
    item.master = date.name;
    item.masterField = "orderno";
    item.detailField = "orderno";
    item.addField({10, 0, 40, 6}, "xhgg");
    // A data footer closes each employee's details with their sum.
    ReportBand &total = report.addBand(BandKind::DataFooter, 6);
    total.master = date.name;
    total.addSum({10, 0, 40, 6}, "je", "0.00").dataset = "ItemsDS";

    ReportLayout layout(report, lookup());

    const QStringList expected = {
        "张三", "2024-03-01", "裁片", "锁边", "2024-03-02", "钉扣", "15.50", "李四", "2024-03-05", "熨烫", "8.00",
    };
    EXPECT_EQ(texts(layout, 0), expected);
}

TEST_F(ReportEngineTest, ColumnsFillDownThenAcross_AndNewPageAfterStartsAPage)
{
    pieces(5);
    dataset("rows", "select ygbh from jjgzbak order by ygbh");
    Report report;
    report.page.margins = QMarginsF(10, 10, 10, 257); // 30 mm of height: three rows a column
    report.page.columns = 2;
    report.page.columnGap = 10;
    ReportBand &rows = report.addBand(BandKind::MasterData, 10);
    rows.dataset = "rows";
    rows.addField({0, 0, 30, 10}, "ygbh");

    ReportLayout columns(report, lookup());
    ASSERT_EQ(columns.pageCount(), 1);
    QStringList places;
    for (const auto &t : columns.pageTexts(0))
        places.append(QString("%1@%2,%3").arg(t.text).arg(t.rect.left()).arg(t.rect.top()));
    EXPECT_EQ(places, QStringList({"E001@10,10", "E002@10,20", "E003@10,30", "E004@110,10", "E005@110,20"}));

    report.bands[0].newPageAfter = true;
    ReportLayout pages(report, lookup());
    EXPECT_EQ(pages.pageCount(), 5); // and no empty page after the last row
}

TEST_F(ReportEngineTest, PdfHoldsEveryPageAndTheChineseText)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is installed by tools/install-deps.sh";
    pieces(30);
    dataset("rows", "select ygbh,ygxm,gxdj*sl as je from jjgzbak order by ygbh");
    Report report;
    report.addBand(BandKind::PageHeader, 12).addText({0, 0, 120, 12}, "工资单 实发金额");
    ReportBand &rows = report.addBand(BandKind::MasterData, 20);
    rows.dataset = "rows";
    rows.addField({0, 0, 30, 8}, "ygbh");
    rows.addField({40, 0, 40, 8}, "ygxm");
    rows.addField({90, 0, 30, 8}, "je", "0.00");
    ReportLayout layout(report, lookup());
    ASSERT_EQ(layout.pageCount(), 3); // 13 rows of 20 mm a page

    const QString pdf = folder() + "/slips.pdf";
    ASSERT_TRUE(layout.writePdf(pdf));
    QProcess process;
    process.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(text.count('\f'), 3);
    EXPECT_EQ(text.count("工资单 实发金额"), 3);
    EXPECT_TRUE(text.contains("员工30")) << text.toStdString();
    EXPECT_TRUE(text.contains("45.00"));
}

TEST_F(ReportEngineTest, TemplatesKeepEveryPropertyAndAMissingOrBrokenOneIsEmpty)
{
    Report report;
    report.title = "工资单";
    report.page.size = QPageSize::B5;
    report.page.orientation = QPageLayout::Landscape;
    report.page.columns = 2;
    ReportBand &rows = report.addBand(BandKind::DetailData, 7.5);
    rows.dataset = "ItemsDS";
    rows.master = "masterData1";
    rows.masterField = "orderno";
    rows.detailField = "orderno";
    rows.newPageAfter = true;
    ReportItem &field = rows.addField({1, 2, 30, 5.5}, "je", "0.00000");
    field.name = "amount";
    field.font.setBold(true);
    field.font.setPointSizeF(12.5);
    field.alignment = Qt::AlignRight | Qt::AlignBottom;
    field.fit = TextFit::ShrinkToFit;
    field.border = true;
    rows.addLine({0, 7}, {180, 7}, Qt::DashDotLine).penWidth = 0.5;

    const QString path = folder() + "/report/t.rmf";
    QDir().mkpath(folder() + "/report");
    ASSERT_TRUE(report.save(path));
    Report loaded;
    ASSERT_TRUE(loaded.load(path));
    EXPECT_EQ(loaded.toJson(), report.toJson());
    const ReportItem &back = loaded.bands[0].items[0];
    EXPECT_EQ(back.alignment, Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(back.fit, TextFit::ShrinkToFit);
    EXPECT_TRUE(back.font.bold());
    EXPECT_EQ(loaded.bands[0].items[1].penStyle, Qt::DashDotLine);

    EXPECT_FALSE(loaded.load(folder() + "/report/none.rmf"));
    EXPECT_TRUE(loaded.isEmpty());
    QFile broken(folder() + "/report/broken.rmf");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"bands\": [");
    broken.close();
    ASSERT_TRUE(loaded.load(path));
    EXPECT_THROW(loaded.load(broken.fileName()), AppError);
    EXPECT_TRUE(loaded.isEmpty());
    // An empty report still has its one blank page to show.
    EXPECT_EQ(ReportLayout(loaded, lookup()).pageCount(), 1);
}

} // namespace
