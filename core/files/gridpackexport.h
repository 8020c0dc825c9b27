#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractItemView;
class GridPackView;

// The grid pack's export of a whole grid (visible columns, titles and every row) to xls, txt, csv, htm or rtf.
class GridPackExport
{
public:
    enum class Format
    {
        Xls,
        Txt,
        Csv,
        Htm,
        Rtf
    };

    struct Cell
    {
        QString text;
        std::optional<double> number; // numeric fields go to xls as numbers
    };
    struct Table
    {
        QStringList titles;
        QList<QList<Cell>> rows;
    };

    // The grid's visible columns and all its rows, as shown; told each row before it is read (answering false
    // stops it: nothing then).
    static std::optional<Table> tableOf(const GridPackView *grid, const std::function<bool(int row)> &step = {});
    // Writes the table; throws AppError when the file cannot be written.
    static void write(const Table &table, const QString &path, Format format);

    // Asks for a file and a format, then exports the grid (the processes-per-model screen's "导出Excel"); a long
    // export shows its progress and can be cancelled.
    static void ExportGridEh(GridPackView *grid);

    // Cell text escaped for each format (exposed for tests).
    static QString txtCell(const QString &text);
    static QString csvCell(const QString &text);
    static QString htmlText(const QString &text);
    static QString rtfText(const QString &text);
};
