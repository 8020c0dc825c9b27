/*
 * Lays out a report's bands onto pages once, when a ReportLayout is built, and then draws, prints
 * or exports those pages. Each dataset the report names is read once into a compact Table kept in
 * Source, which also records the table and column each Field item reads. ReportLayouter walks the
 * master rows and, inside each one, the linked detail rows, placing group, data and page bands and
 * keeping running sums. Every placement stores its origin, a copy of each table's current row and
 * its formatted sums. itemText later rebuilds an item's text from that copy, fitText chooses its
 * size, wrapping or ellipsis on a fixed measuring grid, and drawPage paints a page for pageImage,
 * print and writePdf.
 */
#include "reportlayout.h"

#include <QBitArray>
#include <QDate>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <numeric>

#include "core/data/dataset.h"
#include "core/data/tdbhouse.h"
#include "core/files/exportfile.h"
#include "core/programfolder.h"
#include "core/text/textformat.h"

namespace {

// A value as a key of the distinct values of a column.
struct DistinctValue
{
    QVariant value;
    bool operator==(const DistinctValue &other) const
    {
        // The types must match as well, so the number 1 and the text "1", or a long 1 and a double
        // 1.0, stay separate distinct values.
        return value.userType() == other.value.userType() && value == other.value;
    }
};

size_t qHash(const DistinctValue &key, size_t seed = 0)
{
    const QVariant &v = key.value;
    // Hashing follows the same types as the equality: a double by its bits, a string or integer
    // directly, and anything else by its text mixed with its type.
    switch (v.userType()) {
    case QMetaType::QString:
        return ::qHash(*static_cast<const QString *>(v.constData()), seed);
    case QMetaType::Double:
        return ::qHash(std::bit_cast<quint64>(v.toDouble()), seed);
    case QMetaType::LongLong:
        return ::qHash(v.toLongLong(), seed);
    default:
        return ::qHash(v.toString(), seed) ^ size_t(v.userType());
    }
}

// The rows of one dataset, read once and kept compact: a year's summary runs to 800,000 rows. A column whose
// values are all numbers of one type keeps them as numbers; any other keeps each distinct value once and a
// number per row.
class Table
{
public:
    // The dataset's field definitions in column order; column() returns indexes into this list.
    QList<FieldDef> fields;

    explicit Table(Dataset *dataset = nullptr);
    int rowCount() const { return m_rowCount; }
    // Field names match in any case; an unknown name gives -1, which value() turns into a null
    // value.
    int column(const QString &field) const { return m_index.value(field.toLower(), -1); }
    QVariant value(int row, int column) const;

private:
    struct Column
    {
        int numberType = QMetaType::UnknownType; // Double or LongLong while `numbers` holds the column
        QVector<quint64> numbers;                // the bits of each row's number
        QBitArray nulls;                         // of `numbers`, once there is one
        QVector<quint32> codes;                  // otherwise: each row's place in `distinct`
        QVector<QVariant> distinct;
        QHash<DistinctValue, quint32> lookup; // while reading
        QVariant last;                        // the value of the row before, and its code: rows come in groups
        quint32 lastCode = 0;
        // Set once a value breaks the single number type; from then on every row goes through
        // code().
        bool coded = false;

        void append(int row, const QVariant &value);
        QVariant at(int row) const;
        void code(int row, const QVariant &value);
    };
    QHash<QString, int> m_index; // lower-case field name -> column
    std::vector<Column> m_columns;
    int m_rowCount = 0;
};

Table::Table(Dataset *dataset)
{
    // Without a dataset the table stays empty: it has no fields and no rows, and every lookup
    // gives -1 or null.
    if (!dataset)
        return;
    if (!dataset->isOpen())
        dataset->open();
    fields = dataset->fields();
    for (int c = 0; c < fields.size(); ++c)
        m_index.insert(fields[c].name.toLower(), c);
    m_columns.resize(fields.size());
    m_rowCount = dataset->recordCount();
    // Every row is read in one pass; a row with fewer values than fields gets nulls in the
    // remaining columns.
    dataset->readRows(0, m_rowCount, [this](int row, const QVector<QVariant> &values) {
        for (int c = 0; c < int(m_columns.size()); ++c)
            m_columns[c].append(row, c < values.size() ? values[c] : QVariant());
    });
    // The lookup hash and the last value only speed up reading, so they are dropped to free memory
    // once all rows are in.
    for (Column &column : m_columns) {
        column.lookup = {};
        column.last = QVariant();
    }
}

QVariant Table::value(int row, int column) const
{
    // A negative column, as an unknown field gives, or a row outside the table yields a null
    // value.
    return row >= 0 && row < m_rowCount && column >= 0 ? m_columns[column].at(row) : QVariant();
}

void Table::Column::append(int row, const QVariant &value)
{
    // Once coded, a column stays coded for every later row.
    if (coded) {
        code(row, value);
        return;
    }
    const int type = value.userType();
    // A null keeps a place in `numbers` so that row indexes stay aligned, and it sets its bit. The
    // bit array grows by doubling: at size 6, a null at row 9 makes it max(10, 12) = 12. Rows past
    // its end read as not null.
    if (type == QMetaType::UnknownType) {
        if (nulls.isEmpty())
            nulls.resize(row + 1);
        else if (nulls.size() <= row)
            nulls.resize(qMax(row + 1, int(nulls.size()) * 2));
        nulls.setBit(row);
        numbers.append(0);
        return;
    }
    // The first non-null Double or LongLong fixes the column's number type; a later value of
    // another type, or any non-number, ends number mode.
    if (numberType == QMetaType::UnknownType && (type == QMetaType::Double || type == QMetaType::LongLong))
        numberType = type;
    if (type == numberType) {
        numbers.append(type == QMetaType::Double ? std::bit_cast<quint64>(value.toDouble())
                                                 : quint64(value.toLongLong()));
        return;
    }
    // Not a column of numbers: the rows so far are coded too.
    QVector<QVariant> before;
    for (int r = 0; r < numbers.size(); ++r)
        before.append(at(r));
    coded = true;
    numbers = {};
    nulls = {};
    for (int r = 0; r < before.size(); ++r)
        code(r, before[r]);
    code(row, value);
}

void Table::Column::code(int, const QVariant &value)
{
    // A value equal in type and content to the row before reuses its code without a hash lookup;
    // strings are compared directly as QStrings.
    const bool same = !codes.isEmpty() && value.userType() == last.userType() &&
                      (value.userType() == QMetaType::QString ? *static_cast<const QString *>(value.constData()) ==
                                                                    *static_cast<const QString *>(last.constData())
                                                              : value == last);
    if (!same) {
        auto found = lookup.constFind(DistinctValue{value});
        if (found == lookup.constEnd()) {
            // A new value gets the next index in `distinct`, so codes run 0, 1, 2 in order of
            // first appearance.
            found = lookup.insert(DistinctValue{value}, quint32(distinct.size()));
            distinct.append(value);
        }
        last = value;
        lastCode = *found;
    }
    codes.append(lastCode);
}

QVariant Table::Column::at(int row) const
{
    if (coded)
        return distinct[codes[row]];
    // Only rows below the bit array's size can be null; a column that never saw a null has an
    // empty array.
    if (row < nulls.size() && nulls.testBit(row))
        return QVariant();
    if (numberType == QMetaType::Double)
        return std::bit_cast<double>(numbers[row]);
    return qint64(numbers[row]);
}

// Numbers stored as text add up like numbers; other text counts 0.
double numberOf(const QVariant &value)
{
    if (value.userType() == QMetaType::QString) {
        bool ok = false;
        // Surrounding spaces are ignored: " 12.5 " counts 12.5 and "abc" counts 0.
        const double v = value.toString().trimmed().toDouble(&ok);
        return ok ? v : 0.0;
    }
    return value.toDouble();
}

bool isNumeric(const QVariant &value)
{
    // Only the built-in number types count; a number held as text is not numeric here.
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A number kept as text ("2.5", "3.00000"); "001" and "E01" are codes, not numbers.
bool isNumberText(const QString &text)
{
    // The pattern is an optional minus, an integer without leading zeros and optional decimals:
    // "-0.5" and "10" match, while ".5", "1e5" and "1,000" do not.
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

QString valueText(const QVariant &value, const QString &format)
{
    // Null and invalid values give empty text, which callers treat as nothing to print.
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.userType()) {
    // Doubles always go through formatNumber, even with an empty format, while integers keep their
    // plain digits unless a format is given.
    case QMetaType::Double:
    case QMetaType::Float:
        return TextFormat::formatNumber(value.toDouble(), format);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return format.isEmpty() ? value.toString() : TextFormat::formatNumber(value.toDouble(), format);
    case QMetaType::QDateTime:
        // Dates use the program's date text unless the item gives a Qt date format.
        return format.isEmpty() ? TextFormat::dateText(value.toDateTime()) : value.toDateTime().toString(format);
    case QMetaType::QDate:
        return format.isEmpty() ? TextFormat::dateText(value.toDate()) : value.toDate().toString(format);
    case QMetaType::Bool:
        // A boolean prints as one of two fixed words.
        return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    default:
        break;
    }
    const QString text = value.toString();
    // Other values print as text, but when a format is given, a text that parses as a number is
    // formatted like one.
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
    // These bands take the whole printable width; all others take one column's width.
    return kind == BandKind::Title || kind == BandKind::PageHeader || kind == BandKind::PageFooter;
}

bool isDataBand(BandKind kind) { return kind == BandKind::MasterData || kind == BandKind::DetailData; }

// Sum and Count items are the only ones with running totals.
bool isAggregate(ItemKind kind) { return kind == ItemKind::Sum || kind == ItemKind::Count; }

const QRegularExpression &placeholder()
{
    // Matches "[name]" or "[dataset.field]", each part a letter or underscore followed by letters,
    // digits or underscores; group 1 is the text between the brackets.
    static const QRegularExpression pattern(
        QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?)\\]"));
    return pattern;
}

// Text is measured on a fine grid, so that where a text is cut does not depend on the screen it is shown on.
constexpr double MeasureDpi = 1200;

// The metrics of a font at a size on that grid; a report has only a few fonts, each measured many times.
const QFontMetricsF &metricsOf(const QFont &base, double pointSize)
{
    // A one-pixel image set to 1200 dots per inch, about 47244 dots per metre, is the device every
    // text is measured on.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(MeasureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(MeasureDpi / 0.0254));
        return image;
    }();
    static QHash<std::pair<QString, qint64>, QFontMetricsF> cache;
    // The key packs the size in hundredths of a point together with bold and italic: 10.5 pt bold,
    // not italic, gives 1050 * 4 + 2 = 4202.
    const std::pair<QString, qint64> key{base.family(),
                                         qint64(qRound(pointSize * 100)) * 4 + base.bold() * 2 + base.italic()};
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        // Past 256 fonts the cache is emptied whole rather than trimmed. A returned reference
        // should be used before the next call, which may insert or clear.
        if (cache.size() > 256)
            cache.clear();
        QFont font = base;
        font.setPointSizeF(pointSize);
        it = cache.insert(key, QFontMetricsF(font, &device));
    }
    return *it;
}

} // namespace

// The tables the report reads and, for each item, where its value comes from.
struct ReportLayout::Source
{
    // Where a Field item's value comes from: table -1 means no table and column -1 an unknown
    // field, and both read as null.
    struct Slot
    {
        int table = -1;
        int column = -1;
        QString format;
    };
    std::vector<Table> tables;
    QHash<QString, int> tableIndex; // dataset name, lower case -> table
    QVector<QVector<Slot>> fields;  // per band, per item: the field of a Field item
    QVector<int> bandTable;         // per band: the table of its own rows, or of its data band
    // Per band: whether it has Sum or Count items, so that placing it records their current
    // totals.
    QVector<bool> bandHasSums;

    int table(const QString &dataset) const { return tableIndex.value(dataset.toLower(), -1); }
    // The field's display format is used when the item gives none; with no table the slot stays
    // empty.
    Slot slot(int table, const QString &field, const QString &format) const
    {
        Slot s;
        if (table < 0)
            return s;
        s.table = table;
        s.column = tables[table].column(field);
        s.format = format.isEmpty() && s.column >= 0 ? tables[table].fields[s.column].displayFormat : format;
        return s;
    }
};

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
        // The group field's column in the data band's table, or -1 when the field or table is
        // unknown; such a group reads as empty text on every row and never changes.
        int column = -1;
        QList<int> headers, footers;
    };
    struct DataBand
    {
        // band is the data band's index among the report's bands; table is its dataset's table, or
        // -1 without one.
        int band;
        int table;
        QList<int> details;          // detail data bands, in order
        QList<int> headers, footers; // data header and footer bands
        QList<Group> groups;
        int masterColumn = -1;                   // detail: the link field in the master's table
        QHash<QString, QVector<int>> rowsByLink; // detail: rows by link value, lower case
    };
    struct Aggregate
    {
        int band, item;
        // The table whose rows feed this total and the summed field's column there; a column of -1
        // reads as null, which adds 0.
        int table;
        int column;
        bool count;
        // The running total, set to 0 whenever the band holding the item is reset: a Count adds 1
        // per row and a Sum adds the row's value.
        double value = 0;
    };

    const Report &report() const { return m_layout.m_report; }
    ReportLayout::Source &source() { return *m_layout.m_source; }
    int addTable(const QString &dataset);
    int dataBandOf(const ReportBand &band) const; // the data band a header or footer belongs to
    void prepare();
    QVector<int> selectionOf(const DataBand &data);
    void runData(int dataIndex, double trailing);
    double heightOf(const QList<int> &bands) const;
    void place(int band, bool addRow = false); // addRow: a data band's row joins the sums
    void placeHere(int band);
    void placeAll(const QList<int> &bands, bool repeat = false);
    void keepRoom(double height);
    // True while nothing has been placed below the fresh top, so a band is never moved off a page
    // or column that is still empty.
    bool atTop() const { return m_y <= m_freshTop + 1e-9; }
    void startPage();
    void finishPage();
    void nextColumnOrPage();
    void repeatActive();
    void accumulate(int table);
    void resetAggregates(const QList<int> &bands);

    ReportLayout &m_layout;
    ReportLayout::DatasetLookup m_lookup;
    QVector<int> m_current; // table -> current row
    QList<DataBand> m_data;
    QHash<int, int> m_dataIndex; // band -> index in m_data
    QList<Aggregate> m_aggregates;
    QVector<QVector<int>> m_itemAggregate; // per band, per item: index in m_aggregates or -1
    QList<int> m_pageHeaders, m_pageFooters, m_titles, m_summaries;
    QVector<int> m_active; // bands printed again on a new page or column, outermost first

    QRectF m_body; // printable rectangle of the page less the page footers
    // The top of the next band, in millimetres on the page.
    double m_y = 0;
    int m_column = 0;
    double m_columnTop = 0; // below the page headers
    double m_freshTop = 0;  // below the page headers and the bands repeated there
    bool m_pageOpen = false;
    // Set by a band's newPageAfter. The page ends only when the next band is placed, so the last
    // row leaves no empty page.
    bool m_breakPending = false;
};

ReportLayouter::ReportLayouter(ReportLayout &layout, const ReportLayout::DatasetLookup &lookup)
    : m_layout(layout), m_lookup(lookup)
{
    // Without a lookup, datasets come from the program's dbhouse, if there is one, in whatever
    // state they are.
    if (!m_lookup)
        m_lookup = [](const QString &name) { return dbhouse ? dbhouse->dataset(name) : nullptr; };
}

int ReportLayouter::addTable(const QString &dataset)
{
    // Each dataset name is read once, in any case; a lookup that finds nothing still gives an
    // empty table at that index.
    if (dataset.isEmpty())
        return -1;
    ReportLayout::Source &s = source();
    const int known = s.table(dataset);
    if (known >= 0)
        return known;
    s.tables.emplace_back(m_lookup(dataset));
    s.tableIndex.insert(dataset.toLower(), int(s.tables.size()) - 1);
    return int(s.tables.size()) - 1;
}

// A band with no master belongs to the first MasterData band; any other belongs to the data band
// whose name matches `master` in any case, and -1 means none does.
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

// Works in four steps, each needing the one before: the data bands and their tables; then each
// band's role, with titles, page bands, details under their master, and headers, footers and
// groups under their data band; then each item's table, field and running total; and finally each
// detail band's rows indexed by link value.
void ReportLayouter::prepare()
{
    const auto &bands = report().bands;
    const int count = int(bands.size());
    ReportLayout::Source &s = source();
    for (int i = 0; i < count; ++i) {
        if (!isDataBand(bands[i].kind))
            continue;
        DataBand data;
        data.band = i;
        data.table = addTable(bands[i].dataset);
        m_dataIndex.insert(i, int(m_data.size()));
        m_data.append(data);
    }
    for (int i = 0; i < count; ++i) {
        const ReportBand &band = bands[i];
        switch (band.kind) {
        case BandKind::Title:
            m_titles.append(i);
            break;
        case BandKind::PageHeader:
            m_pageHeaders.append(i);
            break;
        case BandKind::PageFooter:
            m_pageFooters.append(i);
            break;
        case BandKind::Summary:
            m_summaries.append(i);
            break;
        case BandKind::MasterData:
            break;
        case BandKind::DetailData: {
            const int master = dataBandOf(band);
            // A detail band that names itself, or no known master, is never run.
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
            // Group bands on the same field share one Group; groups nest in the order their first
            // band appears.
            auto group = std::find_if(data.groups.begin(), data.groups.end(), [&](const Group &g) {
                return g.field.compare(band.groupField, Qt::CaseInsensitive) == 0;
            });
            if (group == data.groups.end()) {
                Group added;
                added.field = band.groupField;
                added.column = data.table >= 0 ? s.tables[data.table].column(band.groupField) : -1;
                data.groups.append(added);
                group = data.groups.end() - 1;
            }
            (band.kind == BandKind::GroupHeader ? group->headers : group->footers).append(i);
            break;
        }
        }
    }

    // Each band reads the rows of its own dataset, or of the data band it belongs to.
    const int firstMaster = m_data.isEmpty() ? -1 : m_data.first().table;
    s.bandTable.resize(count);
    s.bandHasSums.resize(count);
    s.fields.resize(count);
    m_itemAggregate.resize(count);
    for (int i = 0; i < count; ++i) {
        const ReportBand &band = bands[i];
        const int owner = dataBandOf(band);
        s.bandTable[i] = isDataBand(band.kind) ? addTable(band.dataset)
                         : owner >= 0          ? addTable(bands[owner].dataset)
                                               : -1;
        // Sums outside a data band's own groups run over the first master's rows.
        const int sumTable = isDataBand(band.kind)                                                     ? s.bandTable[i]
                             : owner >= 0 && !isFullWidth(band.kind) && band.kind != BandKind::Summary ? s.bandTable[i]
                                                                                                       : firstMaster;
        s.fields[i].resize(int(band.items.size()));
        m_itemAggregate[i].fill(-1, int(band.items.size()));
        for (int j = 0; j < int(band.items.size()); ++j) {
            const ReportItem &item = band.items[j];
            if (item.kind == ItemKind::Field) {
                // An item that names a dataset reads that dataset's current row; otherwise it
                // reads the band's table.
                s.fields[i][j] =
                    s.slot(item.dataset.isEmpty() ? s.bandTable[i] : addTable(item.dataset), item.field, item.format);
            } else if (isAggregate(item.kind)) {
                const int table = item.dataset.isEmpty() ? sumTable : addTable(item.dataset);
                const int column = table >= 0 ? s.tables[table].column(item.field) : -1;
                // Each Sum or Count gets its own running total, found again through
                // m_itemAggregate when the band is placed or reset.
                m_itemAggregate[i][j] = int(m_aggregates.size());
                m_aggregates.append(Aggregate{i, j, table, column, item.kind == ItemKind::Count});
                s.bandHasSums[i] = true;
            }
        }
    }
    for (DataBand &data : m_data) {
        const ReportBand &band = bands[data.band];
        if (band.kind != BandKind::DetailData || data.table < 0)
            continue;
        const Table &rows = s.tables[data.table];
        // Rows are indexed by their link text in lower case, so matching ignores case; with an
        // unknown link field every row falls under the empty text.
        const int link = rows.column(band.detailField);
        for (int r = 0; r < rows.rowCount(); ++r)
            data.rowsByLink[rows.value(r, link).toString().toLower()].append(r);
        const int master = dataBandOf(band);
        const int masterTable = master >= 0 ? s.table(bands[master].dataset) : -1;
        data.masterColumn = masterTable >= 0 ? s.tables[masterTable].column(band.masterField) : -1;
    }
    // No table has a current row yet, and -1 reads as null values.
    m_current.fill(-1, int(s.tables.size()));
}

void ReportLayouter::run()
{
    // Only master bands are run from here, in band order; detail bands run inside each master row,
    // and summaries follow the last row, before the last page's footers.
    prepare();
    startPage();
    for (int i = 0; i < m_data.size(); ++i)
        if (report().bands[m_data[i].band].kind == BandKind::MasterData)
            runData(i, 0);
    placeAll(m_summaries);
    finishPage();
}

QVector<int> ReportLayouter::selectionOf(const DataBand &data)
{
    const ReportBand &band = report().bands[data.band];
    // A detail band selects the rows whose link matches, ignoring case, the masterField value of
    // the master's current row.
    if (band.kind == BandKind::DetailData) {
        const int master = dataBandOf(band);
        const int masterTable = master >= 0 ? source().table(report().bands[master].dataset) : -1;
        if (masterTable < 0)
            return {};
        const QVariant link = source().tables[masterTable].value(m_current[masterTable], data.masterColumn);
        return data.rowsByLink.value(link.toString().toLower());
    }
    // Any other band selects all rows of its table in order, or none when it has no table.
    QVector<int> selection(data.table >= 0 ? source().tables[data.table].rowCount() : 0);
    std::iota(selection.begin(), selection.end(), 0);
    return selection;
}

double ReportLayouter::heightOf(const QList<int> &bands) const
{
    double height = 0;
    for (int band : bands)
        height += report().bands[band].height;
    return height;
}

// `trailing`: the height of the footers that follow this data band's last row on the enclosing levels, kept on
// the page with that row.
void ReportLayouter::runData(int dataIndex, double trailing)
{
    const DataBand &data = m_data[dataIndex];
    const ReportBand &band = report().bands[data.band];
    const QVector<int> selection = selectionOf(data);
    if (selection.isEmpty())
        return;
    const Table &rows = source().tables[data.table];
    const int groups = int(data.groups.size());
    auto groupValues = [&](int row) {
        QStringList values;
        for (const Group &group : data.groups)
            values.append(rows.value(row, group.column).toString());
        return values;
    };
    // The outermost group that changes between two rows (`groups` when none does).
    auto changeLevel = [&](const QStringList &a, const QStringList &b) {
        for (int g = 0; g < groups; ++g)
            if (a[g].compare(b[g], Qt::CaseInsensitive) != 0)
                return g;
        return groups;
    };

    // Repeated headings added while this band runs are dropped at its end, so they do not repeat
    // over the bands that follow.
    const int activeBefore = int(m_active.size());
    // The data footers' totals start at 0 before this band's first row.
    resetAggregates(data.footers);
    placeAll(data.headers, true);
    QStringList values = groupValues(selection[0]);
    // All groups open before the first row, so each group's headers are placed then.
    int changed = 0;
    for (int n = 0; n < selection.size(); ++n) {
        const int row = selection[n];
        const bool last = n + 1 == selection.size();
        const QStringList next = last ? QStringList() : groupValues(selection[n + 1]);
        const int closing = last ? 0 : changeLevel(values, next); // groups that end after this row

        // The last row also carries the data footers and the footers of the enclosing levels, so
        // none of them starts a page alone.
        double footers = last ? heightOf(data.footers) + trailing : 0;
        // Take groups region then city: after a row of (A, X) followed by (A, Y), closing is 1, so
        // only the city footers are placed now, along with the next row's city headers, while
        // region A carries on.
        for (int g = closing; g < groups; ++g)
            footers += heightOf(data.groups[g].footers);
        double headers = 0;
        // Headers are needed from the outermost group that changed at the row before, which for
        // the first row is all of them.
        for (int g = changed; g < groups; ++g)
            headers += heightOf(data.groups[g].headers);

        m_current[data.table] = row;
        QList<int> details; // the detail bands that have rows for this row
        QList<QVector<int>> detailRows;
        // Detail rows are found before anything is placed, because a row with details leaves its
        // footers to the last detail, which gets them as its trailing height.
        for (int detail : data.details) {
            const QVector<int> r = selectionOf(m_data[m_dataIndex[detail]]);
            if (!r.isEmpty()) {
                details.append(detail);
                detailRows.append(r);
            }
        }
        // A group's headings stay with its first row, and the footers with the last row before them.
        keepRoom(headers + band.height + (details.isEmpty() ? footers : 0));
        for (int g = changed; g < groups; ++g) {
            // A group's totals restart when its header is placed.
            resetAggregates(data.groups[g].footers);
            placeAll(data.groups[g].headers, true);
        }
        place(data.band, true);
        if (!details.isEmpty()) {
            const bool repeat = band.repeatOnNewPage;
            // While details run, the master row is repeated at the top of each new page or column
            // if the band asks for it.
            if (repeat)
                m_active.append(data.band);
            for (int d = 0; d < details.size(); ++d) {
                // The master's current row is set again before each detail, in case an earlier
                // detail run moved the same table.
                m_current[data.table] = row;
                runData(m_dataIndex[details[d]], d + 1 == details.size() ? footers : 0);
            }
            if (repeat)
                m_active.removeLast();
        }
        if (band.newPageAfter)
            m_breakPending = true;
        // Closing groups end innermost first, so their footers come out in nesting order.
        for (int g = groups - 1; g >= closing; --g) {
            placeAll(data.groups[g].footers);
            // The group's headings are no longer repeated.
            for (int header : data.groups[g].headers)
                m_active.removeOne(header);
        }
        // The next row opens the groups that just closed.
        changed = closing;
        values = next;
    }
    m_active.resize(activeBefore);
    placeAll(data.footers);
}

void ReportLayouter::placeAll(const QList<int> &bands, bool repeat)
{
    // A band joins the repeated headings only after it is placed, so it does not appear twice on
    // its own page.
    for (int band : bands) {
        place(band);
        if (repeat && report().bands[band].repeatOnNewPage)
            m_active.append(band);
    }
}

void ReportLayouter::keepRoom(double height)
{
    // A pending break ends the page before this band, and the new page starts with the repeated
    // headings.
    if (m_breakPending) {
        finishPage();
        startPage();
        repeatActive();
    }
    // With the body ending at 280 mm, a 15 mm band at 270 mm moves on; at a fresh top it is placed
    // anyway.
    if (m_y + height > m_body.bottom() + 1e-9 && !atTop())
        nextColumnOrPage();
}

void ReportLayouter::startPage()
{
    m_layout.m_pages.append(ReportLayout::Page());
    m_pageOpen = true;
    m_breakPending = false;
    const QRectF printable = report().page.printableRect();
    // The body leaves room at the bottom for every page footer.
    m_body = printable.adjusted(0, 0, 0, -heightOf(m_pageFooters));
    m_y = printable.top();
    m_column = 0;
    // Page footer totals cover only this page's rows.
    resetAggregates(m_pageFooters);
    auto fullWidth = [&](int band) {
        m_layout.m_pages.last().append(
            {band, QPointF(printable.left(), m_y), printable.width(), int(m_layout.m_rows.size()), -1});
        // Each placement keeps a copy of every table's current row, so its items show the values
        // of that moment.
        m_layout.m_rows += m_current;
        m_y += report().bands[band].height;
    };
    // Title bands go only on the first page, above the page headers.
    if (m_layout.m_pages.size() == 1)
        for (int band : m_titles)
            fullWidth(band);
    for (int band : m_pageHeaders)
        fullWidth(band);
    m_columnTop = m_y;
    // Both tops start below the page headers and any title.
    m_freshTop = m_y;
}

void ReportLayouter::finishPage()
{
    // A second call, or one made before any page, does nothing.
    if (!m_pageOpen)
        return;
    // Page footers go at the bottom of the body, in column 0, whatever column the page ended in.
    m_y = m_body.bottom();
    m_column = 0;
    for (int band : m_pageFooters)
        placeHere(band);
    m_pageOpen = false;
}

void ReportLayouter::nextColumnOrPage()
{
    // With several columns, a full column continues at the top of the next one, below the page
    // headers; only the last column turns the page.
    if (m_column + 1 < report().page.columns) {
        ++m_column;
        m_y = m_columnTop;
        m_freshTop = m_y;
    } else {
        finishPage();
        startPage();
    }
    repeatActive();
}

// The headings of what goes on, at the top of the new page or column.
void ReportLayouter::repeatActive()
{
    for (int band : std::as_const(m_active))
        placeHere(band);
    // Repeated headings count as part of the fresh top, so a page holding only them still counts
    // as empty.
    m_freshTop = m_y;
}

void ReportLayouter::place(int bandIndex, bool addRow)
{
    // A band that does not fit moves on; one taller than a whole page is placed anyway and clipped.
    keepRoom(report().bands[bandIndex].height);
    // The row counts on the page it lands on, and in its own band's running sums.
    if (addRow)
        accumulate(source().bandTable[bandIndex]);
    placeHere(bandIndex);
}

void ReportLayouter::placeHere(int bandIndex)
{
    const ReportBand &band = report().bands[bandIndex];
    const double width = isFullWidth(band.kind) ? report().page.printableRect().width() : report().page.columnWidth();
    // Columns sit side by side: with a 90 mm column and a 10 mm gap, column 1 starts 100 mm right
    // of the body's left edge.
    const double x = m_body.left() + m_column * (width + report().page.columnGap);
    int sums = -1;
    if (source().bandHasSums[bandIndex]) {
        // One text is stored per item, empty for items without a total, so itemText finds an
        // item's sum at `sums` plus the item's index.
        sums = int(m_layout.m_sums.size());
        for (int j = 0; j < int(band.items.size()); ++j) {
            const int a = m_itemAggregate[bandIndex][j];
            if (a < 0) {
                m_layout.m_sums.append(QString());
                continue;
            }
            const Aggregate &aggregate = m_aggregates[a];
            // A Count prints as a whole number and a Sum in the item's number format, frozen as
            // they stand at this placement.
            m_layout.m_sums.append(aggregate.count ? QString::number(qint64(aggregate.value))
                                                   : TextFormat::formatNumber(aggregate.value, band.items[j].format));
        }
    }
    m_layout.m_pages.last().append({bandIndex, QPointF(x, m_y), width, int(m_layout.m_rows.size()), sums});
    m_layout.m_rows += m_current;
    m_y += band.height;
}

void ReportLayouter::accumulate(int table)
{
    if (table < 0)
        return;
    // The table's current row adds to every total that reads this table: 1 for a Count, and its
    // field's number for a Sum.
    const int row = m_current[table];
    const Table &rows = source().tables[table];
    for (Aggregate &a : m_aggregates)
        if (a.table == table)
            a.value += a.count ? 1.0 : numberOf(rows.value(row, a.column));
}

void ReportLayouter::resetAggregates(const QList<int> &bands)
{
    for (int band : bands)
        for (int a : std::as_const(m_itemAggregate[band]))
            if (a >= 0)
                m_aggregates[a].value = 0;
}

ReportLayout::DatasetLookup ReportLayout::openDatasetsOnly()
{
    // Closed datasets are left out and give empty tables, so the layout shows only what is already
    // open.
    return [](const QString &name) -> Dataset * {
        Dataset *dataset = dbhouse ? dbhouse->dataset(name) : nullptr;
        return dataset && dataset->isOpen() ? dataset : nullptr;
    };
}

ReportLayout::DatasetLookup ReportLayout::currentDatasets()
{
    return [](const QString &name) -> Dataset * {
        Dataset *dataset = dbhouse ? dbhouse->dataset(name) : nullptr;
        if (dataset)
            dataset->close(); // opened again on its statement as the layout reads it
        return dataset;
    };
}

ReportLayout::ReportLayout(const Report &report, const DatasetLookup &lookup)
    : m_report(report), m_source(std::make_unique<Source>())
{
    // Images named by a path are loaded here, once, before the layout runs; a relative path is
    // taken from the program's folder.
    for (ReportBand &band : m_report.bands)
        for (ReportItem &item : band.items)
            if (item.kind == ItemKind::Image && item.image.isNull() && !item.text.isEmpty())
                item.image.load(QFileInfo(item.text).isAbsolute() ? item.text : programFolder() + '/' + item.text);
    // The whole layout is done here, so page counts and texts are ready once the object exists.
    ReportLayouter(*this, lookup).run();
}

ReportLayout::~ReportLayout() = default;

QString ReportLayout::itemText(const PlacedBand &placed, int item, int page, bool *isNumber, double *value) const
{
    const ReportItem &it = m_report.bands[placed.band].items[item];
    // The rows saved with this placement: one current row per table, with -1 for a table not yet
    // read.
    const int *rows = m_rows.constData() + placed.rows;
    auto fieldValue = [&](const Source::Slot &slot) {
        return slot.table >= 0 ? m_source->tables[slot.table].value(rows[slot.table], slot.column) : QVariant();
    };
    switch (it.kind) {
    case ItemKind::PageNumber:
    case ItemKind::PageCount: {
        QString text = !it.text.isEmpty()                ? it.text
                       : it.kind == ItemKind::PageNumber ? QStringLiteral("%1")
                                                         : QStringLiteral("%2");
        // %1 is the page number counted from 1 and %2 is the page count: "Page %1 of %2" on the
        // third of five pages gives "Page 3 of 5".
        return text.replace(QLatin1String("%1"), QString::number(page + 1))
            .replace(QLatin1String("%2"), QString::number(pageCount()));
    }
    case ItemKind::Sum:
    case ItemKind::Count: {
        // The total is the text frozen when the band was placed, and its number is parsed back
        // from that text.
        const QString text = placed.sums >= 0 ? m_sums[placed.sums + item] : QString();
        if (isNumber)
            *isNumber = true;
        if (value)
            *value = text.toDouble();
        return text;
    }
    case ItemKind::Field: {
        const Source::Slot &slot = m_source->fields[placed.band][item];
        const QVariant raw = fieldValue(slot);
        const QString text = valueText(raw, slot.format);
        // Only a numeric value or number-like text counts as a number. Without a format the raw
        // value is kept exact; otherwise the formatted text is read back.
        if (isNumber && !text.isEmpty() && (isNumeric(raw) || isNumberText(text))) {
            *isNumber = true;
            *value = isNumeric(raw) && slot.format.isEmpty() ? raw.toDouble() : text.toDouble();
        }
        return text;
    }
    case ItemKind::Text: {
        // Text without a bracket has no placeholders and is shown as it is.
        if (!it.text.contains('['))
            return it.text;
        // [name]: a value the program gave, else a field of the band's dataset; [dataset.field] names both.
        QString text;
        qsizetype from = 0;
        for (auto match = placeholder().globalMatch(it.text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QString name = m.captured(1);
            QString replaced;
            // A report parameter wins over a field of the same name.
            if (m_report.parameters.contains(name)) {
                replaced = m_report.parameters.value(name);
            } else {
                const qsizetype dot = name.indexOf('.');
                const int table = dot < 0 ? m_source->bandTable[placed.band] : m_source->table(name.left(dot));
                const QString field = dot < 0 ? name : name.mid(dot + 1);
                const Source::Slot slot = m_source->slot(table, field, QString());
                const QVariant raw = slot.column >= 0 ? fieldValue(slot) : QVariant(); // no such value: not there
                replaced = valueText(raw, slot.format);
                // A numeric zero counts as no value.
                if (isNumeric(raw) && raw.toDouble() == 0)
                    replaced.clear();
            }
            // One empty placeholder blanks the whole text: "Tel: [phone]" with no phone prints
            // nothing.
            if (replaced.isEmpty())
                return QString();
            // The literal text between placeholders is copied as it stands.
            text += QStringView(it.text).mid(from, m.capturedStart() - from);
            text += replaced;
            from = m.capturedEnd();
        }
        text += QStringView(it.text).mid(from);
        return text;
    }
    case ItemKind::Date:
        // The date is today's, in the item's Qt date format or as yyyy-MM-dd.
        return QDate::currentDate().toString(it.text.isEmpty() ? QStringLiteral("yyyy-MM-dd") : it.text);
    case ItemKind::Line:
    case ItemKind::Frame:
    case ItemKind::Image:
        break;
    }
    return QString();
}

namespace {

// The room a text has inside its item: a frame keeps the text 0.8 mm off each side.
QSizeF textRoom(const ReportItem &item, const QSizeF &mm)
{
    // Only the width shrinks, and a width under 1.6 mm leaves no room at all.
    return item.border ? QSizeF(qMax(0.0, mm.width() - 1.6), mm.height()) : mm;
}

} // namespace

ReportLayout::FittedText ReportLayout::fitText(const ReportItem &item, const QSizeF &mm, const QString &text)
{
    const QSizeF room = textRoom(item, mm);
    // All measuring is in pixels of the 1200 dpi grid, about 47.24 per millimetre.
    const double pxPerMm = MeasureDpi / 25.4;
    const double width = room.width() * pxPerMm, height = room.height() * pxPerMm;
    // Text is never set smaller than MinPointSize, even when the item's font asks for less.
    double size = qMax(MinPointSize, item.font.pointSizeF());
    auto advanceAt = [&](double points) { return metricsOf(item.font, points).horizontalAdvance(text); };
    double advance = advanceAt(size);
    if (advance <= width)
        return {text, size, false};
    // A number is never cut while it can shrink.
    if (item.fit == TextFit::ShrinkToFit || isNumberText(text)) {
        // Each step shrinks by the overshoot, but by at least 3%: 12 pt text that is 1.2 times too
        // wide goes to 10 pt and is measured again.
        while (advance > width && size > MinPointSize) {
            size = qMax(MinPointSize, size * qMin(0.97, width / advance));
            advance = advanceAt(size);
        }
        if (advance <= width)
            return {text, size, false};
    }
    const QFontMetricsF &metrics = metricsOf(item.font, size);
    // Wrapping is tried only when two lines fit in the height and the item does not clip.
    if (item.fit != TextFit::Clip && metrics.lineSpacing() * 2 <= height + 1e-6) {
        const int flags = Qt::TextWordWrap | Qt::TextWrapAnywhere;
        auto fits = [&](const QString &candidate) {
            return metrics.boundingRect(QRectF(0, 0, width, 1e6), flags, candidate).height() <= height + 1e-6;
        };
        if (fits(text))
            return {text, size, true};
        // The longest beginning that fits with "…" after it.
        int low = 0, high = int(text.size());
        // This is a binary search on the number of characters kept; `low` ends as the longest
        // length found to fit with the ellipsis, and when none fits only "…" is left.
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fits(text.left(middle) + QChar(0x2026)))
                low = middle;
            else
                high = middle - 1;
        }
        // Wrapped texts keep the size already reached, and drawItem wraps them again with the same
        // flags.
        return {text.left(low) + QChar(0x2026), size, true};
    }
    // Otherwise the text stays on one line, cut at the right with an ellipsis.
    return {metrics.elidedText(text, Qt::ElideRight, width), size, false};
}

QList<ReportLayout::PlacedText> ReportLayout::pageTexts(int page) const
{
    QList<PlacedText> texts;
    // A page outside the layout gives no texts.
    if (page < 0 || page >= pageCount())
        return texts;
    for (const PlacedBand &placed : m_pages[page]) {
        const ReportBand &band = m_report.bands[placed.band];
        for (int i = 0; i < int(band.items.size()); ++i) {
            PlacedText t;
            const QString text = itemText(placed, i, page, &t.isNumber, &t.value);
            // Items with no text, such as lines, frames, images and blanked texts, are left out.
            if (text.isEmpty())
                continue;
            const ReportItem &item = band.items[i];
            const FittedText fitted = fitText(item, item.rect.size(), text);
            // The rect is in millimetres on the page: the item's place within its band plus the
            // band's origin.
            t.rect = item.rect.translated(placed.origin);
            t.text = fitted.text;
            t.pointSize = fitted.pointSize;
            texts.append(t);
        }
    }
    return texts;
}

void ReportLayout::drawPage(QPainter &painter, int page, double pxPerMm) const
{
    if (page < 0 || page >= pageCount())
        return;
    // Without a positive scale, one millimetre takes as many pixels as the device has per
    // millimetre.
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
        // The clip is set per band and undone after it, so an item cannot draw over the next band.
        painter.save();
        // Frames on the band's edge keep their whole line.
        painter.setClipRect(px(QRectF(placed.origin, QSizeF(placed.width, band.height)).adjusted(-1, -1, 1, 1)));
        for (int i = 0; i < int(band.items.size()); ++i)
            drawItem(painter, band.items[i], px(band.items[i].rect.translated(placed.origin)),
                     itemText(placed, i, page), pxPerMm, fontScale);
        painter.restore();
    }
    painter.restore();
}

void ReportLayout::drawItem(QPainter &painter, const ReportItem &item, const QRectF &rect, const QString &text,
                            double pxPerMm, double fontScale)
{
    // Pens are never thinner than one pixel.
    painter.setPen(QPen(Qt::black, qMax(1.0, item.penWidth * pxPerMm), item.penStyle));
    painter.setBrush(Qt::NoBrush);
    switch (item.kind) {
    case ItemKind::Line:
        // A line runs from corner to corner of its rect, so a rect of zero height gives a
        // horizontal line.
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        return;
    case ItemKind::Frame:
        painter.drawRect(rect);
        return;
    case ItemKind::Image:
        if (!item.image.isNull()) {
            // An image keeps its aspect ratio, scaled to fit and set at the rect's top left.
            const QSizeF size = QSizeF(item.image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(rect.topLeft(), size), item.image);
        }
        return;
    default:
        break;
    }
    QRectF textRect = rect;
    // The frame is drawn even when the text is empty.
    if (item.border) {
        painter.drawRect(rect);
        textRect.adjust(0.8 * pxPerMm, 0, -0.8 * pxPerMm, 0); // the text keeps off the frame
    }
    if (text.isEmpty())
        return;
    // The whole rect goes back to millimetres for fitText, which takes the frame's margin off by
    // itself.
    const FittedText fitted = fitText(item, rect.size() / pxPerMm, text);
    QFont font = item.font;
    font.setPointSizeF(fitted.pointSize * fontScale);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Wrapped text wraps anywhere, as fitText measured it; other text stays on one line.
    const int flags =
        int(item.alignment) | (fitted.wrapped ? Qt::TextWordWrap | Qt::TextWrapAnywhere : Qt::TextSingleLine);
    // On a coarse raster the glyphs may come out wider than measured: the line is narrowed a little rather
    // than losing its last character.
    if (!fitted.wrapped && painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Pdf) {
        const double width = painter.fontMetrics().horizontalAdvance(fitted.text);
        if (width > textRect.width() && width > 0) {
            // Measured at 105 px in 100 px of room, the font is scaled by 100/105.
            font.setPointSizeF(font.pointSizeF() * textRect.width() / width);
            painter.setFont(font);
        }
    }
    painter.drawText(textRect, flags, fitted.text);
}

QImage ReportLayout::pageImage(int page, double dpi) const
{
    const QSizeF mm = pageSize();
    // At 96 dpi, a 210 mm wide page is 794 pixels wide.
    QImage image(QSize(qRound(mm.width() * dpi / 25.4), qRound(mm.height() * dpi / 25.4)), QImage::Format_RGB32);
    // These dots per metre set the image's logical dpi, which drawPage uses for its font scale.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawPage(painter, page);
    return image;
}

std::pair<int, int> ReportLayout::printedPages(const QPrinter &printer) const
{
    // The printer counts pages from 1 and the layout counts from 0; the end is cut to the last
    // page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        return {printer.fromPage() - 1, qMin(pageCount(), printer.toPage()) - 1};
    return {0, pageCount() - 1};
}

bool ReportLayout::print(QPrinter &printer, QString *error, const PageStep &step) const
{
    const auto [from, to] = printedPages(printer);
    // The printer's own file would be written in place from the first page: a cancel or a full disk would leave
    // half a PDF over the older file.
    if (!printer.outputFileName().isEmpty())
        return writePdf(printer.outputFileName(), error, step, from, to);
    printer.setPageSize(QPageSize(m_report.page.size));
    printer.setPageOrientation(m_report.page.orientation);
    printer.setFullPage(true); // the report draws its own margins
    QPainter painter;
    if (!painter.begin(&printer))
        return true;
    for (int page = from; page <= to; ++page) {
        // `step` counts pages from the first printed one, and stopping aborts the print job.
        if (step && !step(page - from)) {
            printer.abort();
            return false;
        }
        if (page > from)
            printer.newPage();
        // Pixels per millimetre come from the printer's resolution.
        drawPage(painter, page, printer.resolution() / 25.4);
    }
    painter.end();
    return true;
}

bool ReportLayout::writePdf(const QString &path, QString *error, const PageStep &step, int from, int to) const
{
    // A negative `to` means through the last page.
    if (to < 0)
        to = pageCount() - 1;
    // The PDF goes to an ExportFile, which is put in place only by commit() at the end.
    ExportFile file(path);
    auto failed = [&](const QString &cause) {
        if (error)
            *error = cause;
        return false;
    };
    if (!file.open())
        return failed(file.failure());
    QPdfWriter writer(&file);
    // The PDF page has no margins, since the report draws its own.
    writer.setPageLayout(QPageLayout(QPageSize(m_report.page.size), m_report.page.orientation, QMarginsF()));
    writer.setTitle(m_report.title);
    writer.setCreator(QStringLiteral("jjgz"));
    QPainter painter;
    if (!painter.begin(&writer))
        return failed(file.failure());
    for (int page = from; page <= to; ++page) {
        // A full disk stops the work at once.
        if (file.error() != QFileDevice::NoError)
            return failed(file.failure());
        // A stop leaves `error` empty, as the other exports do.
        if (step && !step(page - from))
            return failed(QString());
        if (page > from)
            writer.newPage();
        drawPage(painter, page, writer.resolution() / 25.4);
    }
    // Ending the painter finishes the PDF; only then, with no write error, is the file committed.
    if (!painter.end() || file.error() != QFileDevice::NoError || !file.commit())
        return failed(file.failure());
    return true;
}
