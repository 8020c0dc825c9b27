#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QVector>
#include <functional>

#include "core/print/report.h"

class Dataset;
class QPainter;
class QPrinter;

// A report laid out over its data into pages, once; each page is drawn only when it is shown or printed.
class ReportLayout
{
public:
    using DatasetLookup = std::function<Dataset *(const QString &name)>;

    // Reads the bands' datasets through `lookup` (by default the data module's datasets by name), opening those
    // that are closed; a dataset that is not found has no rows.
    explicit ReportLayout(const Report &report, const DatasetLookup &lookup = {});
    // The data module's datasets that are open; a closed one has no rows (a layout printed before its query).
    static DatasetLookup openDatasetsOnly();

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

    // The texts printed on a page, with their places in mm (for exports and checks).
    struct PlacedText
    {
        QRectF rect;
        QString text;
    };
    QList<PlacedText> pageTexts(int page) const;

    // Prints the printer's page range (every page when none is set), on the report's paper.
    void print(QPrinter &printer) const;
    bool writePdf(const QString &path, QString *error = nullptr) const;

private:
    struct PlacedBand
    {
        int band;
        QPointF origin; // mm
        double width;   // mm
        QStringList texts; // one per item; page numbers are filled in when drawn
    };
    using Page = QVector<PlacedBand>;
    friend class ReportLayouter;

    QString itemText(const PlacedBand &placed, int item, int page) const;

    Report m_report;
    QVector<Page> m_pages;
};
