#include "core/files/workbook.h"

#include <QFile>
#include <QFileInfo>

#include "core/files/biff8reader.h"
#include "core/files/biffreader.h"
#include "core/files/freexlreader.h"
#include "core/files/workbookerror.h"
#include "core/files/xlsxreader.h"

Workbook::Workbook(QList<WorkbookSheet> sheets) : m_sheets(std::move(sheets)) {}

Workbook Workbook::open(const QString &path)
{
    // Opening a named pipe or a device would wait for a writer or read without end.
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        throw WorkbookError::notWorkbook(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError::cannotOpen(path, file.errorString());
    if (file.size() > MaxFileBytes)
        throw WorkbookError::tooLarge(path, MaxFileBytes);
    const QByteArray head = file.read(8);

    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        // Read here in one pass; FreeXL (in a child process) gets what this reader does not make sense of.
        file.seek(0);
        std::optional<QList<WorkbookSheet>> sheets = Biff8Reader::read(path, file.readAll());
        file.close();
        return Workbook(sheets ? std::move(*sheets) : FreeXlReader::readSheets(path));
    }
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return Workbook(XlsxReader::readSheets(path));
    // A bare BIFF2 stream starts with its BOF record: type 0x0009, length 4.
    if (head.startsWith(QByteArray("\x09\x00\x04\x00", 4))) {
        const BiffReader reader(path);
        if (!reader.ok())
            throw WorkbookError::damaged(path, QStringLiteral("记录不完整"));
        return Workbook({reader.sheet()});
    }
    throw WorkbookError::notWorkbook(path);
}

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const WorkbookSheet &sheet : m_sheets)
        names.append(sheet.name());
    return names;
}

QString Workbook::cellText(int sheet, int row, int column) const
{
    return sheet >= 0 && sheet < m_sheets.size() ? m_sheets.at(sheet).cell(row, column) : QString();
}

bool Workbook::cellUnreadable(int sheet, int row, int column) const
{
    return sheet >= 0 && sheet < m_sheets.size() && m_sheets.at(sheet).unreadable(row, column);
}

bool Workbook::rowIsBlank(int sheet, int row) const
{
    return sheet < 0 || sheet >= m_sheets.size() || m_sheets.at(sheet).rowIsBlank(row);
}

int Workbook::rowCount(int sheet) const
{
    return sheet >= 0 && sheet < m_sheets.size() ? m_sheets.at(sheet).rowCount() : 0;
}

int Workbook::columnCount(int sheet) const
{
    return sheet >= 0 && sheet < m_sheets.size() ? m_sheets.at(sheet).columnCount() : 0;
}
