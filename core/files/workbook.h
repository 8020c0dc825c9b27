#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/files/workbooksheet.h"

// A workbook a clerk brings, read whole into memory: an Excel 97-2003 .xls (also an attendance machine's), an
// .xlsx, or a .xls this program exported. The format is told by the file's content, not by its name.
class Workbook
{
public:
    // The largest file read: workbooks of a workshop are far smaller, and a bigger one would only exhaust memory.
    static constexpr qint64 MaxFileBytes = 100 * 1024 * 1024;

    // Reads every sheet; throws WorkbookError with a message for the clerk when the file cannot be read.
    static Workbook open(const QString &path);

    int sheetCount() const { return int(m_sheets.size()); }
    QStringList sheetNames() const;
    // The cell as text as Excel shows it (integers without ".0", dates "yyyy-MM-dd", text as stored); zero-based
    // sheet, row and column; the empty text for an empty cell or one outside the sheet.
    QString cellText(int sheet, int row, int column) const;
    // A cell whose value the file does not hold: a formula saved without its result.
    bool cellUnreadable(int sheet, int row, int column) const;
    // True when no cell of the row holds more than blanks.
    bool rowIsBlank(int sheet, int row) const;
    // The used range: rows and columns from the first up to the last that hold a cell.
    int rowCount(int sheet) const;
    int columnCount(int sheet) const;

private:
    explicit Workbook(QList<WorkbookSheet> sheets);

    QList<WorkbookSheet> m_sheets;
};
