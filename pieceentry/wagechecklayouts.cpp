/*
 * Builds the wage-check report in code for one of three layouts and opens its preview. The layout
 * chooses the dataset, the margins, the column set and the rule pen. The bands then follow one
 * fixed order: page title, two group headers on ygbh (the employee line, then the column titles),
 * the data rows, a per-employee footer and a grand-total summary. One column list supplies the
 * positions of titles, fields and sums alike. The period text replaces a placeholder label that
 * only the month and range layouts carry.
 */
#include "wagechecklayouts.h"

#include "core/print/report.h"
#include "core/print/reportpreview.h"

namespace {

// A column of the layout: where it stands (mm from the left) and how wide it is.
struct Column
{
    QString title;
    QString field;
    double left;
    double width;
    QString format;
    // Right-aligns the column's title, its value and any sum printed under it.
    bool number = false;
};

const QString Amount = QStringLiteral("0.00");

// Sets right, vertically centred alignment and returns the same item, so a .font assignment can
// follow in the same expression.
ReportItem &alignRight(ReportItem &item)
{
    item.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return item;
}

} // namespace

Report WageCheckReport(WageCheckLayout layout, const QString &period)
{
    const bool daily = layout == WageCheckLayout::Daily;
    const QString dataset = layout == WageCheckLayout::ByMonth       ? QStringLiteral("qmthzcx")
                            : layout == WageCheckLayout::ByDateRange ? QStringLiteral("qmthzcx2")
                                                                     : QStringLiteral("qmthzcx3");
    // Daily draws dash-dot rules and the month layout dotted ones; the range layout draws none,
    // because ruled is false for it.
    const Qt::PenStyle rule = daily ? Qt::DashDotLine : Qt::DotLine;
    const bool ruled = layout != WageCheckLayout::ByDateRange;

    Report report;
    report.title = daily ? QStringLiteral("工资明细汇总表") : QStringLiteral("汇总明细表");
    report.page.size = QPageSize::A4;
    report.page.margins = daily ? QMarginsF(10, 5, 3, 5) : QMarginsF(3, 10, 3, 10);
    // The last column of each list is given width minus its left edge, so it always ends at the
    // printable edge.
    const double width = report.page.printableRect().width();

    const QList<Column> columns =
        daily
            ? QList<Column>{{QStringLiteral("日期"), QStringLiteral("rq"), 0, 28, QStringLiteral("yyyy-MM-dd")},
                            {QStringLiteral("工序名称"), QStringLiteral("gxmc"), 28, 62, {}},
                            {QStringLiteral("数量"), QStringLiteral("Expr1007"), 90, 22, {}, true},
                            {QStringLiteral("单位"), QStringLiteral("dw"), 114, 18, {}},
                            {QStringLiteral("单价"), QStringLiteral("gxdj"), 132, 28, QStringLiteral("0.00000"), true},
                            {QStringLiteral("金额"), QStringLiteral("Expr1008"), 160, width - 160, Amount, true}}
            : QList<Column>{{layout == WageCheckLayout::ByMonth ? QStringLiteral("货号") : QStringLiteral("款式"),
                             QStringLiteral("hh"),
                             0,
                             40,
                             {}},
                            {QStringLiteral("工序名称"), QStringLiteral("gxmc"), 40, 62, {}},
                            {QStringLiteral("单位"), QStringLiteral("dw"), 102, 18, {}},
                            {QStringLiteral("单价"), QStringLiteral("gxdj"), 120, 28, QStringLiteral("0.00000"), true},
                            {QStringLiteral("数量"), QStringLiteral("Expr1007"), 148, 26, {}, true},
                            {QStringLiteral("金额"), QStringLiteral("Expr1008"), 174, width - 174, Amount, true}};
    // Linear search by field name. addSums never reaches the default Column, because Expr1007 and
    // Expr1008 appear in both column lists.
    auto columnOf = [&](const QString &field) {
        for (const Column &c : columns) {
            if (c.field == field)
                return c;
        }
        return Column{};
    };

    ReportBand &header = report.addBand(BandKind::PageHeader, 14);
    ReportItem &title = header.addText({0, 2, width, 10}, report.title);
    title.font = reportFont(16, true);
    title.alignment = Qt::AlignCenter;

    // The employee and the column titles start each continuation page too.
    ReportBand &group = report.addBand(BandKind::GroupHeader, 8);
    group.groupField = QStringLiteral("ygbh");
    group.repeatOnNewPage = true;
    group.addField({0, 1, 30, 6}, QStringLiteral("ygbh")).font = reportFont(10, true);
    group.addField({32, 1, 30, 6}, QStringLiteral("ygxm")).font = reportFont(10, true);
    // The daily layout heads each employee with the month number and 月工资 instead of the workshop
    // and the period.
    if (daily) {
        alignRight(group.addField({64, 1, 10, 6}, QStringLiteral("yf"))).font = reportFont(10, true);
        group.addText({75, 1, 30, 6}, QStringLiteral("月工资")).font = reportFont(10, true);
    } else {
        group.addField({64, 1, 50, 6}, QStringLiteral("bmmc"));
        // This placeholder is named qrsjd so that it can be found again by name at the end and
        // replaced by the period.
        group.addText({116, 1, width - 116, 6}, QStringLiteral("...")).name = QStringLiteral("qrsjd");
    }

    // The titles are a separate band from the employee line, so they sit below it at their own
    // height.
    ReportBand &titles = report.addBand(BandKind::GroupHeader, 7);
    titles.groupField = QStringLiteral("ygbh");
    titles.repeatOnNewPage = true;
    for (const Column &c : columns) {
        ReportItem &item = titles.addText({c.left, 0, c.width, 6}, c.title);
        item.font = reportFont(9, true);
        if (c.number)
            alignRight(item);
    }
    // Only the month layout underlines the titles; the daily layout rules its rows only.
    if (ruled && !daily)
        titles.addLine({0, 6.5}, {width, 6.5}, rule);

    ReportBand &rows = report.addBand(BandKind::MasterData, 6);
    rows.dataset = dataset;
    for (const Column &c : columns) {
        ReportItem &item = rows.addField({c.left, 0, c.width, 5.5}, c.field, c.format);
        item.font = reportFont(9);
        if (c.number)
            alignRight(item);
    }
    // The month and daily layouts rule each row; the range layout has no row rules.
    if (ruled)
        rows.addLine({0, 5.8}, {width, 5.8}, rule);

    // Each sum sits under its own column and uses that column's format, so the amount sum spans 金额
    // and prints as 0.00. The daily layout totals only the amount; the other layouts total the
    // quantity as well.
    auto addSums = [&](ReportBand &band, const QString &caption) {
        band.addText({0, 1, 40, 6}, caption).font = reportFont(10, true);
        const QStringList summed = daily ? QStringList{QStringLiteral("Expr1008")}
                                         : QStringList{QStringLiteral("Expr1007"), QStringLiteral("Expr1008")};
        for (const QString &field : summed) {
            const Column c = columnOf(field);
            alignRight(band.addSum({c.left, 1, c.width, 6}, field, c.format)).font = reportFont(10, true);
        }
    };
    // Per-employee subtotal, closing each ygbh group.
    ReportBand &footer = report.addBand(BandKind::GroupFooter, 9);
    footer.groupField = QStringLiteral("ygbh");
    addSums(footer, QStringLiteral("合计栏："));
    if (ruled)
        footer.addLine({0, 8}, {width, 8}, rule);
    // The summary band totals the whole dataset once, at the end of the report.
    addSums(report.addBand(BandKind::Summary, 9), QStringLiteral("总计栏"));

    // The daily layout has no qrsjd item, so the period is ignored there; an empty period leaves
    // "..." in print.
    if (ReportItem *label = report.item(QStringLiteral("qrsjd")); label && !period.isEmpty())
        label->text = period;
    return report;
}

void PreviewWageCheckLayout(WageCheckLayout layout, const QString &period, QWidget *owner)
{
    // No dataset is opened here; the report prints whatever the datasets hold at that moment.
    ReportPreview::run(WageCheckReport(layout, period), owner, ReportLayout::openDatasetsOnly());
}
