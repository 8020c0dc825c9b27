#include "core/files/biff8reader.h"

#include <QHash>
#include <QtEndian>

#include <cstring>

#include "core/files/excelnumberformat.h"
#include "core/files/workbookerror.h"

namespace Biff8Reader {

namespace {

using ExcelNumberFormat::Kind;

quint16 u16(const char *at) { return qFromLittleEndian<quint16>(at); }
quint32 u32(const char *at) { return qFromLittleEndian<quint32>(at); }

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;

// The compound file around the workbook stream: header, sector table, directory, short-stream container.
class CompoundFile
{
public:
    explicit CompoundFile(const QByteArray &file) : m_file(file) { m_ok = parse(); }

    bool ok() const { return m_ok; }
    // The stream of a directory entry by name (without regard to case), or nullopt.
    std::optional<QByteArray> stream(const QString &name) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.type == 2 && entry.name.compare(name, Qt::CaseInsensitive) == 0)
                return entry.size < m_miniCutoff
                           ? miniStream(entry.start, entry.size)
                           : chainBytes(m_fat, entry.start, entry.size, m_sectorSize, m_file, m_sectorSize);
        }
        return std::nullopt;
    }
    bool has(const QString &name) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

private:
    struct Entry
    {
        QString name;
        int type = 0;
        quint32 start = 0;
        quint32 size = 0;
    };

    // The bytes of a chain of sectors of `unit` bytes in `container` (whose first sector starts at `base`), cut to
    // `size`; nullopt when the chain breaks off, loops or leaves the container.
    static std::optional<QByteArray> chainBytes(const QList<quint32> &table, quint32 start, qint64 size, int unit,
                                                const QByteArray &container, qint64 base)
    {
        QByteArray bytes;
        quint32 sector = start;
        qsizetype steps = 0;
        while (bytes.size() < size) {
            if (sector >= quint32(table.size()) || ++steps > qMin(table.size(), container.size() / unit + 1))
                return std::nullopt;
            const qint64 at = base + qint64(sector) * unit;
            if (at < 0 || at + unit > container.size())
                return std::nullopt;
            bytes.append(container.constData() + at, unit);
            sector = table.at(sector);
        }
        bytes.truncate(qsizetype(size));
        return bytes;
    }

    std::optional<QByteArray> miniStream(quint32 start, quint32 size) const
    {
        return chainBytes(m_miniFat, start, size, 64, m_miniContainer, 0);
    }

    std::optional<QList<quint32>> table(const QList<quint32> &sectors) const
    {
        QList<quint32> entries;
        for (quint32 sector : sectors) {
            const qint64 at = qint64(sector + 1) * m_sectorSize;
            if (at + m_sectorSize > m_file.size())
                return std::nullopt;
            for (int i = 0; i < m_sectorSize; i += 4)
                entries.append(u32(m_file.constData() + at + i));
        }
        return entries;
    }

    bool parse()
    {
        const char *head = m_file.constData();
        if (m_file.size() < 512 || std::memcmp(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0 ||
            u16(head + 0x1C) != 0xFFFE)
            return false;
        const int shift = u16(head + 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_sectorSize = 1 << shift;
        m_miniCutoff = u32(head + 0x38);
        const quint32 sectorsInFile = quint32(m_file.size() / m_sectorSize);

        // The sectors of the sector table: 109 named in the header, the rest in a chain of DIFAT sectors.
        QList<quint32> fatSectors;
        const quint32 fatCount = u32(head + 0x2C);
        // A count beyond the file's sectors would make the loops below run on through a looping DIFAT chain.
        if (fatCount > sectorsInFile)
            return false;
        for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors.append(u32(head + 0x4C + 4 * i));
        quint32 difat = u32(head + 0x44);
        for (quint32 n = 0; n < u32(head + 0x48) && quint32(fatSectors.size()) < fatCount; ++n) {
            if (difat >= sectorsInFile)
                return false;
            const char *at = head + qint64(difat + 1) * m_sectorSize;
            if (qint64(difat + 2) * m_sectorSize > m_file.size())
                return false;
            for (int i = 0; i < m_sectorSize / 4 - 1 && quint32(fatSectors.size()) < fatCount; ++i)
                fatSectors.append(u32(at + 4 * i));
            difat = u32(at + m_sectorSize - 4);
        }
        if (quint32(fatSectors.size()) != fatCount)
            return false;
        const std::optional<QList<quint32>> fat = table(fatSectors);
        if (!fat)
            return false;
        m_fat = *fat;

        // The directory: 128 bytes an entry, the name in UTF-16 with its length in bytes.
        const std::optional<QByteArray> directory = directoryUntilEnd(u32(head + 0x30));
        if (!directory)
            return false;
        for (qsizetype at = 0; at + 128 <= directory->size(); at += 128) {
            const char *raw = directory->constData() + at;
            Entry entry;
            const int nameBytes = u16(raw + 64);
            if (nameBytes > 64 || nameBytes % 2)
                continue;
            entry.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(raw), qMax(0, nameBytes / 2 - 1));
            entry.type = quint8(raw[66]);
            entry.start = u32(raw + 116);
            entry.size = u32(raw + 120);
            m_entries.append(entry);
        }
        if (m_entries.isEmpty() || m_entries.first().type != 5)
            return false;

        // Streams below the cutoff live in the root entry's container, in 64-byte sectors of their own table.
        QList<quint32> miniFatSectors;
        quint32 sector = u32(head + 0x3C);
        // A chain is never longer than the table it runs through, however many sectors the header claims.
        const quint32 miniFatCount = qMin(u32(head + 0x40), quint32(m_fat.size()));
        for (quint32 n = 0; n < miniFatCount && sector < quint32(m_fat.size()); ++n) {
            miniFatSectors.append(sector);
            sector = m_fat.at(sector);
        }
        const std::optional<QList<quint32>> miniFat = table(miniFatSectors);
        const Entry &root = m_entries.first();
        const std::optional<QByteArray> container =
            root.start == EndOfChain ? QByteArray()
                                     : chainBytes(m_fat, root.start, root.size, m_sectorSize, m_file, m_sectorSize);
        if (!miniFat || !container)
            return false;
        m_miniFat = *miniFat;
        m_miniContainer = *container;
        return true;
    }

    // The directory chain read up to its end-of-chain mark (its length is not stored anywhere else).
    std::optional<QByteArray> directoryUntilEnd(quint32 start) const
    {
        QByteArray bytes;
        quint32 sector = start;
        // The chain visits each sector of the file at most once: a longer one loops.
        const qint64 sectors = m_file.size() / m_sectorSize;
        qint64 steps = 0;
        while (sector != EndOfChain && sector != FreeSector) {
            if (sector >= quint32(m_fat.size()) || ++steps > sectors)
                return std::nullopt;
            const qint64 at = qint64(sector + 1) * m_sectorSize;
            if (at + m_sectorSize > m_file.size())
                return std::nullopt;
            bytes.append(m_file.constData() + at, m_sectorSize);
            sector = m_fat.at(sector);
        }
        return bytes;
    }

    const QByteArray &m_file;
    bool m_ok = false;
    int m_sectorSize = 512;
    quint32 m_miniCutoff = 4096;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QByteArray m_miniContainer;
    QList<Entry> m_entries;
};

// A file that does not make sense to this reader: FreeXL gets it.
struct NotHandled
{
};

// Bytes read in order from one record or from a record and its CONTINUE records; a string's characters that run on
// into the next piece start it with a new flags byte.
class Pieces
{
public:
    explicit Pieces(QList<QByteArrayView> pieces) : m_pieces(std::move(pieces)) {}

    quint8 byte()
    {
        next();
        return quint8(m_pieces.at(m_piece).at(m_at++));
    }
    quint16 word()
    {
        const quint8 low = byte();
        return quint16(low | byte() << 8);
    }
    quint32 dword()
    {
        const quint16 low = word();
        return quint32(low) | quint32(word()) << 16;
    }
    void skip(qint64 count)
    {
        while (count > 0) {
            next();
            const qint64 here = std::min<qint64>(count, m_pieces.at(m_piece).size() - m_at);
            m_at += here;
            count -= here;
        }
    }
    // An XLUnicodeString's body after its character count: flags, the optional run and phonetic sizes, the
    // characters, then what the sizes say to skip.
    QString string(int count)
    {
        const quint8 flags = byte();
        const int runs = flags & 0x08 ? word() : 0;
        const quint32 phonetic = flags & 0x04 ? dword() : 0;
        QString text;
        text.reserve(count);
        bool wide = flags & 0x01;
        while (text.size() < count) {
            if (m_piece < m_pieces.size() && m_at == m_pieces.at(m_piece).size()) {
                ++m_piece;
                m_at = 0;
                wide = byte() & 0x01;
            }
            next();
            const QByteArrayView piece = m_pieces.at(m_piece);
            const qsizetype available = (piece.size() - m_at) / (wide ? 2 : 1);
            const qsizetype take = std::min<qsizetype>(available, count - text.size());
            if (take <= 0)
                throw NotHandled(); // half a wide character at the end of a piece
            if (wide) {
                for (qsizetype i = 0; i < take; ++i)
                    text.append(QChar(u16(piece.data() + m_at + 2 * i)));
            } else {
                text.append(QLatin1String(piece.data() + m_at, take));
            }
            m_at += take * (wide ? 2 : 1);
        }
        skip(4 * qint64(runs) + phonetic);
        return text;
    }

private:
    void next()
    {
        while (m_piece < m_pieces.size() && m_at >= m_pieces.at(m_piece).size()) {
            ++m_piece;
            m_at = 0;
        }
        if (m_piece >= m_pieces.size())
            throw NotHandled();
    }

    QList<QByteArrayView> m_pieces;
    qsizetype m_piece = 0;
    qsizetype m_at = 0;
};

enum RecordType : quint16
{
    Bof = 0x0809,
    Eof = 0x000A,
    FilePass = 0x002F,
    DateMode = 0x0022,
    Format = 0x041E,
    Xf = 0x00E0,
    Sst = 0x00FC,
    Continue = 0x003C,
    BoundSheet = 0x0085,
    LabelSst = 0x00FD,
    Label = 0x0204,
    RString = 0x00D6,
    Number = 0x0203,
    Rk = 0x027E,
    MulRk = 0x00BD,
    BoolErr = 0x0205,
    Formula = 0x0006,
    String = 0x0207,
};

struct Record
{
    quint16 type = 0;
    QByteArrayView data;
};

class Records
{
public:
    Records(const QByteArray &stream, qsizetype at) : m_stream(stream), m_at(at) {}

    bool atEnd() const { return m_at >= m_stream.size(); }
    Record next()
    {
        if (m_at + 4 > m_stream.size())
            throw NotHandled();
        const quint16 type = u16(m_stream.constData() + m_at);
        const quint16 length = u16(m_stream.constData() + m_at + 2);
        if (m_at + 4 + length > m_stream.size())
            throw NotHandled();
        const Record record{type, QByteArrayView(m_stream.constData() + m_at + 4, length)};
        m_at += 4 + length;
        return record;
    }
    // The record that comes next, without moving on; type 0 at the end.
    quint16 peekType() const { return m_at + 4 <= m_stream.size() ? u16(m_stream.constData() + m_at) : 0; }

private:
    const QByteArray &m_stream;
    qsizetype m_at;
};

double rkValue(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

class Workbook8
{
public:
    Workbook8(const QString &path, const QByteArray &stream) : m_path(path), m_stream(stream) {}

    QList<WorkbookSheet> read()
    {
        Records records(m_stream, 0);
        Record record = records.next();
        if (record.type != Bof || record.data.size() < 4 || u16(record.data.data()) != 0x0600)
            throw NotHandled();
        struct SheetEntry
        {
            QString name;
            quint32 offset;
            bool worksheet;
        };
        QList<SheetEntry> entries;
        while ((record = records.next()).type != Eof) {
            const char *data = record.data.data();
            const qsizetype size = record.data.size();
            switch (record.type) {
            case FilePass:
                throw WorkbookError::locked(m_path);
            case DateMode:
                m_date1904 = size >= 2 && u16(data) != 0;
                break;
            case Format:
                if (size >= 5) {
                    Pieces pieces({record.data.sliced(4)});
                    m_formats.insert(u16(data), ExcelNumberFormat::codeKind(pieces.string(u16(data + 2))));
                }
                break;
            case Xf:
                if (size >= 4)
                    m_xfFormats.append(u16(data + 2));
                break;
            case Sst:
                readStrings(record, records);
                break;
            case BoundSheet:
                if (size >= 8) {
                    Pieces pieces({record.data.sliced(7)});
                    entries.append({pieces.string(quint8(data[6])), u32(data), quint8(data[5]) == 0});
                }
                break;
            default:
                break;
            }
        }
        QList<WorkbookSheet> sheets;
        for (const SheetEntry &entry : entries) {
            WorkbookSheet sheet(entry.name);
            if (entry.worksheet)
                readSheet(entry.offset, sheet);
            sheets.append(std::move(sheet));
        }
        return sheets;
    }

private:
    void readStrings(const Record &sst, Records &records)
    {
        QList<QByteArrayView> pieces{sst.data};
        while (records.peekType() == Continue)
            pieces.append(records.next().data);
        Pieces in(pieces);
        in.skip(4);
        const quint32 unique = in.dword();
        // Each string takes at least three bytes: a count no file could hold is not believed.
        qint64 bytes = 0;
        for (const QByteArrayView &piece : std::as_const(pieces))
            bytes += piece.size();
        m_strings.reserve(qsizetype(std::min<qint64>(unique, bytes / 3)));
        for (quint32 i = 0; i < unique; ++i) {
            const int count = in.word();
            m_strings.append(in.string(count));
        }
    }

    Kind kindOf(quint16 xf) const
    {
        if (xf >= m_xfFormats.size())
            return Kind::Number;
        const quint16 format = m_xfFormats.at(xf);
        return m_formats.value(format, ExcelNumberFormat::builtInKind(format));
    }

    // A cell the sheet refuses ends the reading with the file's error.
    void check(const WorkbookSheet &sheet, WorkbookSheet::Stored stored) const
    {
        if (stored != WorkbookSheet::Stored::Yes)
            throw WorkbookError::notStored(m_path, sheet, stored);
    }
    void set(WorkbookSheet &sheet, int row, int column, const QString &text) const
    {
        check(sheet, sheet.setCell(row, column, text));
    }
    void setNumber(WorkbookSheet &sheet, int row, int column, quint16 xf, double value) const
    {
        set(sheet, row, column, ExcelNumberFormat::valueText(value, kindOf(xf), m_date1904));
    }

    void readSheet(quint32 offset, WorkbookSheet &sheet)
    {
        Records records(m_stream, offset);
        if (records.next().type != Bof)
            throw NotHandled();
        int depth = 0; // inside a chart embedded in the sheet
        for (;;) {
            const Record record = records.next();
            const char *data = record.data.data();
            const qsizetype size = record.data.size();
            if (record.type == Bof) {
                ++depth;
                continue;
            }
            if (record.type == Eof) {
                if (depth-- == 0)
                    return;
                continue;
            }
            if (depth > 0 || size < 6)
                continue;
            const int row = u16(data);
            const int column = u16(data + 2);
            const quint16 xf = u16(data + 4);
            switch (record.type) {
            case LabelSst:
                if (size >= 10) {
                    const quint32 index = u32(data + 6);
                    if (index >= quint32(m_strings.size()))
                        throw NotHandled();
                    set(sheet, row, column, m_strings.at(index));
                }
                break;
            case Label:
            case RString:
                if (size >= 9) {
                    Pieces pieces({record.data.sliced(8)});
                    set(sheet, row, column, pieces.string(u16(data + 6)));
                }
                break;
            case Number:
                if (size >= 14) {
                    double value = 0;
                    std::memcpy(&value, data + 6, sizeof value);
                    setNumber(sheet, row, column, xf, value);
                }
                break;
            case Rk:
                if (size >= 10)
                    setNumber(sheet, row, column, xf, rkValue(u32(data + 6)));
                break;
            case MulRk:
                // row, first column, then xf and RK for each column, then the last column
                for (qsizetype at = 4, c = u16(data + 2); at + 6 <= size - 2; at += 6, ++c)
                    setNumber(sheet, row, int(c), u16(data + at), rkValue(u32(data + at + 2)));
                break;
            case BoolErr:
                if (size >= 8)
                    set(sheet, row, column, errorOrBoolean(quint8(data[6]), quint8(data[7]) != 0));
                break;
            case Formula:
                if (size >= 14)
                    readFormula(records, sheet, row, column, xf, data + 6);
                break;
            default:
                break;
            }
        }
    }

    static QString errorOrBoolean(quint8 value, bool error)
    {
        if (!error)
            return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        switch (value) {
        case 0x00:
            return QStringLiteral("#NULL!");
        case 0x07:
            return QStringLiteral("#DIV/0!");
        case 0x0F:
            return QStringLiteral("#VALUE!");
        case 0x17:
            return QStringLiteral("#REF!");
        case 0x1D:
            return QStringLiteral("#NAME?");
        case 0x24:
            return QStringLiteral("#NUM!");
        default:
            return QStringLiteral("#N/A");
        }
    }

    // A formula's stored result: a number, or a marker for a text (in the STRING record after it), a boolean, an
    // error or an empty text. A text whose STRING record is missing was never stored: the cell is unreadable, as
    // in an .xlsx, not empty.
    void readFormula(Records &records, WorkbookSheet &sheet, int row, int column, quint16 xf, const char *result)
    {
        if (u16(result + 6) != 0xFFFF) {
            double value = 0;
            std::memcpy(&value, result, sizeof value);
            setNumber(sheet, row, column, xf, value);
            return;
        }
        switch (quint8(result[0])) {
        case 0: {
            // A shared-formula, array or table record may come between the formula and its text.
            while (records.peekType() == 0x04BC || records.peekType() == 0x0221 || records.peekType() == 0x0236)
                records.next();
            if (records.peekType() != String) {
                check(sheet, sheet.setUnreadable(row, column));
                return;
            }
            const Record text = records.next();
            QList<QByteArrayView> pieces{text.data};
            while (records.peekType() == Continue)
                pieces.append(records.next().data);
            Pieces in(pieces);
            const int count = in.word();
            set(sheet, row, column, in.string(count));
            break;
        }
        case 1:
            set(sheet, row, column, errorOrBoolean(quint8(result[2]), false));
            break;
        case 2:
            set(sheet, row, column, errorOrBoolean(quint8(result[2]), true));
            break;
        default:
            break; // an empty text
        }
    }

    QString m_path;
    const QByteArray &m_stream;
    bool m_date1904 = false;
    QHash<quint16, Kind> m_formats;
    QList<quint16> m_xfFormats;
    QStringList m_strings;
};

} // namespace

std::optional<QList<WorkbookSheet>> read(const QString &path, const QByteArray &file)
{
    const CompoundFile compound(file);
    if (!compound.ok())
        return std::nullopt;
    // Excel keeps an .xlsx with a password in a compound file, the zip encrypted in a stream of this name.
    if (compound.has(QStringLiteral("EncryptedPackage")))
        throw WorkbookError::locked(path);
    const std::optional<QByteArray> stream = compound.stream(QStringLiteral("Workbook"));
    if (!stream)
        return std::nullopt;
    try {
        return Workbook8(path, *stream).read();
    } catch (const NotHandled &) {
        return std::nullopt;
    }
}

} // namespace Biff8Reader
