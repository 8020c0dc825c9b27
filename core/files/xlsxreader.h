#pragma once

#include <QList>
#include <QString>

#include "core/files/workbooksheet.h"

// Reads an .xlsx workbook: the zip with its XML parts (workbook, relationships, shared strings, styles, sheets).
class XlsxReader
{
public:
    // The most the parts read may unpack to together: far above any workshop's workbook, and a bigger one is
    // damaged or built to exhaust memory.
    static constexpr qint64 MaxUnpackedBytes = 64 * 1024 * 1024;

    // Every sheet in workbook order; throws WorkbookError when the file cannot be read.
    static QList<WorkbookSheet> readSheets(const QString &path);
};
