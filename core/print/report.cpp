/*
 * Converts a banded report between its in-memory form and a JSON template, and supplies the
 * helpers that build bands and items and measure the page. Band and item kinds travel as the names
 * in two lookup tables, so kindName() and the *Of() parsers read from the same tables. Rectangles
 * travel as four-number arrays and alignment as two words. toJson() descends from Report through
 * each band to each item, and fromJson() rebuilds the same tree, clamping or defaulting values it
 * cannot use. load() and save() wrap that conversion with file access; load() reports failures
 * through AppError, and save() through its return value and optional error text.
 */
#include "report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include "core/apperror.h"
#include "core/programfolder.h"

namespace {

// Pairs each band kind with the name written in templates; the same table is searched in both
// directions, so editing a name here changes what templates must contain.
struct KindName
{
    BandKind kind;
    const char *name;
};
const KindName bandKinds[] = {
    {BandKind::Title, "title"},
    {BandKind::PageHeader, "pageHeader"},
    {BandKind::DataHeader, "dataHeader"},
    {BandKind::GroupHeader, "groupHeader"},
    {BandKind::MasterData, "masterData"},
    {BandKind::DetailData, "detailData"},
    {BandKind::GroupFooter, "groupFooter"},
    {BandKind::DataFooter, "dataFooter"},
    {BandKind::Summary, "summary"},
    {BandKind::PageFooter, "pageFooter"},
};
// Item kinds and their template names, searched linearly in both directions like the band table.
struct ItemKindName
{
    ItemKind kind;
    const char *name;
};
const ItemKindName itemKinds[] = {
    {ItemKind::Text, "text"},
    {ItemKind::Field, "field"},
    {ItemKind::Sum, "sum"},
    {ItemKind::Count, "count"},
    {ItemKind::PageNumber, "pageNumber"},
    {ItemKind::PageCount, "pageCount"},
    {ItemKind::Date, "date"},
    {ItemKind::Line, "line"},
    {ItemKind::Frame, "frame"},
    {ItemKind::Image, "image"},
};
// Indexed by int(TextFit), so the order must stay Clip, WordWrap, ShrinkToFit: toJson() indexes it
// directly and fromJson() turns the matching index back into a TextFit.
const char *fits[] = {"clip", "wrap", "shrink"};

// An unknown or missing name falls back to MasterData rather than failing, so a template with a
// misspelled band kind still loads, as a data band.
BandKind bandKindOf(const QString &name)
{
    for (const auto &k : bandKinds)
        if (name == QLatin1String(k.name))
            return k.kind;
    return BandKind::MasterData;
}

// An unknown or missing name gives a Text item.
ItemKind itemKindOf(const QString &name)
{
    for (const auto &k : itemKinds)
        if (name == QLatin1String(k.name))
            return k.kind;
    return ItemKind::Text;
}

// Stored as [x, y, width, height] in millimetres.
QJsonArray rectJson(const QRectF &r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Elements missing from a short or absent array read as 0, so such a rect becomes an empty
// rectangle at the band's origin.
QRectF rectOf(const QJsonValue &v)
{
    const QJsonArray a = v.toArray();
    return QRectF(a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble());
}

// Alignment as two words, "left top", so that a template reads plainly.
QString alignmentText(Qt::Alignment a)
{
    // Right is tested before HCenter, so a value carrying both writes "right"; with neither
    // horizontal flag it writes "left", and with neither top nor bottom it writes "middle".
    const QString h = a & Qt::AlignRight     ? QStringLiteral("right")
                      : a & Qt::AlignHCenter ? QStringLiteral("center")
                                             : QStringLiteral("left");
    const QString v = a & Qt::AlignTop      ? QStringLiteral("top")
                      : a & Qt::AlignBottom ? QStringLiteral("bottom")
                                            : QStringLiteral("middle");
    return h + QLatin1Char(' ') + v;
}

// Matches by substring, so word order does not matter: "center top" gives AlignHCenter | AlignTop,
// and an empty string gives left and vertically centred, the item's default.
Qt::Alignment alignmentOf(const QString &text)
{
    Qt::Alignment a = text.contains(QLatin1String("right"))    ? Qt::AlignRight
                      : text.contains(QLatin1String("center")) ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
    a |= text.contains(QLatin1String("top"))      ? Qt::AlignTop
         : text.contains(QLatin1String("bottom")) ? Qt::AlignBottom
                                                  : Qt::AlignVCenter;
    return a;
}

// Empty strings are left out of the JSON; reading an absent key gives an empty string again, so
// the round trip is unchanged.
void putText(QJsonObject &json, const char *key, const QString &value)
{
    if (!value.isEmpty())
        json.insert(QLatin1String(key), value);
}

} // namespace

// Copies a default item into the deque and returns the stored copy, not the local one, so callers
// can keep setting its fields.
ReportItem &ReportBand::addItem(ItemKind kind, const QRectF &rect)
{
    ReportItem item;
    item.kind = kind;
    item.rect = rect;
    items.push_back(item);
    return items.back();
}

ReportItem &ReportBand::addText(const QRectF &rect, const QString &text)
{
    ReportItem &item = addItem(ItemKind::Text, rect);
    item.text = text;
    return item;
}

ReportItem &ReportBand::addField(const QRectF &rect, const QString &field, const QString &format)
{
    ReportItem &item = addItem(ItemKind::Field, rect);
    item.field = field;
    item.format = format;
    return item;
}

// Built as a Field and then retagged, so it keeps the field and format; sums default to right
// alignment, which callers may override on the returned item.
ReportItem &ReportBand::addSum(const QRectF &rect, const QString &field, const QString &format)
{
    ReportItem &item = addField(rect, field, format);
    item.kind = ItemKind::Sum;
    item.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return item;
}

ReportItem &ReportBand::addCount(const QRectF &rect)
{
    ReportItem &item = addItem(ItemKind::Count, rect);
    item.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return item;
}

// The two points become the rect's corners as given, not normalized, so a line drawn right to left
// keeps a negative width and its direction.
ReportItem &ReportBand::addLine(const QPointF &from, const QPointF &to, Qt::PenStyle style)
{
    ReportItem &item = addItem(ItemKind::Line, QRectF(from, to));
    item.penStyle = style;
    return item;
}

// Font family and size are always written; bold, italic, underline and border only when set, since
// fromJson() reads an absent flag as false.
QJsonObject ReportItem::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("kind"), Report::kindName(kind));
    putText(json, "name", name);
    json.insert(QStringLiteral("rect"), rectJson(rect));
    putText(json, "text", text);
    putText(json, "dataset", dataset);
    putText(json, "field", field);
    putText(json, "format", format);
    QJsonObject f;
    f.insert(QStringLiteral("family"), font.family());
    f.insert(QStringLiteral("size"), font.pointSizeF());
    if (font.bold())
        f.insert(QStringLiteral("bold"), true);
    if (font.italic())
        f.insert(QStringLiteral("italic"), true);
    if (font.underline())
        f.insert(QStringLiteral("underline"), true);
    json.insert(QStringLiteral("font"), f);
    json.insert(QStringLiteral("align"), alignmentText(alignment));
    json.insert(QStringLiteral("fit"), QLatin1String(fits[int(fit)]));
    if (border)
        json.insert(QStringLiteral("border"), true);
    // The pen style is stored as its Qt enum number, for example DotLine as 3.
    json.insert(QStringLiteral("pen"), int(penStyle));
    json.insert(QStringLiteral("penWidth"), penWidth);
    return json;
}

ReportItem ReportItem::fromJson(const QJsonObject &json)
{
    ReportItem item;
    item.kind = itemKindOf(json.value(QStringLiteral("kind")).toString());
    item.name = json.value(QStringLiteral("name")).toString();
    item.rect = rectOf(json.value(QStringLiteral("rect")));
    item.text = json.value(QStringLiteral("text")).toString();
    item.dataset = json.value(QStringLiteral("dataset")).toString();
    item.field = json.value(QStringLiteral("field")).toString();
    item.format = json.value(QStringLiteral("format")).toString();
    // The family is applied only when the key exists and the point size only within (0, 500);
    // otherwise the item keeps reportFont()'s default.
    const QJsonObject f = json.value(QStringLiteral("font")).toObject();
    if (f.contains(QStringLiteral("family")))
        item.font.setFamily(f.value(QStringLiteral("family")).toString());
    const double size = f.value(QStringLiteral("size")).toDouble();
    if (size > 0 && size < 500)
        item.font.setPointSizeF(size);
    item.font.setBold(f.value(QStringLiteral("bold")).toBool());
    item.font.setItalic(f.value(QStringLiteral("italic")).toBool());
    item.font.setUnderline(f.value(QStringLiteral("underline")).toBool());
    item.alignment = alignmentOf(json.value(QStringLiteral("align")).toString());
    const QString fit = json.value(QStringLiteral("fit")).toString();
    // Without a match fit stays Clip; the three names differ, so at most one index matches.
    for (int i = 0; i < 3; ++i)
        if (fit == QLatin1String(fits[i]))
            item.fit = TextFit(i);
    item.border = json.value(QStringLiteral("border")).toBool();
    // A missing pen reads as SolidLine, and any number outside NoPen to DashDotDotLine (0 to 5)
    // also becomes SolidLine.
    const int pen = json.value(QStringLiteral("pen")).toInt(int(Qt::SolidLine));
    item.penStyle = pen >= int(Qt::NoPen) && pen <= int(Qt::DashDotDotLine) ? Qt::PenStyle(pen) : Qt::SolidLine;
    // A missing width gives 0.2 mm, the same as a new item.
    item.penWidth = json.value(QStringLiteral("penWidth")).toDouble(0.2);
    return item;
}

QJsonObject ReportBand::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("kind"), Report::kindName(kind));
    putText(json, "name", name);
    json.insert(QStringLiteral("height"), height);
    putText(json, "dataset", dataset);
    putText(json, "master", master);
    putText(json, "masterField", masterField);
    putText(json, "detailField", detailField);
    putText(json, "groupField", groupField);
    if (newPageAfter)
        json.insert(QStringLiteral("newPageAfter"), true);
    if (repeatOnNewPage)
        json.insert(QStringLiteral("repeat"), true);
    QJsonArray list;
    for (const ReportItem &item : items)
        list.append(item.toJson());
    json.insert(QStringLiteral("items"), list);
    return json;
}

ReportBand ReportBand::fromJson(const QJsonObject &json)
{
    ReportBand band;
    band.kind = bandKindOf(json.value(QStringLiteral("kind")).toString());
    band.name = json.value(QStringLiteral("name")).toString();
    // A missing height gives 10 mm, and a negative one is raised to 0.
    band.height = qMax(0.0, json.value(QStringLiteral("height")).toDouble(10));
    band.dataset = json.value(QStringLiteral("dataset")).toString();
    band.master = json.value(QStringLiteral("master")).toString();
    band.masterField = json.value(QStringLiteral("masterField")).toString();
    band.detailField = json.value(QStringLiteral("detailField")).toString();
    band.groupField = json.value(QStringLiteral("groupField")).toString();
    band.newPageAfter = json.value(QStringLiteral("newPageAfter")).toBool();
    band.repeatOnNewPage = json.value(QStringLiteral("repeat")).toBool();
    // Items keep their file order, which is also the order they are drawn in.
    for (const QJsonValue &v : json.value(QStringLiteral("items")).toArray())
        band.items.push_back(ReportItem::fromJson(v.toObject()));
    return band;
}

// QPageSize gives the portrait size; landscape swaps the sides, so A4 at 210 × 297 mm becomes 297
// × 210.
QSizeF ReportPage::paperSize() const
{
    const QSizeF mm = QPageSize(size).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? mm.transposed() : mm;
}

// Paper minus margins: A4 portrait with the default 10 mm margins gives (10, 10, 190, 277).
QRectF ReportPage::printableRect() const
{
    const QSizeF paper = paperSize();
    return QRectF(margins.left(), margins.top(), paper.width() - margins.left() - margins.right(),
                  paper.height() - margins.top() - margins.bottom());
}

// A column count below 1 counts as one. Example: 190 mm printable, two columns and a 5 mm gap give
// (190 − 5) / 2 = 92.5 mm each.
double ReportPage::columnWidth() const
{
    const int n = qMax(1, columns);
    return (printableRect().width() - (n - 1) * columnGap) / n;
}

// Names one fixed family at the given point size; Qt's font matching substitutes another family
// where that one is not installed.
QFont reportFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"), pointSize);
    font.setBold(bold);
    return font;
}

// Names the band after its kind plus the first free number, so after masterData1 and masterData2 a
// new master data band becomes masterData3; band() ignores case, so a name differing only in case
// counts as taken.
ReportBand &Report::addBand(BandKind kind, double height)
{
    ReportBand band;
    band.kind = kind;
    band.height = height;
    // A unique name, so that detail bands and footers can refer to it.
    for (int n = 1;; ++n) {
        band.name = kindName(kind) + QString::number(n);
        if (!this->band(band.name))
            break;
    }
    bands.push_back(band);
    return bands.back();
}

// Case-insensitive; the first band with the name wins, and nullptr comes back when none has it.
ReportBand *Report::band(const QString &name)
{
    for (ReportBand &band : bands)
        if (band.name.compare(name, Qt::CaseInsensitive) == 0)
            return &band;
    return nullptr;
}

// Searches every band's items in band order, case-insensitively, so a name used in two bands
// resolves to the earlier band; an empty name matches the first unnamed item.
ReportItem *Report::item(const QString &name)
{
    for (ReportBand &band : bands)
        for (ReportItem &item : band.items)
            if (item.name.compare(name, Qt::CaseInsensitive) == 0)
                return &item;
    return nullptr;
}

// A kind missing from the table gives an empty string.
QString Report::kindName(BandKind kind)
{
    for (const auto &k : bandKinds)
        if (k.kind == kind)
            return QLatin1String(k.name);
    return QString();
}

QString Report::kindName(ItemKind kind)
{
    for (const auto &k : itemKinds)
        if (k.kind == kind)
            return QLatin1String(k.name);
    return QString();
}

// The page size is stored as QPageSize's key text rather than its enum number.
QJsonObject Report::toJson() const
{
    QJsonObject p;
    p.insert(QStringLiteral("size"), QPageSize(page.size).key());
    p.insert(QStringLiteral("landscape"), page.orientation == QPageLayout::Landscape);
    p.insert(QStringLiteral("margins"),
             QJsonArray{page.margins.left(), page.margins.top(), page.margins.right(), page.margins.bottom()});
    p.insert(QStringLiteral("columns"), page.columns);
    p.insert(QStringLiteral("columnGap"), page.columnGap);
    QJsonObject json;
    putText(json, "title", title);
    json.insert(QStringLiteral("page"), p);
    QJsonArray list;
    for (const ReportBand &band : bands)
        list.append(band.toJson());
    json.insert(QStringLiteral("bands"), list);
    return json;
}

Report Report::fromJson(const QJsonObject &json)
{
    Report report;
    report.title = json.value(QStringLiteral("title")).toString();
    const QJsonObject p = json.value(QStringLiteral("page")).toObject();
    const QString key = p.value(QStringLiteral("size")).toString();
    // Compares the stored key against every predefined size; an unknown or missing key leaves the
    // A4 default.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id)
        if (QPageSize(QPageSize::PageSizeId(id)).key() == key)
            report.page.size = QPageSize::PageSizeId(id);
    report.page.orientation =
        p.value(QStringLiteral("landscape")).toBool() ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QJsonArray m = p.value(QStringLiteral("margins")).toArray();
    // Margins are taken only from a full four-number array; otherwise the 10 mm default stays on
    // every side.
    if (m.size() == 4)
        report.page.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    // Columns are held to 1..10 (1 when missing), and the gap is held to at least 0 (5 mm when
    // missing).
    report.page.columns = qBound(1, p.value(QStringLiteral("columns")).toInt(1), 10);
    report.page.columnGap = qMax(0.0, p.value(QStringLiteral("columnGap")).toDouble(5));
    for (const QJsonValue &v : json.value(QStringLiteral("bands")).toArray())
        report.bands.push_back(ReportBand::fromJson(v.toObject()));
    return report;
}

// Resets first, so a missing file returns false with an empty report and a throw below also leaves
// the report empty.
bool Report::load(const QString &path)
{
    *this = Report();
    if (!QFileInfo::exists(path))
        return false;
    // Named as the clerk finds it: inside the program folder from there.
    const QString shown = QDir::toNativeSeparators(
        path.startsWith(programFolder() + QLatin1Char('/')) ? QDir(programFolder()).relativeFilePath(path) : path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("报表模板 %1 无法打开，不能预览、打印或设计。").arg(shown), file.errorString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A document that parses but whose top level is not an object is reported as damaged too, with
    // the parser's (then empty-error) text.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw AppError(QStringLiteral("报表模板 %1 已损坏，不能预览、打印或设计。请换上完好的模板文件。").arg(shown),
                       error.errorString());
    *this = fromJson(document.object());
    return true;
}

// On a failure to open or commit, the message comes from QSaveFile and is stored only when error
// is non-null.
bool Report::save(const QString &path, QString *error) const
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // A failed write makes commit() return false, so the target file is left untouched in that
        // case too.
        file.write(QJsonDocument(toJson()).toJson(QJsonDocument::Indented));
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}
