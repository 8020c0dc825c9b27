/*
 * Encodes an Excel worksheet as BIFF records written straight to an ExportFile; each record is a
 * 16-bit id, a 16-bit length and its data, all little-endian. open writes the opening records,
 * callers then add cell records, and close writes EOF and commits. fail() keeps the first error,
 * discards the unfinished file and clears m_open, which writeRecord checks, so every write after a
 * failure returns false. Texts go out in GBK, capped at 255 bytes so they fit their one-byte
 * length.
 */
#include "core/files/xlswriter.h"

#include <QStringView>
#include <QtEndian>

#include <bit>

namespace {

constexpr quint16 RecordInteger = 0x0002;
constexpr quint16 RecordNumber = 0x0003;
constexpr quint16 RecordLabel = 0x0004;
constexpr quint16 RecordBof = 0x0009;
constexpr quint16 RecordEof = 0x000A;
constexpr quint16 RecordFormat = 0x001E;
constexpr quint16 RecordFormatCount = 0x001F;
constexpr quint16 RecordCodePage = 0x0042;

constexpr quint16 BiffVersion = 5;
constexpr quint16 BiffWorksheet = 0x0010;
// Windows code page of Simplified Chinese: readers decode the GBK texts without guessing.
constexpr quint16 CodePageGbk = 936;

// The built-in number formats, written byte for byte in this order.
constexpr const char *BuiltInFormats[] = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    "/\"$/\"#,##0_);//(/\"$/\"#,##0//)",
    "/\"$/\"#,##0_);[Red]//(/\"$/\"#,##0//)",
    "/\"$/\"#,##0.00_);//(/\"$/\"#,##0.00//)",
    "/\"$/\"#,##0.00_);[Red]//(/\"$/\"#,##0.00//)",
    "0%",
    "0.00%",
    "0.00E+00",
    "m/d/yy",
    "d//-mmm//-yy",
    "d//-mmm",
    "mmm//-yy",
    "h:mm// AM/PM",
    "h:mm:ss// AM/PM",
    "h:mm",
    "h:mm:ss",
    "m/d/yy// h:mm",
};

// Little-endian, low byte first: 0x0102 appends 0x02 and then 0x01.
void appendWord(QByteArray &data, quint16 value)
{
    data.append(char(value & 0xFF));
    data.append(char(value >> 8));
}

// The double's eight IEEE bytes, put in little-endian order whatever the host's byte order.
void appendDouble(QByteArray &data, double value)
{
    const quint64 bits = qToLittleEndian(std::bit_cast<quint64>(value));
    data.append(reinterpret_cast<const char *>(&bits), sizeof bits);
}

} // namespace

// Stateless, so each encode call stands alone and encodeText can encode a text one character at a
// time.
XlsWriter::XlsWriter() : m_gbk("GBK", QStringConverter::Flag::Stateless) {}

// Row 0 holds the title, which leaves rows 1 to MaxRow for data: 65535 data rows fit, and 65536
// give the message.
QString XlsWriter::rowsBeyondSheet(qsizetype dataRows)
{
    if (dataRows <= MaxRow)
        return QString();
    return QStringLiteral(
               "共有 %1 行数据，超出 Excel 文件的范围（标题之外最多 %2 行），没有导出。请缩小查询范围后再导出。")
        .arg(dataRows)
        .arg(MaxRow);
}

// The encoder is checked before the file is created, so a system without GBK leaves no file
// behind.
bool XlsWriter::open(const QString &path)
{
    m_error.clear();
    m_open = false;
    if (!m_gbk.isValid())
        return fail(QStringLiteral("系统不支持 GBK 编码，无法导出。"));
    m_file.setFileName(path);
    if (!m_file.open())
        return fail(m_file.failure());
    m_open = true;

    QByteArray bof;
    appendWord(bof, BiffVersion);
    appendWord(bof, BiffWorksheet);
    QByteArray codePage;
    appendWord(codePage, CodePageGbk);
    if (!writeRecord(RecordBof, bof) || !writeRecord(RecordCodePage, codePage))
        return false;
    if (!writeFormatCount(std::size(BuiltInFormats)))
        return false;
    for (const char *format : BuiltInFormats) {
        if (!writeFormat(QString::fromLatin1(format)))
            return false;
    }
    return true;
}

// encodeText caps the bytes at MaxTextBytes, so the size always fits the single length byte.
bool XlsWriter::writeFormat(const QString &format)
{
    const QByteArray text = encodeText(format);
    QByteArray data;
    data.append(char(text.size()));
    data.append(text);
    return writeRecord(RecordFormat, data);
}

bool XlsWriter::writeText(int row, int column, const QString &text)
{
    const QByteArray bytes = encodeText(text);
    QByteArray value;
    value.append(char(bytes.size()));
    value.append(bytes);
    return writeCellRecord(RecordLabel, row, column, value);
}

bool XlsWriter::writeNumber(int row, int column, double value)
{
    QByteArray data;
    appendDouble(data, value);
    return writeCellRecord(RecordNumber, row, column, data);
}

// For example, 42 goes out as INTEGER holding the word 42, while -1 or 70000 go out as an
// eight-byte NUMBER.
bool XlsWriter::writeInteger(int row, int column, qint64 value)
{
    if (value < 0 || value > 0xFFFF)
        return writeNumber(row, column, double(value));
    QByteArray data;
    appendWord(data, quint16(value));
    return writeCellRecord(RecordInteger, row, column, data);
}

// After a failure m_open is already false, so close returns false and the first error stays; EOF
// is written before the commit, so only a finished file is committed.
bool XlsWriter::close()
{
    if (!m_open || !writeRecord(RecordEof, {}))
        return false;
    m_open = false;
    if (!m_file.commit())
        return fail(m_file.failure());
    return true;
}

QString XlsWriter::errorString() const { return m_error; }

QByteArray XlsWriter::encodeText(const QString &text)
{
    QByteArray bytes = m_gbk.encode(text);
    // When the whole text fits and the output holds no more '?' than the input, the encoder
    // replaced nothing, and the text is returned as encoded.
    if (bytes.size() <= MaxTextBytes && bytes.count('?') == text.count(QLatin1Char('?')))
        return bytes;
    // Character by character: one that GBK lacks ("✂", most emoji) becomes the GBK character "□" rather than the
    // encoder's "?"; a text too long for one record keeps whole characters only, so no double-byte one is split.
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is encoded as one character, so its two halves are never passed alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView view = QStringView(text).mid(i, length);
        QByteArray character = m_gbk.encode(view);
        if (character == "?" && view != QLatin1String("?"))
            character = m_gbk.encode(QStringLiteral("□"));
        // The first character that would pass MaxTextBytes ends the text; later characters are
        // dropped even if they are shorter.
        if (bytes.size() + character.size() > MaxTextBytes)
            break;
        bytes.append(character);
        i += length;
    }
    return bytes;
}

bool XlsWriter::writeFormatCount(quint16 count)
{
    QByteArray data;
    appendWord(data, count);
    return writeRecord(RecordFormatCount, data);
}

bool XlsWriter::writeCellRecord(quint16 id, int row, int column, const QByteArray &value)
{
    if (!m_open)
        return false;
    // Rows and columns go out as 16-bit words, so a value beyond MaxRow or MaxColumn is refused
    // rather than wrapped; the message counts from 1, so row index 65536 is reported as row 65537.
    if (row < 0 || row > MaxRow || column < 0 || column > MaxColumn)
        return fail(QStringLiteral("数据超出 Excel 文件的范围（最多 %1 行、%2 列），无法导出第 %3 行第 %4 列。")
                        .arg(MaxRow + 1)
                        .arg(MaxColumn + 1)
                        .arg(row + 1)
                        .arg(column + 1));
    QByteArray data;
    appendWord(data, quint16(row));
    appendWord(data, quint16(column));
    // Attribute bytes: not hidden or locked, font 0 with format 0 ("General"), no shading or borders.
    data.append(3, '\0');
    data.append(value);
    return writeRecord(id, data);
}

bool XlsWriter::writeRecord(quint16 id, const QByteArray &data)
{
    if (!m_open)
        return false;
    QByteArray record;
    appendWord(record, id);
    appendWord(record, quint16(data.size()));
    record.append(data);
    if (m_file.write(record) != record.size())
        return fail(m_file.failure());
    return true;
}

// Only the first message is kept, so the error shown is the failure that started it.
bool XlsWriter::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    if (m_file.isOpen()) {
        // Drops the unfinished copy; an existing file of that name stays untouched.
        m_file.cancelWriting();
        m_file.commit();
    }
    m_open = false;
    return false;
}
