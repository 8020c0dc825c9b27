#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <bitset>

// One sheet of a workbook held in memory: the texts of its cells by zero-based row and column. Rows keep only the
// cells they hold, so a stray cell far to the right costs no more than one at the left.
class WorkbookSheet
{
public:
    // The largest sheet Excel makes; a cell beyond it means the file is damaged.
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    // More different columns than a workshop sheet ever fills; a sheet that uses more is refused before it grows.
    static constexpr int MaxUsedColumns = 256;

    enum class Stored
    {
        Yes,
        OutsideSheet,   // beyond the largest sheet
        TooManyColumns, // a column more than MaxUsedColumns
    };

    explicit WorkbookSheet(QString name = QString());

    const QString &name() const { return m_name; }
    // Sets a cell; an empty text leaves the cell empty.
    Stored setCell(int row, int column, const QString &text);
    // Marks a cell whose value the file does not hold (a formula saved without its result).
    Stored setUnreadable(int row, int column);
    QString cell(int row, int column) const;
    bool unreadable(int row, int column) const { return m_unreadable.contains(key(row, column)); }
    // True when no cell of the row holds more than blanks.
    bool rowIsBlank(int row) const;
    // Up to the last row and column that hold text.
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columnCount; }

private:
    struct Cell
    {
        int column;
        QString text;
    };
    using Row = QList<Cell>;

    static quint64 key(int row, int column) { return quint64(row) << 16 | quint64(column); }
    Stored use(int row, int column);

    QString m_name;
    QList<Row> m_rows; // each row's cells by ascending column
    std::bitset<MaxColumns> m_usedColumns;
    int m_usedColumnCount = 0;
    int m_columnCount = 0;
    QSet<quint64> m_unreadable;
};
