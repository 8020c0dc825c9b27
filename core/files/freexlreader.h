#pragma once

#include <QList>
#include <QString>

#include "core/files/workbooksheet.h"

// Reads an Excel 97-2003 workbook (BIFF5 or BIFF8 in its compound file) through FreeXL.
class FreeXlReader
{
public:
    // Every sheet in workbook order; throws WorkbookError when the file cannot be read.
    static QList<WorkbookSheet> readSheets(const QString &path);
};
