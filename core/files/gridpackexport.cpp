/*
 * Exports what a grid pack shows to a file in one of five formats. tableOf first copies the
 * visible columns' titles and every row into a Table, keeping each cell's display text and, for
 * numeric fields, its number. write then hands the table to a serialiser per format: XlsWriter for
 * xls, or a whole text built in memory and saved through ExportFile for txt, csv, htm and rtf.
 * ExportGridEh runs the steps in order: file and filter, overwrite question, table under a
 * cancellable progress, write, then the success message.
 */
#include "gridpackexport.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "core/apperror.h"
#include "core/files/exportfile.h"
#include "core/files/xlswriter.h"
#include "core/messageservice.h"
#include "core/widgets/gridpackview.h"
#include "core/widgets/workprogress.h"

namespace {

// Filter names offered in the save dialog, in order; ExportGridEh matches the chosen name against
// them and falls back to the first, xls, when none matches.
const QList<QPair<QString, GridPackExport::Format>> &filters()
{
    static const QList<QPair<QString, GridPackExport::Format>> list = {
        {QStringLiteral("Excel 文档 (*.xls)"), GridPackExport::Format::Xls},
        {QStringLiteral("Text files (*.txt)"), GridPackExport::Format::Txt},
        {QStringLiteral("Comma separated values (*.csv)"), GridPackExport::Format::Csv},
        {QStringLiteral("HTML file (*.htm)"), GridPackExport::Format::Htm},
        {QStringLiteral("Word 文档 (*.rtf)"), GridPackExport::Format::Rtf},
    };
    return list;
}

const QString Exported = QStringLiteral("文件");

// A short write counts as a failure, as do a failed open and a failed commit; each one throws with
// the file's failure text.
void saveText(const QString &path, const QString &text, bool byteOrderMark)
{
    ExportFile file(path);
    QByteArray bytes = text.toUtf8();
    // Only the txt and csv exports ask for the byte order mark.
    if (byteOrderMark)
        bytes.prepend("\xEF\xBB\xBF");
    if (!file.open() || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(ExportFile::failedText(Exported, file.failure()));
}

// The title line comes first, then one line per row, each ended by CRLF; escape is applied to
// every title and cell, so txt and csv differ only in separator and escape.
QString joined(const GridPackExport::Table &table, const QString &separator, QString (*escape)(const QString &))
{
    QString out;
    QStringList cells;
    for (const QString &title : table.titles)
        cells << escape(title);
    out += cells.join(separator) + QStringLiteral("\r\n");
    for (const auto &row : table.rows) {
        cells.clear();
        for (const auto &cell : row)
            cells << escape(cell.text);
        out += cells.join(separator) + QStringLiteral("\r\n");
    }
    return out;
}

// The row limit is checked before the file is opened. Titles take row 0, so data row r lands on
// sheet row r+1; cells with a number go as numbers, and empty texts are left out.
void writeXls(const GridPackExport::Table &table, const QString &path)
{
    if (const QString tooMany = XlsWriter::rowsBeyondSheet(table.rows.size()); !tooMany.isEmpty())
        throw AppError(tooMany);
    XlsWriter writer;
    writer.open(path);
    for (int c = 0; c < table.titles.size(); ++c)
        writer.writeText(0, c, table.titles[c]);
    for (int r = 0; r < table.rows.size(); ++r) {
        for (int c = 0; c < table.rows[r].size(); ++c) {
            const GridPackExport::Cell &cell = table.rows[r][c];
            if (cell.number)
                writer.writeNumber(r + 1, c, *cell.number);
            else if (!cell.text.isEmpty())
                writer.writeText(r + 1, c, cell.text);
        }
    }
    if (!writer.close())
        throw AppError(ExportFile::failedText(Exported, writer.errorString()));
}

QString html(const GridPackExport::Table &table)
{
    QString out = QStringLiteral("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                 "charset=utf-8\">\r\n</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\">\r\n");
    out += QStringLiteral("<tr>");
    for (const QString &title : table.titles)
        out += QStringLiteral("<th>%1</th>").arg(GridPackExport::htmlText(title));
    out += QStringLiteral("</tr>\r\n");
    for (const auto &row : table.rows) {
        out += QStringLiteral("<tr>");
        for (const auto &cell : row) {
            // Numeric cells are right-aligned, but their content is still the grid's display text.
            out += cell.number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>");
            out += GridPackExport::htmlText(cell.text) + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\r\n");
    }
    out += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return out;
}

QString rtf(const GridPackExport::Table &table)
{
    // Every row of an RTF table repeats its cell layout; columns get an even width.
    QString layout = QStringLiteral("\\trowd\\trgaph60");
    // Right cell borders in twips, 1800 per column: three columns give 1800, 3600 and 5400.
    for (int c = 1; c <= table.titles.size(); ++c)
        layout +=
            QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1").arg(c * 1800);
    // Captures layout by reference, so every row, titles included, repeats the same cell
    // definitions; titles are set bold between \b and \b0.
    const auto row = [&layout](const QStringList &cells, bool bold) {
        QString out = layout + QStringLiteral("\r\n");
        for (const QString &cell : cells)
            out += QStringLiteral("\\pard\\intbl%1 %2%3\\cell\r\n")
                       .arg(bold ? QStringLiteral("\\b") : QString(), GridPackExport::rtfText(cell),
                            bold ? QStringLiteral("\\b0") : QString());
        return out + QStringLiteral("\\row\r\n");
    };
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}"
                                 "\\f0\\fs20\r\n");
    out += row(table.titles, true);
    for (const auto &cells : table.rows) {
        QStringList texts;
        for (const auto &cell : cells)
            texts << cell.text;
        out += row(texts, false);
    }
    return out + QStringLiteral("\\pard\\par\r\n}\r\n");
}

} // namespace

// A grid without a model gives an empty table, not nullopt; nullopt only means step answered
// false.
std::optional<GridPackExport::Table> GridPackExport::tableOf(const GridPackView *grid,
                                                             const std::function<bool(int)> &step)
{
    Table table;
    const DatasetModel *model = grid->datasetModel();
    if (!model)
        return table;
    QList<int> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!grid->isColumnHidden(c)) {
            columns << c;
            table.titles << model->column(c).title;
        }
    }
    const Dataset *d = model->dataset();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (step && !step(r))
            return std::nullopt;
        QList<Cell> row;
        for (int c : std::as_const(columns)) {
            Cell cell;
            const FieldDef *def = model->fieldOf(c);
            const QVariant value = def ? d->valueAt(r, d->fieldIndex(def->name)) : QVariant();
            // Booleans are written as True or False whatever the grid shows, and a null value
            // reads as False.
            if (def && def->type == FieldType::Boolean) {
                cell.text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            } else {
                cell.text = model->displayText(r, c);
                // Every field type but Text and DateTime (Boolean is handled above) carries its
                // value as a number unless it is null; a column without a field stays text only.
                const bool numeric = def && def->type != FieldType::Text && def->type != FieldType::DateTime;
                if (numeric && !value.isNull())
                    cell.number = value.toDouble();
            }
            row << cell;
        }
        table.rows << row;
    }
    return table;
}

QString GridPackExport::txtCell(const QString &text)
{
    // Tab-separated lines cannot hold tabs or line breaks inside a cell.
    QString out = text;
    // CRLF is replaced first so it becomes one space, not two: "a\r\nb" gives "a b", as does
    // "a\tb".
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : out) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return out;
}

QString GridPackExport::csvCell(const QString &text)
{
    // Left bare unless it holds a comma, a quote, CR or LF or has white space at either end;
    // quotes inside are doubled, so say "hi" becomes "say ""hi""".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')) && text.trimmed() == text)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString GridPackExport::htmlText(const QString &text)
{
    // toHtmlEscaped leaves the apostrophe, so it is replaced here; CRLF is replaced before LF so
    // each line break gives one <br>.
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1String("'"), QLatin1String("&#39;"));
    out.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    out.replace(QLatin1String("\n"), QLatin1String("<br>"));
    return out;
}

// Works per UTF-16 unit: backslash and braces are escaped, tab becomes \tab, CRLF, LF and a lone
// CR each give one \line, other control characters are dropped, and ASCII passes as it is.
QString GridPackExport::rtfText(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\tab ");
        else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            continue;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            out += QStringLiteral("\\line ");
        else if (c.unicode() < 0x20)
            continue;
        else if (c.unicode() < 0x80)
            out += c;
        else // \uN takes a signed 16-bit number, followed by one fallback character
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

// Xls goes through XlsWriter; the four text formats are built whole in memory and saved in one
// write.
void GridPackExport::write(const Table &table, const QString &path, Format format)
{
    switch (format) {
    case Format::Xls:
        writeXls(table, path);
        break;
    case Format::Txt:
        saveText(path, joined(table, QStringLiteral("\t"), &GridPackExport::txtCell), true);
        break;
    case Format::Csv:
        saveText(path, joined(table, QStringLiteral(","), &GridPackExport::csvCell), true);
        break;
    case Format::Htm:
        saveText(path, html(table), false);
        break;
    case Format::Rtf:
        saveText(path, rtf(table), false);
        break;
    }
}

void GridPackExport::ExportGridEh(GridPackView *grid)
{
    if (WorkProgress::isRunning())
        return;
    Dataset *d = grid->dataset();
    if (!d || !d->hasRows()) {
        messages().messageBox(QStringLiteral("没有可导出的数据"), QStringLiteral("提示"),
                              MessageService::Icon::Information);
        return;
    }
    QStringList names;
    for (const auto &filter : filters())
        names << filter.first;
    const QString offered = names.join(QStringLiteral(";;"));
    QString chosen;
    QString path = messages().chooseSaveFile(QStringLiteral("导出"), QString(), offered, &chosen);
    // An empty or blank path means the dialog was cancelled.
    if (path.trimmed().isEmpty())
        return;
    path = MessageService::withExtensionOf(path, offered, &chosen);
    auto type = filters().first();
    for (const auto &filter : filters()) {
        if (filter.first == chosen)
            type = filter;
    }
    // A folder in the file's place is not replaced: the export says so.
    if (QFileInfo(path).isFile() &&
        !messages().ask(QStringLiteral("%1\n文件名已存在，是否覆盖   ").arg(QDir::toNativeSeparators(path)),
                        QStringLiteral("提示")))
        return;
    {
        WorkProgress progress(grid, QStringLiteral("正在导出文件"), QStringLiteral("行"), d->recordCount());
        const std::optional<Table> table = tableOf(grid, progress.stepper());
        if (!table)
            return; // cancelled before anything was written
        // A failed write throws AppError out of here, so the success message and the folder are
        // skipped.
        write(*table, path, type.second);
    }
    messages().messageBox(QStringLiteral("导出成功！\n") + ExportFile::savedText(Exported, path),
                          QStringLiteral("提示"), MessageService::Icon::Information);
    // Opens the folder that holds the file, not the file itself.
    messages().openWithDesktop(QFileInfo(path).absolutePath());
}
