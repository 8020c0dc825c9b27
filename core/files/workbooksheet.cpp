#include "core/files/workbooksheet.h"

WorkbookSheet::WorkbookSheet(QString name) : m_name(std::move(name)) {}

bool WorkbookSheet::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns)
        return false;
    if (text.isEmpty())
        return true;
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    QStringList &cells = m_rows[row];
    if (column >= cells.size())
        cells.resize(column + 1);
    cells[column] = text;
    m_columnCount = std::max(m_columnCount, column + 1);
    return true;
}

QString WorkbookSheet::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return QString();
    return m_rows.at(row).value(column);
}
