#include "reportlayout.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <map>
#include <numeric>

#include "core/data/dataset.h"
#include "core/data/tdbhouse.h"
#include "core/programfolder.h"
#include "core/text/textformat.h"

namespace {

// The rows of one dataset, read once.
struct Table
{
    QList<FieldDef> fields;
    QHash<QString, int> index; // lower-case field name -> column
    QVector<QVector<QVariant>> rows;

    int column(const QString &field) const { return index.value(field.toLower(), -1); }
    QVariant value(int row, const QString &field) const
    {
        const int c = column(field);
        return row >= 0 && row < rows.size() && c >= 0 ? rows[row][c] : QVariant();
    }
};

Table readTable(Dataset *dataset)
{
    Table table;
    if (!dataset)
        return table;
    if (!dataset->isOpen())
        dataset->open();
    table.fields = dataset->fields();
    for (int c = 0; c < table.fields.size(); ++c)
        table.index.insert(table.fields[c].name.toLower(), c);
    table.rows.reserve(dataset->recordCount());
    for (int r = 0; r < dataset->recordCount(); ++r) {
        QVector<QVariant> row(table.fields.size());
        for (int c = 0; c < table.fields.size(); ++c)
            row[c] = dataset->valueAt(r, c);
        table.rows.append(row);
    }
    return table;
}

// Numbers stored as text add up like numbers; other text counts 0.
double numberOf(const QVariant &value)
{
    if (value.userType() == QMetaType::QString) {
        bool ok = false;
        const double v = value.toString().trimmed().toDouble(&ok);
        return ok ? v : 0.0;
    }
    return value.toDouble();
}

QString valueText(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return TextFormat::formatNumber(value.toDouble(), format);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return format.isEmpty() ? value.toString() : TextFormat::formatNumber(value.toDouble(), format);
    case QMetaType::QDateTime:
        return format.isEmpty() ? TextFormat::dateText(value.toDateTime()) : value.toDateTime().toString(format);
    case QMetaType::QDate:
        return format.isEmpty() ? TextFormat::dateText(value.toDate()) : value.toDate().toString(format);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    default:
        break;
    }
    const QString text = value.toString();
    if (!format.isEmpty()) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (ok)
            return TextFormat::formatNumber(v, format);
    }
    return text;
}

bool isFullWidth(BandKind kind)
{
    return kind == BandKind::Title || kind == BandKind::PageHeader || kind == BandKind::PageFooter;
}

bool isDataBand(BandKind kind)
{
    return kind == BandKind::MasterData || kind == BandKind::DetailData;
}

} // namespace

// Walks the data once and places every band on its page and column.
class ReportLayouter
{
public:
    ReportLayouter(ReportLayout &layout, const ReportLayout::DatasetLookup &lookup);
    void run();

private:
    // One level of grouping of a data band, outermost first.
    struct Group
    {
        QString field;
        QList<int> headers, footers;
    };
    struct DataBand
    {
        int band;
        QString dataset;             // lower case
        QList<int> details;          // detail data bands, in order
        QList<int> headers, footers; // data header and footer bands
        QList<Group> groups;
        QHash<QString, QVector<int>> rowsByLink; // detail: rows by link value, lower case
    };
    struct Aggregate
    {
        int band, item;
        QString dataset; // lower case
        QString field;
        bool count;
        double value = 0;
    };

    const Report &report() const { return m_layout.m_report; }
    Table &table(const QString &dataset);
    int dataBandOf(const ReportBand &band) const; // the data band a header or footer belongs to
    void prepare();
    void runData(int dataIndex);
    void place(int band, bool addRow = false); // addRow: a data band's row joins the sums
    void placeAll(const QList<int> &bands);
    void startPage();
    void finishPage();
    void nextColumnOrPage();
    QString evaluate(const ReportBand &band, const ReportItem &item) const;
    void accumulate(const QString &dataset);
    void resetAggregates(const QList<int> &bands);

    ReportLayout &m_layout;
    ReportLayout::DatasetLookup m_lookup;
    std::map<QString, Table> m_tables; // references stay valid as tables are added
    QHash<QString, int> m_current; // dataset (lower case) -> current row
    QList<DataBand> m_data;
    QHash<int, int> m_dataIndex; // band -> index in m_data
    QList<Aggregate> m_aggregates;
    QList<int> m_pageHeaders, m_pageFooters, m_titles, m_summaries;

    QRectF m_body; // printable rectangle of the page less the page footers
    double m_y = 0;
    int m_column = 0;
    double m_columnTop = 0;
    bool m_pageOpen = false;
    bool m_breakPending = false;
};

ReportLayouter::ReportLayouter(ReportLayout &layout, const ReportLayout::DatasetLookup &lookup)
    : m_layout(layout), m_lookup(lookup)
{
    if (!m_lookup)
        m_lookup = [](const QString &name) { return dbhouse ? dbhouse->dataset(name) : nullptr; };
}

Table &ReportLayouter::table(const QString &dataset)
{
    const QString key = dataset.toLower();
    auto it = m_tables.find(key);
    if (it == m_tables.end())
        it = m_tables.emplace(key, dataset.isEmpty() ? Table() : readTable(m_lookup(dataset))).first;
    return it->second;
}

int ReportLayouter::dataBandOf(const ReportBand &band) const
{
    const auto &bands = report().bands;
    for (int i = 0; i < int(bands.size()); ++i)
        if (isDataBand(bands[i].kind) &&
            (band.master.isEmpty() ? bands[i].kind == BandKind::MasterData
                                   : bands[i].name.compare(band.master, Qt::CaseInsensitive) == 0))
            return i;
    return -1;
}

void ReportLayouter::prepare()
{
    const auto &bands = report().bands;
    for (int i = 0; i < int(bands.size()); ++i) {
        if (!isDataBand(bands[i].kind))
            continue;
        DataBand data;
        data.band = i;
        data.dataset = bands[i].dataset.toLower();
        m_dataIndex.insert(i, int(m_data.size()));
        m_data.append(data);
    }
    for (int i = 0; i < int(bands.size()); ++i) {
        const ReportBand &band = bands[i];
        switch (band.kind) {
        case BandKind::Title: m_titles.append(i); break;
        case BandKind::PageHeader: m_pageHeaders.append(i); break;
        case BandKind::PageFooter: m_pageFooters.append(i); break;
        case BandKind::Summary: m_summaries.append(i); break;
        case BandKind::MasterData: break;
        case BandKind::DetailData: {
            const int master = dataBandOf(band);
            if (master >= 0 && master != i)
                m_data[m_dataIndex[master]].details.append(i);
            break;
        }
        case BandKind::DataHeader:
        case BandKind::DataFooter:
        case BandKind::GroupHeader:
        case BandKind::GroupFooter: {
            const int owner = dataBandOf(band);
            if (owner < 0)
                break;
            DataBand &data = m_data[m_dataIndex[owner]];
            if (band.kind == BandKind::DataHeader || band.kind == BandKind::DataFooter) {
                (band.kind == BandKind::DataHeader ? data.headers : data.footers).append(i);
                break;
            }
            auto group = std::find_if(data.groups.begin(), data.groups.end(), [&](const Group &g) {
                return g.field.compare(band.groupField, Qt::CaseInsensitive) == 0;
            });
            if (group == data.groups.end()) {
                data.groups.append(Group{band.groupField, {}, {}});
                group = data.groups.end() - 1;
            }
            (band.kind == BandKind::GroupHeader ? group->headers : group->footers).append(i);
            break;
        }
        }
    }
    // Sums and counts run over the rows of their own dataset, or of the data band their band belongs to.
    const QString firstMaster = m_data.isEmpty() ? QString() : m_data.first().dataset;
    for (int i = 0; i < int(bands.size()); ++i) {
        const ReportBand &band = bands[i];
        for (int j = 0; j < int(band.items.size()); ++j) {
            const ReportItem &item = band.items[j];
            if (item.kind != ItemKind::Sum && item.kind != ItemKind::Count)
                continue;
            QString dataset = item.dataset.toLower();
            if (dataset.isEmpty() && isDataBand(band.kind))
                dataset = band.dataset.toLower();
            if (dataset.isEmpty()) {
                const int owner = dataBandOf(band);
                dataset = owner >= 0 && !isFullWidth(band.kind) && band.kind != BandKind::Summary
                              ? bands[owner].dataset.toLower()
                              : firstMaster;
            }
            m_aggregates.append(Aggregate{i, j, dataset, item.field, item.kind == ItemKind::Count});
        }
    }
    for (DataBand &data : m_data) {
        const ReportBand &band = bands[data.band];
        Table &rows = table(band.dataset);
        if (band.kind != BandKind::DetailData)
            continue;
        for (int r = 0; r < rows.rows.size(); ++r)
            data.rowsByLink[rows.value(r, band.detailField).toString().toLower()].append(r);
    }
}

void ReportLayouter::run()
{
    prepare();
    startPage();
    for (int i = 0; i < m_data.size(); ++i)
        if (report().bands[m_data[i].band].kind == BandKind::MasterData)
            runData(i);
    placeAll(m_summaries);
    finishPage();
}

void ReportLayouter::runData(int dataIndex)
{
    const DataBand &data = m_data[dataIndex];
    const ReportBand &band = report().bands[data.band];
    const Table &rows = table(band.dataset);
    QVector<int> selection;
    if (band.kind == BandKind::DetailData) {
        const int master = dataBandOf(band);
        const QString masterDataset = master >= 0 ? report().bands[master].dataset : QString();
        const QVariant link = table(masterDataset).value(m_current.value(masterDataset.toLower(), -1),
                                                         band.masterField);
        selection = data.rowsByLink.value(link.toString().toLower());
    } else {
        selection.resize(rows.rows.size());
        std::iota(selection.begin(), selection.end(), 0);
    }
    if (selection.isEmpty())
        return;

    resetAggregates(data.footers);
    placeAll(data.headers);
    QVariantList previous;
    for (int n = 0; n < selection.size(); ++n) {
        const int row = selection[n];
        QVariantList values;
        for (const Group &group : data.groups)
            values.append(rows.value(row, group.field));
        // The outermost group that changes closes every group inside it too.
        int changed = n == 0 ? 0 : int(data.groups.size());
        for (int g = 0; n > 0 && g < data.groups.size(); ++g)
            if (values[g].toString().compare(previous[g].toString(), Qt::CaseInsensitive) != 0) {
                changed = g;
                break;
            }
        if (n > 0)
            for (int g = int(data.groups.size()) - 1; g >= changed; --g)
                placeAll(data.groups[g].footers); // still on the previous row
        m_current[data.dataset] = row;
        for (int g = changed; g < data.groups.size(); ++g) {
            resetAggregates(data.groups[g].footers);
            placeAll(data.groups[g].headers);
        }
        place(data.band, true);
        for (int detail : data.details)
            runData(m_dataIndex[detail]);
        if (band.newPageAfter)
            m_breakPending = true;
        previous = values;
    }
    for (int g = int(data.groups.size()) - 1; g >= 0; --g)
        placeAll(data.groups[g].footers);
    placeAll(data.footers);
}

void ReportLayouter::placeAll(const QList<int> &bands)
{
    for (int band : bands)
        place(band);
}

void ReportLayouter::startPage()
{
    m_layout.m_pages.append(ReportLayout::Page());
    m_pageOpen = true;
    m_breakPending = false;
    const QRectF printable = report().page.printableRect();
    double footers = 0;
    for (int band : m_pageFooters)
        footers += report().bands[band].height;
    m_body = printable.adjusted(0, 0, 0, -footers);
    m_y = printable.top();
    m_column = 0;
    resetAggregates(m_pageFooters);
    auto fullWidth = [&](int band) {
        m_layout.m_pages.last().append({band, QPointF(printable.left(), m_y), printable.width(), {}});
        const ReportBand &b = report().bands[band];
        for (const ReportItem &item : b.items)
            m_layout.m_pages.last().last().texts.append(evaluate(b, item));
        m_y += b.height;
    };
    if (m_layout.m_pages.size() == 1)
        for (int band : m_titles)
            fullWidth(band);
    for (int band : m_pageHeaders)
        fullWidth(band);
    m_columnTop = m_y;
}

void ReportLayouter::finishPage()
{
    if (!m_pageOpen)
        return;
    const QRectF printable = report().page.printableRect();
    double y = m_body.bottom();
    for (int band : m_pageFooters) {
        const ReportBand &b = report().bands[band];
        ReportLayout::PlacedBand placed{band, QPointF(printable.left(), y), printable.width(), {}};
        for (const ReportItem &item : b.items)
            placed.texts.append(evaluate(b, item));
        m_layout.m_pages.last().append(placed);
        y += b.height;
    }
    m_pageOpen = false;
}

void ReportLayouter::nextColumnOrPage()
{
    if (m_column + 1 < report().page.columns) {
        ++m_column;
        m_y = m_columnTop;
        return;
    }
    finishPage();
    startPage();
}

void ReportLayouter::place(int bandIndex, bool addRow)
{
    const ReportBand &band = report().bands[bandIndex];
    if (m_breakPending) {
        finishPage();
        startPage();
    }
    // A band that does not fit moves on; one taller than a whole page is placed anyway and clipped.
    const bool atTop = m_y <= m_columnTop + 1e-9;
    if (m_y + band.height > m_body.bottom() + 1e-9 && !atTop)
        nextColumnOrPage();
    // The row counts on the page it lands on, and in its own band's running sums.
    if (addRow)
        accumulate(band.dataset.toLower());
    const double width = report().page.columnWidth();
    const double x = m_body.left() + m_column * (width + report().page.columnGap);
    ReportLayout::PlacedBand placed{bandIndex, QPointF(x, m_y), width, {}};
    for (const ReportItem &item : band.items)
        placed.texts.append(evaluate(band, item));
    m_layout.m_pages.last().append(placed);
    m_y += band.height;
}

QString ReportLayouter::evaluate(const ReportBand &band, const ReportItem &item) const
{
    switch (item.kind) {
    case ItemKind::Text:
        return item.text;
    case ItemKind::Field: {
        QString dataset = item.dataset.isEmpty() ? band.dataset : item.dataset;
        if (dataset.isEmpty()) {
            const int owner = dataBandOf(band);
            dataset = owner >= 0 ? report().bands[owner].dataset : QString();
        }
        const Table &rows = const_cast<ReportLayouter *>(this)->table(dataset);
        const int column = rows.column(item.field);
        if (column < 0)
            return QString();
        const QString format = item.format.isEmpty() ? rows.fields[column].displayFormat : item.format;
        return valueText(rows.value(m_current.value(dataset.toLower(), -1), item.field), format);
    }
    case ItemKind::Sum:
    case ItemKind::Count:
        for (const Aggregate &a : m_aggregates)
            if (&report().bands[a.band] == &band && &band.items[a.item] == &item)
                return a.count ? QString::number(qint64(a.value)) : TextFormat::formatNumber(a.value, item.format);
        return QString();
    case ItemKind::Date:
        return QDate::currentDate().toString(item.text.isEmpty() ? QStringLiteral("yyyy-MM-dd") : item.text);
    case ItemKind::PageNumber:
    case ItemKind::PageCount:
    case ItemKind::Line:
    case ItemKind::Frame:
    case ItemKind::Image:
        break;
    }
    return QString();
}

void ReportLayouter::accumulate(const QString &dataset)
{
    const int row = m_current.value(dataset, -1);
    const Table &rows = table(dataset);
    for (Aggregate &a : m_aggregates)
        if (a.dataset == dataset)
            a.value += a.count ? 1.0 : numberOf(rows.value(row, a.field));
}

void ReportLayouter::resetAggregates(const QList<int> &bands)
{
    for (Aggregate &a : m_aggregates)
        if (bands.contains(a.band))
            a.value = 0;
}

ReportLayout::DatasetLookup ReportLayout::openDatasetsOnly()
{
    return [](const QString &name) -> Dataset * {
        Dataset *dataset = dbhouse ? dbhouse->dataset(name) : nullptr;
        return dataset && dataset->isOpen() ? dataset : nullptr;
    };
}

ReportLayout::ReportLayout(const Report &report, const DatasetLookup &lookup) : m_report(report)
{
    for (ReportBand &band : m_report.bands)
        for (ReportItem &item : band.items)
            if (item.kind == ItemKind::Image && item.image.isNull() && !item.text.isEmpty())
                item.image.load(QFileInfo(item.text).isAbsolute() ? item.text : programFolder() + '/' + item.text);
    ReportLayouter(*this, lookup).run();
}

QString ReportLayout::itemText(const PlacedBand &placed, int item, int page) const
{
    const ReportItem &it = m_report.bands[placed.band].items[item];
    if (it.kind == ItemKind::PageNumber || it.kind == ItemKind::PageCount) {
        const QString pattern = !it.text.isEmpty()                 ? it.text
                                : it.kind == ItemKind::PageNumber ? QStringLiteral("%1")
                                                                  : QStringLiteral("%2");
        QString text = pattern;
        return text.replace(QLatin1String("%1"), QString::number(page + 1))
            .replace(QLatin1String("%2"), QString::number(pageCount()));
    }
    return placed.texts.value(item);
}

QList<ReportLayout::PlacedText> ReportLayout::pageTexts(int page) const
{
    QList<PlacedText> texts;
    if (page < 0 || page >= pageCount())
        return texts;
    for (const PlacedBand &placed : m_pages[page]) {
        const ReportBand &band = m_report.bands[placed.band];
        for (int i = 0; i < int(band.items.size()); ++i) {
            const QString text = itemText(placed, i, page);
            if (!text.isEmpty())
                texts.append({band.items[i].rect.translated(placed.origin), text});
        }
    }
    return texts;
}

void ReportLayout::drawPage(QPainter &painter, int page, double pxPerMm) const
{
    if (page < 0 || page >= pageCount())
        return;
    const double dpi = painter.device()->logicalDpiY();
    if (pxPerMm <= 0)
        pxPerMm = dpi / 25.4;
    // Fonts are given in points of the paper; the painter's device turns points into its own pixels.
    const double fontScale = pxPerMm * 25.4 / dpi;
    auto px = [&](const QRectF &mm) {
        return QRectF(mm.x() * pxPerMm, mm.y() * pxPerMm, mm.width() * pxPerMm, mm.height() * pxPerMm);
    };
    painter.save();
    for (const PlacedBand &placed : m_pages[page]) {
        const ReportBand &band = m_report.bands[placed.band];
        painter.save();
        // Frames on the band's edge keep their whole line.
        painter.setClipRect(px(QRectF(placed.origin, QSizeF(placed.width, band.height)).adjusted(-1, -1, 1, 1)));
        for (int i = 0; i < int(band.items.size()); ++i)
            drawItem(painter, band.items[i], px(band.items[i].rect.translated(placed.origin)), itemText(placed, i, page),
                     pxPerMm, fontScale);
        painter.restore();
    }
    painter.restore();
}

void ReportLayout::drawItem(QPainter &painter, const ReportItem &item, const QRectF &rect, const QString &text,
                            double pxPerMm, double fontScale)
{
    painter.setPen(QPen(Qt::black, qMax(1.0, item.penWidth * pxPerMm), item.penStyle));
    painter.setBrush(Qt::NoBrush);
    switch (item.kind) {
    case ItemKind::Line:
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        return;
    case ItemKind::Frame:
        painter.drawRect(rect);
        return;
    case ItemKind::Image:
        if (!item.image.isNull()) {
            const QSizeF size = QSizeF(item.image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(rect.topLeft(), size), item.image);
        }
        return;
    default:
        break;
    }
    QRectF textRect = rect;
    if (item.border) {
        painter.drawRect(rect);
        textRect.adjust(0.8 * pxPerMm, 0, -0.8 * pxPerMm, 0); // the text keeps off the frame
    }
    if (text.isEmpty())
        return;
    QFont font = item.font;
    font.setPointSizeF(qMax(1.0, item.font.pointSizeF() * fontScale));
    painter.setFont(font);
    painter.setPen(Qt::black);
    int flags = int(item.alignment) | (item.fit == TextFit::WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    if (item.fit == TextFit::ShrinkToFit) {
        const double width = painter.fontMetrics().horizontalAdvance(text);
        if (width > textRect.width() && width > 0) {
            font.setPointSizeF(qMax(1.0, font.pointSizeF() * textRect.width() / width));
            painter.setFont(font);
        }
    }
    painter.drawText(textRect, flags, text);
}

QImage ReportLayout::pageImage(int page, double dpi) const
{
    const QSizeF mm = pageSize();
    QImage image(QSize(qRound(mm.width() * dpi / 25.4), qRound(mm.height() * dpi / 25.4)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawPage(painter, page);
    return image;
}

void ReportLayout::print(QPrinter &printer) const
{
    printer.setPageSize(QPageSize(m_report.page.size));
    printer.setPageOrientation(m_report.page.orientation);
    printer.setFullPage(true); // the report draws its own margins
    int from = 0, to = pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = qMin(to, printer.toPage() - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        drawPage(painter, page, printer.resolution() / 25.4);
    }
    painter.end();
}

bool ReportLayout::writePdf(const QString &path, QString *error) const
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(m_report.page.size), m_report.page.orientation, QMarginsF()));
    writer.setTitle(m_report.title);
    writer.setCreator(QStringLiteral("jjgz"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("无法写入文件：%1").arg(path);
        return false;
    }
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        drawPage(painter, page, writer.resolution() / 25.4);
    }
    return painter.end();
}
