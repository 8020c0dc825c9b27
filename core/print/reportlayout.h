#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <utility>

#include "core/print/report.h"

class Dataset;
class QPainter;
class QPrinter;

// A report laid out over its data into pages, once: the layout places the bands and keeps the rows they print;
// the texts of a page are made only when the page is shown, printed or read.
class ReportLayout
{
public:
    using DatasetLookup = std::function<Dataset *(const QString &name)>;

    // Reads the bands' datasets through `lookup` (by default the data module's datasets by name), opening those
    // that are closed; a dataset that is not found has no rows.
    explicit ReportLayout(const Report &report, const DatasetLookup &lookup = {});
    ~ReportLayout();
    // The data module's datasets that are open; a closed one has no rows (a layout printed before its query).
    static DatasetLookup openDatasetsOnly();
    // The data module's datasets read afresh: each is closed and opened again on its statement, so that a
    // template prints the data as it is now, whatever the dataset held before.
    static DatasetLookup currentDatasets();

    const Report &report() const { return m_report; }
    int pageCount() const { return int(m_pages.size()); }
    QSizeF pageSize() const { return m_report.page.paperSize(); } // mm

    // Draws one page with its top left corner at the painter's origin; `pxPerMm` 0 takes the device's resolution.
    void drawPage(QPainter &painter, int page, double pxPerMm = 0) const;
    QImage pageImage(int page, double dpi) const;
    // Draws one item into `rect` (device pixels) with `text`; `fontScale` turns the item's points into the
    // painter's (1 on paper). The designer draws its items through this too.
    static void drawItem(QPainter &painter, const ReportItem &item, const QRectF &rect, const QString &text,
                         double pxPerMm, double fontScale);

    // How a text is printed in its item: shrunk (never below MinPointSize), wrapped or cut with "…".
    static constexpr double MinPointSize = 7;
    struct FittedText
    {
        QString text;
        double pointSize;
        bool wrapped;
    };
    static FittedText fitText(const ReportItem &item, const QSizeF &mm, const QString &text);

    // The texts printed on a page as they print (cut or not), with their places in mm (for exports and checks).
    struct PlacedText
    {
        QRectF rect;
        QString text;
        double pointSize = 0;
        bool isNumber = false; // a number field, sum or count; `value` holds it
        double value = 0;
    };
    QList<PlacedText> pageTexts(int page) const;

    // Told before each page is drawn (0-based, counted from the first page drawn); answering false stops the work.
    using PageStep = std::function<bool(int page)>;

    // The pages the printer's range names, first and last (0-based); every page when it names none.
    std::pair<int, int> printedPages(const QPrinter &printer) const;
    // Prints the printer's page range on the report's paper. Printed to a file (the printer has an output file
    // name), the file is written as writePdf writes it. False when `step` stopped it (the print job is withdrawn)
    // or the file could not be written.
    bool print(QPrinter &printer, QString *error = nullptr, const PageStep &step = {}) const;
    // Writes pages `from` to `to` (every page by default) under a temporary name and puts the file in place when
    // complete. False with a message in `error`, or with `error` empty when `step` stopped it; either way no file
    // is left and an older file of the name stays as it was.
    bool writePdf(const QString &path, QString *error = nullptr, const PageStep &step = {}, int from = 0,
                  int to = -1) const;

private:
    struct Source;
    struct PlacedBand
    {
        int band;
        QPointF origin; // mm
        double width;   // mm
        int rows;       // in m_rows: the current row of each table when the band was placed
        int sums;       // in m_sums: the band's sums and counts as they stood, or -1 when it has none
    };
    using Page = QVector<PlacedBand>;
    friend class ReportLayouter;

    QString itemText(const PlacedBand &placed, int item, int page, bool *isNumber = nullptr,
                     double *value = nullptr) const;

    Report m_report;
    std::unique_ptr<Source> m_source;
    QVector<Page> m_pages;
    QVector<int> m_rows;
    QStringList m_sums;
};
