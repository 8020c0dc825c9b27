/*
 * Reads an .xlsx workbook into WorkbookSheets. ZipArchive unpacks each part whole under one
 * running size cap for the archive. XlsxFile follows the package relationships to the workbook
 * part and lists its sheets in order with their parts. It reads the styles and shared strings
 * before the sheets, because every sheet cell becomes text through the style kinds and the string
 * table. A quick MarkupScan subclass reads shared strings and sheets first; when it cannot vouch
 * for a part, the same bytes go through QXmlStreamReader, and both ways end in storeCell.
 */
#include "core/files/xlsxreader.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <optional>

#include <unzip.h>

#include "core/files/excelnumberformat.h"
#include "core/files/workbookerror.h"
#include "core/text/textformat.h"

namespace {

using ExcelNumberFormat::Kind;

// The zip of an .xlsx, whose parts are read whole.
class ZipArchive
{
public:
    // The path goes to unzip in the file system's encoding. A zip that cannot be opened throws, so
    // every object holds an open handle, which the destructor closes.
    explicit ZipArchive(const QString &path) : m_path(path)
    {
        m_zip = unzOpen64(QFile::encodeName(path).constData());
        if (!m_zip)
            throw WorkbookError::damaged(path, QStringLiteral("压缩包无法打开"));
    }
    ~ZipArchive() { unzClose(m_zip); }
    // Copies are refused, because two objects closing one handle would close it twice.
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Besides testing, a successful locate makes the named part the zip's current file, which
    // part() then reads.
    bool contains(const QString &name) { return unzLocateFile(m_zip, name.toUtf8().constData(), 2) == UNZ_OK; }

    // The part's bytes; throws when it is missing (unless optional) or does not unpack whole.
    QByteArray part(const QString &name, bool optional = false)
    {
        if (!contains(name)) {
            if (optional)
                return QByteArray();
            throw WorkbookError::damaged(m_path, QStringLiteral("缺少 %1").arg(name));
        }
        // The size the zip declares is refused before anything is unpacked; the count while unpacking holds
        // against a zip that declares less than it holds.
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw WorkbookError::damaged(m_path, QStringLiteral("%1 无法解压").arg(name));
        // Both limits count everything unpacked from this archive so far, so a part is refused
        // when it alone, or together with earlier parts, would pass MaxUnpackedBytes; comparing
        // against the remainder avoids adding to a declared size that may be huge.
        if (info.uncompressed_size > quint64(XlsxReader::MaxUnpackedBytes - m_unpacked))
            throw WorkbookError::unpacksTooLarge(m_path, XlsxReader::MaxUnpackedBytes);
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw WorkbookError::damaged(m_path, QStringLiteral("%1 无法解压").arg(name));
        QByteArray data;
        // The declared size has already passed the cap, so this reservation is bounded.
        data.reserve(qsizetype(info.uncompressed_size));
        char buffer[65536];
        int read = 0;
        // The loop ends on 0 at the part's end or on a negative error code, which stays in read
        // and is checked after closing; each chunk is checked against the cap before it is
        // appended.
        while ((read = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
            if (m_unpacked + data.size() + read > XlsxReader::MaxUnpackedBytes) {
                unzCloseCurrentFile(m_zip);
                throw WorkbookError::unpacksTooLarge(m_path, XlsxReader::MaxUnpackedBytes);
            }
            data.append(buffer, read);
        }
        m_unpacked += data.size();
        // Closing checks the CRC of what was unpacked.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK || read < 0)
            throw WorkbookError::damaged(m_path, QStringLiteral("%1 解压出错").arg(name));
        return data;
    }

private:
    QString m_path;
    unzFile m_zip = nullptr;
    qint64 m_unpacked = 0;
};

// Parts name each other by paths relative to their own folder, or from the root with a leading "/".
QString resolvePart(const QString &fromPart, const QString &target)
{
    if (target.startsWith('/'))
        return target.mid(1);
    // The source part's own name is removed, leaving its folder; for the package root, an empty
    // part name, nothing is left.
    QStringList parts = fromPart.split('/');
    parts.removeLast();
    // From "xl/workbook.xml", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; from
    // "xl/worksheets/sheet1.xml", "../sharedStrings.xml" gives "xl/sharedStrings.xml"; a ".." at
    // the root is dropped.
    for (const QString &piece : target.split('/')) {
        if (piece == QLatin1String(".."))
            !parts.isEmpty() ? parts.removeLast() : void();
        else if (piece != QLatin1String("."))
            parts.append(piece);
    }
    return parts.join('/');
}

// "_rels/x.xml.rels" beside the part "x.xml".
QString relationshipsPart(const QString &part)
{
    // With no slash, slash is -1, so "x.xml" gives "_rels/x.xml.rels", and "xl/workbook.xml" gives
    // "xl/_rels/workbook.xml.rels".
    const qsizetype slash = part.lastIndexOf('/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// The text of a shared or inline string: its <t>, or the <t> of each rich-text run, without phonetic runs.
QString stringItemText(QXmlStreamReader &xml)
{
    // Called with the reader on an <si> or <is> start tag. readNextStartElement returns false at
    // that element's end tag, so the loop reads just its children; rPh, the phonetic run, is
    // skipped like any other child.
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("t")) {
            text += xml.readElementText();
        } else if (xml.name() == QLatin1String("r")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("t"))
                    text += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return text;
}

// A whole number written as plain digits, the way row numbers, styles and string indexes are written, read
// without a library call; any other form is left to the view's own toInt.
template <typename View> int wholeNumber(View text, bool *ok = nullptr)
{
    const qsizetype size = text.size();
    if (size == 0 || size > 9) // nine digits cannot overflow an int
        return text.toInt(ok);
    int value = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // A character below '0' wraps around in the unsigned subtraction to a value above 9, so
        // one comparison rejects every non-digit: "12" gives 12, while "1e3" goes to toInt.
        const char16_t digit = QChar(text.at(i)).unicode() - u'0';
        if (digit > 9)
            return text.toInt(ok);
        value = value * 10 + digit;
    }
    if (ok)
        *ok = true;
    return value;
}

// A name in the markup, compared with the literals the scans look for inline: these comparisons run several
// times for every cell.
struct Name
{
    QByteArrayView view;
    template <qsizetype N> bool operator==(const char (&text)[N]) const
    {
        // N counts the literal's terminating zero: "si" has N 3 and matches a view of two bytes.
        return view.size() == N - 1 && std::memcmp(view.data(), text, N - 1) == 0;
    }
};

// A quick scan of a part in UTF-8 with plain markup, the way spreadsheet programs write it, without the tokenising
// of a general XML reader, which takes most of an import's time. It vouches only for a part whose tags nest
// properly and end with the root; anything else is left to the XML reader. A subclass takes the elements it needs
// and gathers the text of those it captures in m_value.
class MarkupScan
{
public:
    virtual ~MarkupScan() = default;

    // Returns false as soon as it meets something it does not handle, so the caller can discard
    // what the subclass gathered and read the part again with the XML reader.
    bool read(const QByteArray &data)
    {
        const char *p = data.constData();
        const char *const end = p + data.size();
        // A UTF-8 byte order mark is skipped; a UTF-16 one means the part is not UTF-8, which this
        // scan cannot read.
        if (data.startsWith("\xEF\xBB\xBF"))
            p += 3;
        if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"))
            return false;
        // The names of the elements open at this point, innermost last; each closing tag must
        // match the last one byte for byte, prefix included.
        QVarLengthArray<QByteArrayView, 16> open;
        bool rootClosed = false;
        while (p < end) {
            const char *lt = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
            if (!lt)
                lt = end;
            // Text between tags is gathered only while the subclass captures; other text is passed
            // over unchecked.
            if (m_capture && lt > p && !appendText(QByteArrayView(p, lt - p)))
                return false;
            if (lt == end)
                break;
            if (rootClosed)
                return false; // markup after the root
            p = lt + 1;
            // Comments are skipped whole; any other "<!" form returns false.
            if (p < end && *p == '!') {
                if (end - p < 3 || p[1] != '-' || p[2] != '-')
                    return false; // CDATA or a DOCTYPE
                const QByteArrayView rest(p, end - p);
                const qsizetype close = rest.indexOf("-->");
                if (close < 0)
                    return false;
                p += close + 3;
                continue;
            }
            const char *gt = tagEnd(p, end);
            if (!gt)
                return false;
            const QByteArrayView tag(p, gt - p);
            p = gt + 1;
            // Processing instructions are skipped; only the XML declaration is checked, for its
            // encoding.
            if (tag.startsWith('?')) {
                if (tag.startsWith("?xml") && !utf8Declaration(tag))
                    return false;
                continue;
            }
            if (tag.startsWith('/')) {
                const QByteArrayView name = tag.sliced(1).trimmed();
                if (open.isEmpty() || open.last().size() != name.size() ||
                    std::memcmp(open.last().data(), name.data(), size_t(name.size())) != 0)
                    return false;
                open.removeLast();
                if (!endElement(localName(name)))
                    return false;
                // The root is closed when the stack empties; any tag after that fails above, while
                // trailing text is allowed.
                rootClosed = open.isEmpty();
                continue;
            }
            // A self-closing tag such as <c r="A1"/> reaches the subclass as a start with empty
            // set, then at once as an end, so subclasses see every element end.
            const bool empty = tag.endsWith('/');
            const QByteArrayView body = empty ? tag.chopped(1) : tag;
            qsizetype nameEnd = 0;
            while (nameEnd < body.size() && !isSpace(body.at(nameEnd)))
                ++nameEnd;
            const QByteArrayView name = body.first(nameEnd);
            if (name.isEmpty())
                return false;
            if (!startElement(localName(name), body.sliced(nameEnd), empty))
                return false;
            if (!empty)
                open.append(name);
            else if (!endElement(localName(name)))
                return false;
            rootClosed = open.isEmpty();
        }
        // An empty part, or one cut off before its root closes, returns false.
        return rootClosed && complete();
    }

protected:
    virtual bool startElement(Name name, QByteArrayView attributes, bool empty) = 0;
    virtual bool endElement(Name name) = 0;
    // False when the part ends inside an element the subclass was reading.
    virtual bool complete() const = 0;

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // Keeps the part after the last colon, so "x:row" and "row" both give "row" and prefixed
    // markup is read the same way.
    static Name localName(QByteArrayView name)
    {
        qsizetype start = name.size();
        while (start > 0 && name.at(start - 1) != ':')
            --start;
        return {name.sliced(start)};
    }
    // The '>' that ends a tag, outside quoted attribute values.
    static const char *tagEnd(const char *p, const char *end)
    {
        char quote = 0;
        for (; p < end; ++p) {
            // A '>' inside a quoted value does not end the tag; a '<' outside quotes is broken
            // markup and returns null.
            if (quote) {
                if (*p == quote)
                    quote = 0;
            } else if (*p == '"' || *p == '\'') {
                quote = *p;
            } else if (*p == '>') {
                return p;
            } else if (*p == '<') {
                return nullptr;
            }
        }
        return nullptr;
    }
    static bool utf8Declaration(QByteArrayView declaration)
    {
        // Without an encoding the XML default, UTF-8, applies; otherwise the quoted name is
        // compared in lower case, so "UTF-8" passes too.
        const qsizetype at = declaration.indexOf("encoding");
        if (at < 0)
            return true;
        const QByteArray rest = declaration.sliced(at).toByteArray().toLower();
        return rest.contains("\"utf-8\"") || rest.contains("'utf-8'");
    }
    bool appendText(QByteArrayView raw)
    {
        // Text with no entity and no carriage return can be appended as it stands.
        if (!raw.contains('&') && !raw.contains('\r')) {
            // Values of numbers and shared-string indexes are ASCII, and need no decoding.
            if (std::all_of(raw.begin(), raw.end(), [](char c) { return quint8(c) < 0x80; }))
                m_value.append(QLatin1String(raw.data(), raw.size()));
            else
                m_value.append(QString::fromUtf8(raw));
            return true;
        }
        QByteArray text;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const char c = raw.at(i);
            // Line ends are normalised as XML requires: "\r\n" and a lone "\r" both become "\n".
            if (c == '\r') {
                text += '\n';
                if (i + 1 < raw.size() && raw.at(i + 1) == '\n')
                    ++i;
            } else if (c != '&') {
                text += c;
            } else {
                const qsizetype semicolon = raw.indexOf(';', i);
                if (semicolon < 0)
                    return false;
                const QByteArrayView entity = raw.sliced(i + 1, semicolon - i - 1);
                // The five predefined entities and numeric references are decoded; any other
                // entity returns false.
                if (entity == "lt")
                    text += '<';
                else if (entity == "gt")
                    text += '>';
                else if (entity == "amp")
                    text += '&';
                else if (entity == "quot")
                    text += '"';
                else if (entity == "apos")
                    text += '\'';
                else if (entity.startsWith('#')) {
                    bool ok = false;
                    const uint code =
                        entity.startsWith("#x") ? entity.sliced(2).toUInt(&ok, 16) : entity.sliced(1).toUInt(&ok, 10);
                    // A reference to zero, to a surrogate or beyond 0x10FFFF is no XML character
                    // and returns false; "&#x41;" and "&#65;" both give "A".
                    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                        return false;
                    const char32_t character = char32_t(code);
                    text += QString::fromUcs4(&character, 1).toUtf8();
                } else {
                    return false;
                }
                i = semicolon;
            }
        }
        m_value += QString::fromUtf8(text);
        return true;
    }

    // Set by a subclass while it wants the text of the current element; m_value keeps that text
    // until the subclass clears it.
    bool m_capture = false;
    QString m_value;
};

// The shared strings: the text of each item, its rich-text runs joined, without phonetic runs.
class StringsScan : public MarkupScan
{
public:
    explicit StringsScan(QStringList &strings) : m_strings(strings) {}

protected:
    bool startElement(Name name, QByteArrayView, bool empty) override
    {
        // A nested <si> is not plain shared-string markup and returns false. A self-closing <si/>
        // is appended at once as an empty text; its end then finds m_inItem false and adds
        // nothing.
        if (name == "si") {
            if (m_inItem)
                return false;
            // Clears the text but keeps its buffer; the texts of all <t> of the item then join,
            // since m_value is not cleared between runs.
            m_value.resize(0);
            m_inItem = !empty;
            if (empty)
                m_strings.append(QString());
        } else if (m_inItem && name == "rPh") {
            // m_phonetic counts the open rPh elements, and only a <t> outside all of them turns
            // capture on, so phonetic text is left out.
            m_phonetic += empty ? 0 : 1;
        } else if (m_inItem && name == "t" && m_phonetic == 0) {
            m_capture = !empty;
        }
        return true;
    }
    bool endElement(Name name) override
    {
        if (!m_inItem)
            return true;
        if (name == "t") {
            m_capture = false;
        } else if (name == "rPh") {
            --m_phonetic;
        } else if (name == "si") {
            // An item that ends with a phonetic run still open is left to the XML reader.
            if (m_phonetic)
                return false;
            m_strings.append(m_value);
            m_inItem = false;
        }
        return true;
    }
    bool complete() const override { return !m_inItem; }

private:
    // One entry per <si>, so an entry's index is the index that a cell of type s refers to.
    QStringList &m_strings;
    bool m_inItem = false;
    int m_phonetic = 0;
};

// Holds what one .xlsx read needs across its parts: the zip, the workbook's date system, the
// number kind of each cell style and the shared strings. read() fills these, styles and strings
// before any sheet.
class XlsxFile
{
public:
    explicit XlsxFile(const QString &path) : m_path(path), m_zip(path) {}

    QList<WorkbookSheet> read()
    {
        // The package relationships name the workbook part; the workbook's own relationships then
        // map each sheet's r:id to a part and name the styles and shared-strings parts.
        const QString workbookPart = officeDocument();
        const QHash<QString, Relationship> relations = relationships(workbookPart);
        struct SheetEntry
        {
            QString name;
            QString part;
            bool worksheet;
        };
        QList<SheetEntry> entries;
        QString stylesPart;
        QString stringsPart;
        for (const Relationship &relation : relations) {
            if (relation.type.endsWith(QLatin1String("/styles")))
                stylesPart = relation.target;
            else if (relation.type.endsWith(QLatin1String("/sharedStrings")))
                stringsPart = relation.target;
        }

        // Sheets are listed in the workbook part's order, which is the order of the returned list.
        QXmlStreamReader xml(m_zip.part(workbookPart));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringView date1904 = xml.attributes().value(QLatin1String("date1904"));
                // Either spelling of true sets m_date1904; any other value, or no attribute,
                // leaves it false.
                m_date1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                const QString id = relationshipId(xml.attributes());
                const Relationship relation = relations.value(id);
                // An r:id with no relationship, or with an external one that was skipped, gives an
                // empty target, and the workbook is reported as damaged.
                if (relation.target.isEmpty())
                    throw damaged(
                        QStringLiteral("工作表 %1 没有对应的部件").arg(xml.attributes().value(QLatin1String("name"))));
                entries.append({xml.attributes().value(QLatin1String("name")).toString(), relation.target,
                                relation.type.endsWith(QLatin1String("/worksheet"))});
            }
        }
        checkXml(xml, workbookPart);
        if (entries.isEmpty())
            throw damaged(QStringLiteral("没有工作表"));

        // Styles and shared strings must be in place before readSheet, since valueText reads
        // m_styleKinds and m_strings for every cell.
        if (!stylesPart.isEmpty())
            readStyles(stylesPart);
        if (!stringsPart.isEmpty())
            readSharedStrings(stringsPart);

        QList<WorkbookSheet> sheets;
        for (const SheetEntry &entry : entries) {
            WorkbookSheet sheet(entry.name);
            // A chart sheet keeps its place in the order but holds no cells.
            if (entry.worksheet)
                readSheet(entry.part, sheet);
            sheets.append(std::move(sheet));
        }
        return sheets;
    }

private:
    struct Relationship
    {
        QString type;
        QString target;
    };

    WorkbookError damaged(const QString &detail) const { return WorkbookError::damaged(m_path, detail); }

    // Throws with the part, the line and the reader's own message; a reader that ran to its end
    // without error passes.
    void checkXml(const QXmlStreamReader &xml, const QString &part) const
    {
        if (xml.hasError())
            throw damaged(QStringLiteral("%1 第 %2 行：%3").arg(part).arg(xml.lineNumber()).arg(xml.errorString()));
    }

    static QString relationshipId(const QXmlStreamAttributes &attributes)
    {
        // r:id, whichever prefix and namespace (transitional or strict) the writer chose
        for (const QXmlStreamAttribute &attribute : attributes) {
            // An unprefixed id attribute has no namespace and is ignored, so only a prefixed one
            // such as r:id is taken.
            if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
                return attribute.value().toString();
        }
        return QString();
    }

    QString officeDocument()
    {
        // Package relationships are optional: with no "_rels/.rels" the list is empty, and the
        // default name is tried.
        for (const Relationship &relation : relationships(QString())) {
            if (relation.type.endsWith(QLatin1String("/officeDocument")))
                return relation.target;
        }
        // Writers that leave out the package relationships still put the workbook here.
        if (m_zip.contains(QStringLiteral("xl/workbook.xml")))
            return QStringLiteral("xl/workbook.xml");
        throw damaged(QStringLiteral("找不到工作簿部件"));
    }

    QHash<QString, Relationship> relationships(const QString &part)
    {
        const QString relsPart = part.isEmpty() ? QStringLiteral("_rels/.rels") : relationshipsPart(part);
        QHash<QString, Relationship> result;
        // Only the package's own relationships may be missing; a missing relationships part of the
        // workbook throws.
        const QByteArray data = m_zip.part(relsPart, part.isEmpty());
        if (data.isEmpty())
            return result;
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            // External targets are links outside the package, never parts of the zip.
            if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            // Targets are resolved against the source part here, so every stored target is a full
            // path inside the zip; a repeated Id replaces the earlier entry.
            result.insert(attributes.value(QLatin1String("Id")).toString(),
                          {attributes.value(QLatin1String("Type")).toString(),
                           resolvePart(part, attributes.value(QLatin1String("Target")).toString())});
        }
        checkXml(xml, relsPart);
        return result;
    }

    void readStyles(const QString &part)
    {
        QHash<int, Kind> customFormats;
        QXmlStreamReader xml(m_zip.part(part, true));
        bool inCellFormats = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // <xf> elements outside <cellXfs>, such as those of cell style formats, are not cell
            // styles and are ignored.
            if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellFormats = false;
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            // Custom formats are kept by id. Each <xf> of <cellXfs> then adds the kind of its
            // format: the custom one if its id was seen earlier in the part, else the built-in
            // kind. A cell's s attribute is therefore an index into m_styleKinds.
            if (xml.name() == QLatin1String("numFmt")) {
                customFormats.insert(
                    attributes.value(QLatin1String("numFmtId")).toInt(),
                    ExcelNumberFormat::codeKind(attributes.value(QLatin1String("formatCode")).toString()));
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellFormats = true;
            } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
                const int id = attributes.value(QLatin1String("numFmtId")).toInt();
                m_styleKinds.append(customFormats.value(id, ExcelNumberFormat::builtInKind(id)));
            }
        }
        checkXml(xml, part);
    }

    void readSharedStrings(const QString &part)
    {
        // The quick scan fills a list of its own so that, if it gives up part way, the XML reader
        // starts again from an empty m_strings.
        const QByteArray data = m_zip.part(part, true);
        QStringList scanned;
        if (StringsScan(scanned).read(data)) {
            m_strings = std::move(scanned);
            return;
        }
        QXmlStreamReader xml(data);
        xml.setNamespaceProcessing(false); // the parts' own names, unprefixed, are all it needs; and it is faster
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                m_strings.append(stringItemText(xml));
        }
        checkXml(xml, part);
    }

    // "B12" as zero-based column 1 and row 11; false for a reference that is none.
    template <typename View> static bool parseReference(View reference, int *row, int *column)
    {
        qsizetype i = 0;
        qint64 col = 0;
        // Letters are read as bijective base 26, in either case: "B" is 2 and "AA" is 27. The loop
        // stops once the value passes MaxColumns, so a long run of letters cannot overflow, and
        // the reference fails below.
        while (i < reference.size() && col <= WorkbookSheet::MaxColumns) {
            char16_t c = QChar(reference.at(i)).unicode();
            if (c >= 'a' && c <= 'z')
                c -= 'a' - 'A';
            if (c < 'A' || c > 'Z')
                break;
            col = col * 26 + (c - 'A' + 1);
            ++i;
        }
        bool ok = false;
        const int r = wholeNumber(reference.sliced(i), &ok);
        // Fails with no letters, with a row that is not a number or is 0, or with a column past
        // the last one: "B12" gives row 11, column 1, while "12" and "B0" fail.
        if (i == 0 || !ok || r < 1 || col > WorkbookSheet::MaxColumns)
            return false;
        *row = r - 1;
        *column = int(col - 1);
        return true;
    }

    QString valueText(const QString &type, const QString &value, int style, const QString &part) const
    {
        const QString trimmed = value.trimmed();
        // Most cells are numbers without a type: they skip the comparisons.
        if (!type.isEmpty()) {
            // A shared-string cell holds an index into m_strings; one outside the list means the
            // file is damaged.
            if (type.size() == 1 && type.front() == u's') {
                bool ok = false;
                const int index = wholeNumber(QStringView(trimmed), &ok);
                if (!ok || index < 0 || index >= m_strings.size())
                    throw damaged(QStringLiteral("%1 引用了不存在的共享字符串 %2").arg(part, value));
                return m_strings.at(index);
            }
            // Formula text, inline strings and error codes are returned untrimmed, as stored.
            if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e"))
                return value;
            // Only "1" gives TRUE; any other value gives FALSE.
            if (type == QLatin1String("b"))
                return trimmed == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            if (type == QLatin1String("d"))
                return TextFormat::dateText(QDateTime::fromString(trimmed, Qt::ISODate));
        }
        // An empty value of a number cell, or of a type not listed above, gives an empty text,
        // which the sheet does not store.
        if (trimmed.isEmpty())
            return QString();
        bool ok = false;
        const double number = TextFormat::readNumber(trimmed, &ok);
        if (!ok)
            throw damaged(QStringLiteral("%1 中的数值 %2 无法识别").arg(part, value));
        // A style index with no <xf> falls back to Kind::Number.
        return ExcelNumberFormat::valueText(number, m_styleKinds.value(style, Kind::Number), m_date1904);
    }

    void readSheet(const QString &part, WorkbookSheet &sheet)
    {
        const QByteArray data = m_zip.part(part);
        // The quick scan fills a sheet of its own, so cells it stored before giving up never reach
        // the sheet the XML reader fills. A value the scan reads but storeCell cannot convert or
        // store throws at once and is not retried.
        WorkbookSheet fast(sheet.name());
        if (SheetScan(*this, part, fast).read(data)) {
            sheet = std::move(fast);
            return;
        }
        // What the quick scan does not vouch for (other encodings, CDATA, a damaged part) goes through the full
        // XML reader, which also names what is wrong.
        readSheetXml(data, part, sheet);
    }

    // Stores a cell read from a sheet part; a formula saved without its result is marked unreadable, not empty.
    // Programs that do not compute write an empty result, which only a text formula can have.
    void storeCell(WorkbookSheet &sheet, int row, int column, const QString &type, const QString &value, bool hasValue,
                   bool formula, int style, const QString &part) const
    {
        // <c><f>A1</f></c> has no value and is marked unreadable; a cell of type str with an <f>
        // and an empty <v> is an empty text result and stores nothing; a cell without <f> always
        // goes through valueText.
        const bool noResult = !hasValue || (value.isEmpty() && type != QLatin1String("str"));
        const WorkbookSheet::Stored stored = formula && noResult
                                                 ? sheet.setUnreadable(row, column)
                                                 : sheet.setCell(row, column, valueText(type, value, style, part));
        // A cell beyond the sheet, or in a column past the cap, ends the whole read with the
        // matching error.
        if (stored != WorkbookSheet::Stored::Yes)
            throw WorkbookError::notStored(m_path, sheet, stored);
    }

    void readSheetXml(const QByteArray &data, const QString &part, WorkbookSheet &sheet)
    {
        QXmlStreamReader xml(data);
        xml.setNamespaceProcessing(false);
        int row = -1;
        int column = -1;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("row")) {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                // A row without r follows the previous one; an r that does not parse gives toInt
                // 0, so row -1, and the file is reported as damaged.
                row = r.isEmpty() ? row + 1 : r.toInt() - 1;
                column = -1;
                if (row < 0)
                    throw damaged(QStringLiteral("%1 中的行号 %2 无法识别").arg(part, r));
            } else if (xml.name() == QLatin1String("c")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QStringView reference = attributes.value(QLatin1String("r"));
                // A cell before any <row> goes in row 0; a cell without r takes the column after
                // the previous cell of its row, the first being 0.
                int cellRow = std::max(row, 0);
                ++column;
                if (!reference.isEmpty() && !parseReference(reference, &cellRow, &column))
                    throw damaged(QStringLiteral("%1 中的单元格 %2 无法识别").arg(part, reference));
                const QString type = attributes.value(QLatin1String("t")).toString();
                const int style = attributes.value(QLatin1String("s")).toInt();
                QString value;
                bool hasValue = false;
                bool formula = false;
                // Reads the cell's children: <v> or <is> give the value, <f> only marks a formula,
                // and any other child is skipped.
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText();
                        hasValue = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        value = stringItemText(xml);
                        hasValue = true;
                    } else {
                        formula = formula || xml.name() == QLatin1String("f");
                        xml.skipCurrentElement();
                    }
                }
                storeCell(sheet, cellRow, column, type, value, hasValue, formula, style, part);
            }
        }
        checkXml(xml, part);
    }

    // The cells of a sheet part, by the quick scan.
    class SheetScan : public MarkupScan
    {
    public:
        // Holds references to the file, the part name and the sheet of one readSheet call, so it
        // must not outlive that call.
        SheetScan(const XlsxFile &file, const QString &part, WorkbookSheet &sheet)
            : m_file(file), m_part(part), m_sheet(sheet)
        {
        }

    protected:
        // The values of the attributes r, s and t in one pass; false for markup this scan does not read (a value
        // that needs decoding, a name without a quoted value).
        static bool cellAttributes(QByteArrayView attributes, QByteArrayView *r, QByteArrayView *s, QByteArrayView *t)
        {
            // Attributes not asked for are parsed and passed over; an absent one leaves its view
            // null, which callers test with isNull.
            qsizetype i = 0;
            const qsizetype size = attributes.size();
            for (;;) {
                while (i < size && isSpace(attributes.at(i)))
                    ++i;
                if (i >= size)
                    return true;
                const qsizetype nameStart = i;
                while (i < size && attributes.at(i) != '=' && !isSpace(attributes.at(i)))
                    ++i;
                const Name name{attributes.sliced(nameStart, i - nameStart)};
                while (i < size && isSpace(attributes.at(i)))
                    ++i;
                if (i >= size || attributes.at(i) != '=')
                    return false;
                ++i;
                while (i < size && isSpace(attributes.at(i)))
                    ++i;
                if (i >= size || (attributes.at(i) != '"' && attributes.at(i) != '\''))
                    return false;
                const char quote = attributes.at(i++);
                const qsizetype valueStart = i;
                while (i < size && attributes.at(i) != quote)
                    ++i;
                if (i >= size)
                    return false;
                const QByteArrayView value = attributes.sliced(valueStart, i - valueStart);
                ++i;
                QByteArrayView *wanted = name == "r" ? r : name == "s" ? s : name == "t" ? t : nullptr;
                if (wanted) {
                    // A value with an entity would need decoding, so the part goes to the XML
                    // reader.
                    if (std::memchr(value.data(), '&', size_t(value.size())))
                        return false;
                    *wanted = value;
                }
            }
        }

        bool startElement(Name name, QByteArrayView attributes, bool empty) override
        {
            // Only elements inside sheetData hold cells; everything before or after it is passed
            // over.
            if (name == "sheetData") {
                m_inSheetData = !empty;
                return true;
            }
            if (!m_inSheetData)
                return true;
            // Numbered as in readSheetXml: a row without r follows the previous one, and m_row
            // starts at -1 so the first row is 0. An r that is not a number, or is zero, returns
            // false instead of throwing, so the XML reader reports it.
            if (name == "row" && !m_inCell) {
                QByteArrayView r, unused;
                if (!cellAttributes(attributes, &r, &unused, &unused))
                    return false;
                if (!r.isNull()) {
                    bool number = false;
                    m_row = wholeNumber(r, &number) - 1;
                    if (!number || m_row < 0)
                        return false;
                } else {
                    ++m_row;
                }
                m_column = -1;
            } else if (name == "c" && !m_inCell) {
                QByteArrayView r, s, t;
                if (!cellAttributes(attributes, &r, &s, &t))
                    return false;
                m_cellRow = std::max(m_row, 0);
                ++m_column;
                // A reference that does not parse returns false, so readSheetXml names it in its
                // error.
                if (!r.isNull() && !parseReference(QLatin1StringView(r.data(), r.size()), &m_cellRow, &m_column))
                    return false;
                static const QString shared = QStringLiteral("s");
                // Shared-string cells, the most frequent typed case, reuse one "s" instead of
                // building a string per cell.
                m_type = t.isNull() ? QString() : Name{t} == "s" ? shared : QString::fromLatin1(t);
                // A style that is not plain digits goes to toInt, which gives 0 when it fails.
                m_style = s.isNull() ? 0 : wholeNumber(s);
                m_value.resize(0); // keeps its buffer for the next cell
                m_hasValue = false;
                m_formula = false;
                m_inCell = true;
            } else if (m_inCell) {
                // <v>, or a <t> of an inline string outside phonetic runs, holds the value; a
                // self-closing one still counts as a value, an empty one.
                if (name == "v" || (name == "t" && m_inInline && m_phonetic == 0)) {
                    m_hasValue = true;
                    m_capture = !empty;
                } else if (name == "f") {
                    m_formula = true;
                } else if (name == "is") {
                    m_hasValue = true;
                    m_inInline = !empty;
                } else if (name == "rPh" && !empty) {
                    ++m_phonetic;
                }
            }
            return true;
        }

        bool endElement(Name name) override
        {
            if (name == "sheetData") {
                m_inSheetData = false;
            } else if (m_inCell) {
                if (name == "v" || name == "t") {
                    m_capture = false;
                } else if (name == "is") {
                    m_inInline = false;
                } else if (name == "rPh") {
                    --m_phonetic;
                } else if (name == "c") {
                    // A cell that closes with an inline string or phonetic run still open is left
                    // to the XML reader.
                    if (m_inInline || m_phonetic)
                        return false;
                    m_file.storeCell(m_sheet, m_cellRow, m_column, m_type, m_value, m_hasValue, m_formula, m_style,
                                     m_part);
                    m_inCell = false;
                }
            }
            return true;
        }

        bool complete() const override { return !m_inCell; }

    private:
        const XlsxFile &m_file;
        const QString &m_part;
        WorkbookSheet &m_sheet;
        bool m_inSheetData = false;
        bool m_inCell = false;
        bool m_inInline = false;
        int m_phonetic = 0;
        // m_row is the zero-based number of the current row element; m_cellRow and m_column give
        // the current cell's position.
        int m_row = -1;
        int m_column = -1;
        int m_cellRow = 0;
        QString m_type;
        int m_style = 0;
        bool m_hasValue = false;
        bool m_formula = false;
    };

    QString m_path;
    ZipArchive m_zip;
    bool m_date1904 = false;
    QList<Kind> m_styleKinds;
    QStringList m_strings;
};

} // namespace

// The zip is closed when the XlsxFile goes out of scope, also when reading throws.
QList<WorkbookSheet> XlsxReader::readSheets(const QString &path) { return XlsxFile(path).read(); }
