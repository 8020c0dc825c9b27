#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One sheet of a workbook held in memory: the texts of its cells by zero-based row and column.
class WorkbookSheet
{
public:
    // The largest sheet Excel makes; a cell beyond it means the file is damaged.
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;

    explicit WorkbookSheet(QString name = QString());

    const QString &name() const { return m_name; }
    // Sets a cell; an empty text leaves the cell empty. Returns false for a cell outside the largest sheet.
    bool setCell(int row, int column, const QString &text);
    QString cell(int row, int column) const;
    // Up to the last row and column that hold text.
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columnCount; }

private:
    QString m_name;
    QList<QStringList> m_rows;
    int m_columnCount = 0;
};
