/*
 * Builds the quantity summary reports in code, all printing rows of qc1, and opens their preview.
 * The layout decides the page (B5 with one column, or A4 with two), the group field (ygbh per
 * employee, otherwise bmmc), the column set and the summed field. Widths come from shares of one
 * page column, and the same positions serve titles and values. QuantityLayoutLabel formats the
 * year and month of a dataset's current row as text for the 年月 label.
 */
#include "quantitylayouts.h"

#include "core/data/dataset.h"
#include "core/print/report.h"
#include "core/print/reportpreview.h"

namespace {

// The shares in each list below add up to 1.0 (for example 0.24+0.24+0.32+0.20), so the last
// column ends exactly at the column's right edge.
struct Column
{
    QString title;
    QString field;
    double share; // of the column's width
};

} // namespace

QString QuantityLayoutLabel(Dataset *result)
{
    return QStringLiteral("%1-%2")
        .arg(result->asInteger(QStringLiteral("nf")))
        .arg(result->asInteger(QStringLiteral("yf")));
}

Report QuantityReport(QuantityLayout layout, const QString &yearMonth)
{
    const bool perWorkshop = layout == QuantityLayout::PerWorkshop;
    const bool perEmployee = layout == QuantityLayout::PerEmployee;
    // The workshop layout prints and sums expr1006, the other two expr1007. The same field also
    // marks the column that is right-aligned.
    const QString sum = perWorkshop ? QStringLiteral("expr1006") : QStringLiteral("expr1007");

    Report report;
    report.title = perWorkshop ? QStringLiteral("车间数量汇总") : QStringLiteral("人员所做工序汇总");
    report.page.size = layout == QuantityLayout::PerWorkshopEmployees ? QPageSize::B5 : QPageSize::A4;
    report.page.margins = QMarginsF(3, 10, 3, 10);
    // Because the A4 layouts print two columns per page, every band below uses columnWidth rather
    // than the page width.
    report.page.columns = layout == QuantityLayout::PerWorkshopEmployees ? 1 : 2;
    // Only the title and the year-month line span the whole page width.
    const double pageWidth = report.page.printableRect().width();
    const double width = report.page.columnWidth();

    ReportBand &header = report.addBand(BandKind::PageHeader, 20);
    ReportItem &title = header.addText({0, 1, pageWidth, 10}, report.title);
    title.font = reportFont(perWorkshop ? 16 : 18, true);
    title.alignment = Qt::AlignCenter;
    // The line is placed around the page centre: the caption runs from 30 to 10 left of centre,
    // and the value starts there and is 40 wide.
    header.addText({pageWidth / 2 - 30, 12, 20, 6}, perWorkshop ? QStringLiteral("年月：") : QStringLiteral("年月"));
    header.addText({pageWidth / 2 - 10, 12, 40, 6}, yearMonth).name = QStringLiteral("qny");

    // Grouping is by ygbh only for PerEmployee; both workshop layouts group by bmmc.
    const QString groupField = perEmployee ? QStringLiteral("ygbh") : QStringLiteral("bmmc");
    // The workshop or employee and the column titles start each continuation page and column too.
    ReportBand &group = report.addBand(BandKind::GroupHeader, 8);
    group.groupField = groupField;
    group.repeatOnNewPage = true;
    // Number and name each take half of the column, each after a caption 14 wide.
    if (perEmployee) {
        group.addText({0, 1, 14, 6}, QStringLiteral("员工号"));
        group.addField({14, 1, width / 2 - 14, 6}, QStringLiteral("ygbh")).font = reportFont(10, true);
        group.addText({width / 2, 1, 14, 6}, QStringLiteral("员工名"));
        group.addField({width / 2 + 14, 1, width / 2 - 14, 6}, QStringLiteral("ygxm")).font = reportFont(10, true);
    } else {
        // Only PerWorkshop shows the 车间名 caption, which shifts the workshop name 14 to the right;
        // PerWorkshopEmployees prints the name from the left edge.
        double left = 0;
        if (perWorkshop) {
            group.addText({0, 1, 14, 6}, QStringLiteral("车间名"));
            left = 14;
        }
        group.addField({left, 1, width - left, 6}, QStringLiteral("bmmc")).font = reportFont(11, true);
    }

    const QList<Column> columns =
        perWorkshop   ? QList<Column>{{QStringLiteral("型号"), QStringLiteral("hh"), 0.24},
                                      {QStringLiteral("工序号"), QStringLiteral("gxbh"), 0.24},
                                      {QStringLiteral("工序名称"), QStringLiteral("gxmc"), 0.32},
                                      {QStringLiteral("数量"), sum, 0.20}}
        : perEmployee ? QList<Column>{{QStringLiteral("工序编号"), QStringLiteral("gxbh"), 0.34},
                                      {QStringLiteral("工序名称"), QStringLiteral("gxmc"), 0.44},
                                      {QStringLiteral("数量"), sum, 0.22}}
                      : QList<Column>{{QStringLiteral("工序编号"), QStringLiteral("gxbh"), 0.22},
                                      {QStringLiteral("工序名称"), QStringLiteral("gxmc"), 0.30},
                                      {QStringLiteral("员工编号"), QStringLiteral("ygbh"), 0.16},
                                      {QStringLiteral("员工姓名"), QStringLiteral("ygxm"), 0.16},
                                      {QStringLiteral("数量"), sum, 0.16}};
    ReportBand &titles = report.addBand(BandKind::GroupHeader, 7);
    titles.groupField = groupField;
    titles.repeatOnNewPage = true;
    ReportBand &rows = report.addBand(BandKind::MasterData, 6);
    rows.dataset = QStringLiteral("qc1");
    double left = 0;
    // Each title and its value share the same left edge and width, and left advances by each
    // width. With a column 100 wide, PerEmployee gives widths 34, 44 and 22, so the quantity
    // starts at 78.
    for (const Column &c : columns) {
        const double w = c.share * width;
        ReportItem &caption = titles.addText({left, 0, w, 6}, c.title);
        caption.font = reportFont(9, true);
        ReportItem &value = rows.addField({left, 0, w, 5.5}, c.field);
        value.font = reportFont(9);
        if (c.field == sum) {
            caption.alignment = Qt::AlignRight | Qt::AlignVCenter;
            value.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        left += w;
    }
    // The per-employee layout draws no rules under its titles or rows.
    if (!perEmployee) {
        titles.addLine({0, 6.5}, {width, 6.5});
        rows.addLine({0, 5.8}, {width, 5.8});
    }

    auto addSum = [&](ReportBand &band, const QString &caption) {
        band.addText({0, 1, 30, 6}, caption).font = reportFont(10, true);
        // The total fills the right 40% of the column, which covers the whole quantity column in
        // every list, since that column is last and starts at 0.76 of the width or later.
        ReportItem &total = band.addSum({width * 0.6, 1, width * 0.4, 6}, sum);
        total.font = reportFont(10, true);
        total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    };
    // A subtotal closes each workshop or employee group; the summary band then totals everything
    // once.
    ReportBand &footer = report.addBand(BandKind::GroupFooter, 8);
    footer.groupField = groupField;
    addSum(footer, QStringLiteral("合计栏："));
    addSum(report.addBand(BandKind::Summary, 8), QStringLiteral("总计栏"));
    return report;
}

void PreviewQuantityLayout(QuantityLayout layout, const QString &yearMonth, QWidget *owner)
{
    // No dataset is opened here, so qc1 prints exactly as it stands.
    ReportPreview::run(QuantityReport(layout, yearMonth), owner, ReportLayout::openDatasetsOnly());
}
