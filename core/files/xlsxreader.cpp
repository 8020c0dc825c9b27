#include "core/files/xlsxreader.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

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
    explicit ZipArchive(const QString &path) : m_path(path)
    {
        m_zip = unzOpen64(QFile::encodeName(path).constData());
        if (!m_zip)
            throw WorkbookError::damaged(path, QStringLiteral("压缩包无法打开"));
    }
    ~ZipArchive() { unzClose(m_zip); }
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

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
        if (info.uncompressed_size > quint64(XlsxReader::MaxUnpackedBytes - m_unpacked))
            throw WorkbookError::unpacksTooLarge(m_path, XlsxReader::MaxUnpackedBytes);
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw WorkbookError::damaged(m_path, QStringLiteral("%1 无法解压").arg(name));
        QByteArray data;
        data.reserve(qsizetype(info.uncompressed_size));
        char buffer[65536];
        int read = 0;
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
    QStringList parts = fromPart.split('/');
    parts.removeLast();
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
    const qsizetype slash = part.lastIndexOf('/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// The text of a shared or inline string: its <t>, or the <t> of each rich-text run, without phonetic runs.
QString stringItemText(QXmlStreamReader &xml)
{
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

class XlsxFile
{
public:
    explicit XlsxFile(const QString &path) : m_path(path), m_zip(path) {}

    QList<WorkbookSheet> read()
    {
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

        QXmlStreamReader xml(m_zip.part(workbookPart));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringView date1904 = xml.attributes().value(QLatin1String("date1904"));
                m_date1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                const QString id = relationshipId(xml.attributes());
                const Relationship relation = relations.value(id);
                if (relation.target.isEmpty())
                    throw damaged(QStringLiteral("工作表 %1 没有对应的部件")
                                      .arg(xml.attributes().value(QLatin1String("name"))));
                entries.append({xml.attributes().value(QLatin1String("name")).toString(), relation.target,
                                relation.type.endsWith(QLatin1String("/worksheet"))});
            }
        }
        checkXml(xml, workbookPart);
        if (entries.isEmpty())
            throw damaged(QStringLiteral("没有工作表"));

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

    void checkXml(const QXmlStreamReader &xml, const QString &part) const
    {
        if (xml.hasError())
            throw damaged(QStringLiteral("%1 第 %2 行：%3").arg(part).arg(xml.lineNumber()).arg(xml.errorString()));
    }

    static QString relationshipId(const QXmlStreamAttributes &attributes)
    {
        // r:id, whichever prefix and namespace (transitional or strict) the writer chose
        for (const QXmlStreamAttribute &attribute : attributes) {
            if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
                return attribute.value().toString();
        }
        return QString();
    }

    QString officeDocument()
    {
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
        const QByteArray data = m_zip.part(relsPart, part.isEmpty());
        if (data.isEmpty())
            return result;
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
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
            if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellFormats = false;
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                customFormats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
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
        QXmlStreamReader xml(m_zip.part(part, true));
        xml.setNamespaceProcessing(false); // the parts' own names, unprefixed, are all it needs; and it is faster
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                m_strings.append(stringItemText(xml));
        }
        checkXml(xml, part);
    }

    // "B12" as zero-based column 1 and row 11; false for a reference that is none.
    static bool parseReference(QStringView reference, int *row, int *column)
    {
        qsizetype i = 0;
        qint64 col = 0;
        while (i < reference.size() && reference.at(i).isLetter() && col <= WorkbookSheet::MaxColumns)
            col = col * 26 + (reference.at(i++).toUpper().unicode() - 'A' + 1);
        bool ok = false;
        const int r = reference.mid(i).toInt(&ok);
        if (i == 0 || !ok || r < 1 || col > WorkbookSheet::MaxColumns)
            return false;
        *row = r - 1;
        *column = int(col - 1);
        return true;
    }

    QString valueText(const QString &type, const QString &value, int style, const QString &part) const
    {
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= m_strings.size())
                throw damaged(QStringLiteral("%1 引用了不存在的共享字符串 %2").arg(part, value));
            return m_strings.at(index);
        }
        if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e"))
            return value;
        if (type == QLatin1String("b"))
            return value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type == QLatin1String("d"))
            return TextFormat::dateText(QDateTime::fromString(value.trimmed(), Qt::ISODate));
        if (value.trimmed().isEmpty())
            return QString();
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        if (!ok)
            throw damaged(QStringLiteral("%1 中的数值 %2 无法识别").arg(part, value));
        return ExcelNumberFormat::valueText(number, m_styleKinds.value(style, Kind::Number), m_date1904);
    }

    void readSheet(const QString &part, WorkbookSheet &sheet)
    {
        QXmlStreamReader xml(m_zip.part(part));
        xml.setNamespaceProcessing(false);
        int row = -1;
        int column = -1;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("row")) {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                row = r.isEmpty() ? row + 1 : r.toInt() - 1;
                column = -1;
                if (row < 0)
                    throw damaged(QStringLiteral("%1 中的行号 %2 无法识别").arg(part, r));
            } else if (xml.name() == QLatin1String("c")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QStringView reference = attributes.value(QLatin1String("r"));
                int cellRow = std::max(row, 0);
                ++column;
                if (!reference.isEmpty() && !parseReference(reference, &cellRow, &column))
                    throw damaged(QStringLiteral("%1 中的单元格 %2 无法识别").arg(part, reference));
                const QString type = attributes.value(QLatin1String("t")).toString();
                const int style = attributes.value(QLatin1String("s")).toInt();
                QString value;
                bool hasValue = false;
                bool formula = false;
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
                // A formula saved without its result (written by a program, never calculated) has no value to
                // read; it is not an empty cell.
                const WorkbookSheet::Stored stored = formula && !hasValue
                                                         ? sheet.setUnreadable(cellRow, column)
                                                         : sheet.setCell(cellRow, column,
                                                                         valueText(type, value, style, part));
                if (stored != WorkbookSheet::Stored::Yes)
                    throw WorkbookError::notStored(m_path, sheet, stored);
            }
        }
        checkXml(xml, part);
    }

    QString m_path;
    ZipArchive m_zip;
    bool m_date1904 = false;
    QList<Kind> m_styleKinds;
    QStringList m_strings;
};

} // namespace

QList<WorkbookSheet> XlsxReader::readSheets(const QString &path) { return XlsxFile(path).read(); }
