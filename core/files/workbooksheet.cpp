/*
 * Stores a sheet's cell texts sparsely: each row is a list of cells sorted by column, and the rows
 * grow only as far as the last row that holds something. use() is the gate every stored cell
 * passes: it checks the Excel bounds and the cap on distinct columns before any storage grows, and
 * it keeps the row and column counts current.
 */
#include "core/files/workbooksheet.h"

#include <algorithm>

WorkbookSheet::WorkbookSheet(QString name) : m_name(std::move(name)) {}

// A column is counted once, the first time any row uses it, and the cap is checked before the bit
// is set. With 256 distinct columns used, a cell in a new column 300 returns TooManyColumns, while
// a cell in a column already used is still stored.
WorkbookSheet::Stored WorkbookSheet::use(int row, int column)
{
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns)
        return Stored::OutsideSheet;
    if (!m_usedColumns.test(size_t(column))) {
        if (m_usedColumnCount == MaxUsedColumns)
            return Stored::TooManyColumns;
        m_usedColumns.set(size_t(column));
        ++m_usedColumnCount;
    }
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    m_columnCount = std::max(m_columnCount, column + 1);
    return Stored::Yes;
}

WorkbookSheet::Stored WorkbookSheet::setCell(int row, int column, const QString &text)
{
    // An empty text is only checked against the bounds: it stores nothing, grows no rows and
    // counts no column.
    if (text.isEmpty())
        return row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns ? Stored::OutsideSheet : Stored::Yes;
    const Stored stored = use(row, column);
    if (stored != Stored::Yes)
        return stored;
    Row &cells = m_rows[row];
    // Readers give the cells of a row from left to right, so the new one almost always goes at the end.
    if (cells.isEmpty() || cells.last().column < column) {
        cells.append({column, text});
        return Stored::Yes;
    }
    const auto at =
        std::lower_bound(cells.begin(), cells.end(), column, [](const Cell &cell, int c) { return cell.column < c; });
    if (at != cells.end() && at->column == column)
        at->text = text;
    else
        cells.insert(at, {column, text});
    return Stored::Yes;
}

WorkbookSheet::Stored WorkbookSheet::setUnreadable(int row, int column)
{
    const Stored stored = use(row, column);
    if (stored == Stored::Yes)
        m_unreadable.insert(key(row, column));
    return stored;
}

QString WorkbookSheet::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return QString();
    const Row &cells = m_rows.at(row);
    const auto at =
        std::lower_bound(cells.begin(), cells.end(), column, [](const Cell &cell, int c) { return cell.column < c; });
    return at != cells.end() && at->column == column ? at->text : QString();
}

// Cells of blanks only count as blank, and a row past the last stored one is blank.
bool WorkbookSheet::rowIsBlank(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return true;
    return std::all_of(m_rows.at(row).begin(), m_rows.at(row).end(),
                       [](const Cell &cell) { return cell.text.trimmed().isEmpty(); });
}
