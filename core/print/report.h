#pragma once

// A banded report: a page, bands from top to bottom, items placed in millimetres inside each band.
//
// A fixed layout is built in code and shown like this:
//
//     Report report;
//     report.page.margins = QMarginsF(3, 10, 3, 10);           // mm: left, top, right, bottom
//     report.page.size = QPageSize::B5; report.page.columns = 2; // paper and data columns if not A4, one
//     auto &header = report.addBand(BandKind::PageHeader, 12);  // height in mm
//     header.addText({0, 0, 204, 10}, "汇总明细表").font.setPointSize(16);
//     auto &group = report.addBand(BandKind::GroupHeader, 8);
//     group.groupField = "ygbh";                                // a new group whenever ygbh changes
//     group.addField({0, 0, 30, 6}, "ygbh");
//     group.addText({90, 0, 60, 6}, "...").name = "qrsjd";       // set later through report.item("qrsjd")
//     auto &rows = report.addBand(BandKind::MasterData, 6);
//     rows.dataset = "qmthzcx";                                 // a dataset of the data module, by name
//     rows.addField({0, 0, 30, 6}, "hh");
//     rows.addField({150, 0, 25, 6}, "Expr1008", "0.00").alignment = Qt::AlignRight | Qt::AlignVCenter;
//     rows.addLine({0, 6}, {204, 6}, Qt::DotLine);              // a dotted rule under each row
//     auto &footer = report.addBand(BandKind::GroupFooter, 8);
//     footer.groupField = "ygbh";
//     footer.addSum({150, 0, 25, 6}, "Expr1008", "0.00");      // sums the group's rows
//     report.addBand(BandKind::Summary, 8).addSum({150, 0, 25, 6}, "Expr1008", "0.00"); // the whole report
//     report.item("qrsjd")->text = "2024年5月";
//     ReportPreview::run(report, parentWidget);                 // modal preview: print, PDF, images, xls
//
// Datasets are found by name through Tdbhouse::dataset() (a ReportLayout takes another lookup for tests); an open
// dataset is read as it stands, a closed one is opened on its SQL. ReportLayout(report).writePdf(path) writes a
// PDF without a preview. References returned by addBand and the add... item functions stay valid as more are
// added.
//
// Group headers, group footers, data headers and data footers belong to the data band named in `master` (the
// first master data band when empty). Several bands of one kind print in the order they were added, so a
// child band is simply a second group header on the same field. A detail band names its master band and the
// fields that link them: its rows are those whose `detailField` equals the master row's `masterField`.
// Items' `dataset` is the band's own unless named. Sums and counts add up the rows of their dataset since
// their band last started: a group footer's since its group began, a data footer's since its master row, a
// page footer's on its page, a summary's over the whole report. Numbers stored as text are summed as numbers.
//
// A text that is too wide for its item shrinks (when the item says so) down to 7 pt, no smaller; beyond that it
// wraps (when its item allows) within the item's height, or ends with "…". A group footer or data footer always
// keeps at least the last row of its group on its page.

#include <QFont>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <deque>

enum class BandKind
{
    Title,       // once, at the top of the first page
    PageHeader,  // at the top of every page
    DataHeader,  // before the rows of its data band (for a detail: before each master row's details)
    GroupHeader, // whenever the group field of its data band changes
    MasterData,  // once per row of its dataset
    DetailData,  // once per row of its dataset that belongs to the current row of its master band
    GroupFooter, // after the last row of a group
    DataFooter,  // after the rows of its data band
    Summary,     // once, after everything
    PageFooter,  // at the bottom of every page
};

enum class ItemKind
{
    Text,
    Field,
    Sum,
    Count,
    PageNumber,
    PageCount,
    Date,
    Line,
    Frame,
    Image
};

enum class TextFit
{
    Clip,
    WordWrap,
    ShrinkToFit
};

// The type reports print in (Chinese glyphs on every machine the program supports).
QFont reportFont(int pointSize = 10, bool bold = false);

struct ReportItem
{
    ItemKind kind = ItemKind::Text;
    QString name; // for items that code fills in (a period label)
    QRectF rect;  // mm, from the top left of the band
    QString text; // Text: the text, where [field], [dataset.field] and [parameter] stand for their values (a
                  // text whose bracketed values are not all there, unknown, empty or 0, prints nothing); Date: the date
                  // format ("yyyy-MM-dd" when empty); Image: the file path
    QString dataset; // Field, Sum, Count: the band's dataset when empty
    QString field;
    QString format; // number format such as "0.00"; empty: the shortest text
    QFont font = reportFont();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    TextFit fit = TextFit::Clip;
    bool border = false;                   // a frame around a text or field item
    Qt::PenStyle penStyle = Qt::SolidLine; // Line, Frame and border
    double penWidth = 0.2;                 // mm
    QImage image;                          // Image: loaded from `text` when empty

    QJsonObject toJson() const;
    static ReportItem fromJson(const QJsonObject &json);
};

struct ReportBand
{
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 10;  // mm
    QString dataset;     // MasterData, DetailData
    QString master;      // DetailData: the master band; headers and footers: their data band
    QString masterField; // DetailData: the link, master side
    QString detailField; // DetailData: the link, detail side
    QString groupField;  // GroupHeader, GroupFooter
    bool newPageAfter = false;
    // Group and data headers, and data bands whose details go on: printed again at the top of each page or
    // column that continues them.
    bool repeatOnNewPage = false;
    std::deque<ReportItem> items; // stable: a reference to an item stays valid as more are added

    ReportItem &addText(const QRectF &rect, const QString &text);
    ReportItem &addField(const QRectF &rect, const QString &field, const QString &format = QString());
    ReportItem &addSum(const QRectF &rect, const QString &field, const QString &format = QString());
    ReportItem &addCount(const QRectF &rect);
    ReportItem &addLine(const QPointF &from, const QPointF &to, Qt::PenStyle style = Qt::SolidLine);
    ReportItem &addItem(ItemKind kind, const QRectF &rect);

    QJsonObject toJson() const;
    static ReportBand fromJson(const QJsonObject &json);
};

struct ReportPage
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(10, 10, 10, 10); // mm
    int columns = 1;                               // data bands flow down one column, then the next
    double columnGap = 5;                          // mm

    QSizeF paperSize() const;     // mm, oriented
    QRectF printableRect() const; // mm, inside the margins
    double columnWidth() const;
};

class Report
{
public:
    QString title; // the preview's window title
    ReportPage page;
    QHash<QString, QString> parameters; // values the program gives for [name] in texts; not saved
    std::deque<ReportBand> bands;       // stable: a reference to a band stays valid as more are added

    ReportBand &addBand(BandKind kind, double height);
    ReportBand *band(const QString &name);
    ReportItem *item(const QString &name); // nullptr when no item has that name
    bool isEmpty() const { return bands.empty(); }

    // Templates are JSON files. load() leaves an empty report and returns false when the file is missing; a file
    // that is there but cannot be opened or read as a template throws AppError naming it, and nothing is made
    // from it.
    bool load(const QString &path);
    // Writes a temporary file and renames it over the old one; false (and the old file kept) on failure.
    bool save(const QString &path, QString *error = nullptr) const;
    QJsonObject toJson() const;
    static Report fromJson(const QJsonObject &json);

    static QString kindName(BandKind kind);
    static QString kindName(ItemKind kind);
};
