/*
 * Reads an old-format (BIFF) worksheet file into a flat list of records, then turns its LABEL,
 * NUMBER and INTEGER records into cells and one WorkbookSheet. The constructor splits the whole
 * file once into records, each a 2-byte type, a 2-byte length and that many bytes. cells() decodes
 * text by the last CODEPAGE record, and sheet() shows each number through the FORMAT record its
 * cell names.
 */
#include "core/files/biffreader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include "core/files/excelnumberformat.h"

namespace {

constexpr quint16 RecordInteger = 0x0002;
constexpr quint16 RecordNumber = 0x0003;
constexpr quint16 RecordLabel = 0x0004;
constexpr quint16 RecordEof = 0x000A;
constexpr quint16 RecordFormat = 0x001E;
constexpr quint16 RecordCodePage = 0x0042;

// Little-endian read of two bytes at `at`; callers first make sure both bytes exist.
quint16 word(const QByteArray &data, qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); }

// The decoder of a CODEPAGE record's Windows code page; the program's own files are GBK.
QStringDecoder decoderFor(quint16 codePage)
{
    switch (codePage) {
    case 1252:
    case 0x8001: // Windows ANSI in BIFF2
        return QStringDecoder("windows-1252");
    case 950:
        return QStringDecoder("Big5");
    default:
        return QStringDecoder("GBK");
    }
}

} // namespace

BiffReader::BiffReader(const QString &path) : m_name(QFileInfo(path).completeBaseName())
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    qsizetype at = 0;
    while (at + 4 <= content.size()) {
        const quint16 length = word(content, at + 2);
        // A length running past the file's end stops the split with m_ok false, keeping the
        // records before it: at 10 with length 20 in a 30-byte file needs 34 bytes.
        if (at + 4 + length > content.size())
            return;
        m_records.append({word(content, at), content.mid(at + 4, length)});
        at += 4 + length;
    }
    // A whole sheet ends on its EOF record; a file cut at a record boundary is damaged too.
    m_ok = at == content.size() && !m_records.isEmpty() && m_records.last().type == RecordEof;
}

bool BiffReader::ok() const { return m_ok; }

const QList<BiffReader::Record> &BiffReader::records() const { return m_records; }

QList<BiffReader::Cell> BiffReader::cells() const
{
    // Code page 936 stands when no CODEPAGE record is found; decoderFor falls to GBK for it.
    quint16 codePage = 936;
    for (const Record &record : m_records) {
        if (record.type == RecordCodePage && record.data.size() >= 2)
            codePage = word(record.data, 0);
    }
    QStringDecoder decoder = decoderFor(codePage);
    QList<Cell> result;
    for (const Record &record : m_records) {
        const QByteArray &data = record.data;
        // LABEL needs its length byte, NUMBER its 8 value bytes, INTEGER its 2.
        const qsizetype minimum = record.type == RecordLabel ? 8 : record.type == RecordNumber ? 15 : 9;
        // Only types 2, 3 and 4 make cells; EOF, FORMAT, CODEPAGE and unknown records are skipped,
        // as are records shorter than their value needs.
        if (record.type < RecordInteger || record.type > RecordLabel || data.size() < minimum)
            continue;
        Cell cell;
        cell.row = word(data, 0);
        cell.column = word(data, 2);
        cell.attributes = data.mid(4, 3);
        if (record.type == RecordLabel) {
            cell.kind = CellKind::Label;
            // mid() clips a length byte larger than the bytes left, so a short label gives fewer
            // bytes rather than reading past the record.
            cell.bytes = data.mid(8, quint8(data.at(7)));
            cell.text = decoder.decode(cell.bytes);
        } else if (record.type == RecordNumber) {
            cell.kind = CellKind::Number;
            cell.number = qFromLittleEndian<double>(data.constData() + 7);
        } else {
            cell.kind = CellKind::Integer;
            cell.number = word(data, 7);
        }
        result.append(cell);
    }
    return result;
}

std::optional<BiffReader::Cell> BiffReader::cell(int row, int column) const
{
    // Each call rebuilds and decodes every cell, so looking up many cells this way repeats the
    // whole work.
    for (const Cell &cell : cells()) {
        if (cell.row == row && cell.column == column)
            return cell;
    }
    return std::nullopt;
}

WorkbookSheet BiffReader::sheet() const
{
    // FORMAT records are numbered in the order they come; a cell's second attribute byte names one.
    QList<ExcelNumberFormat::Kind> formats;
    for (const Record &record : m_records) {
        if (record.type == RecordFormat && !record.data.isEmpty())
            formats.append(
                ExcelNumberFormat::codeKind(QString::fromLatin1(record.data.mid(1, quint8(record.data.at(0))))));
    }
    WorkbookSheet sheet(m_name);
    for (const Cell &cell : cells()) {
        if (cell.kind == CellKind::Label) {
            sheet.setCell(cell.row, cell.column, cell.text);
            continue;
        }
        // The low six bits index the FORMAT list: a byte of 0x45 names format 5, and an index past
        // the list shows the value as a plain number.
        const int format = quint8(cell.attributes.at(1)) & 0x3F;
        sheet.setCell(
            cell.row, cell.column,
            ExcelNumberFormat::valueText(cell.number, formats.value(format, ExcelNumberFormat::Kind::Number), false));
    }
    return sheet;
}
