#include "gridexport.h"

#include <QFileInfo>

#include "core/apperror.h"
#include "core/files/exportfile.h"
#include "core/files/xlswriter.h"
#include "core/messageservice.h"
#include "core/text/textformat.h"
#include "core/widgets/datasetgridview.h"
#include "core/widgets/workprogress.h"

namespace {

const QString Workbook = QStringLiteral("Excel文件");

// One exported grid column: its sheet column and title, and the field behind it (-1 for none).
struct ExportColumn
{
    int index;
    QString title;
    int field;
    FieldType type;
};

bool writeCell(XlsWriter &writer, int row, const ExportColumn &column, const QVariant &value)
{
    switch (column.type) {
    case FieldType::Text:
        return writer.writeText(row, column.index, value.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
        return writer.writeInteger(row, column.index, value.toLongLong());
    case FieldType::Float:
    case FieldType::Currency:
        return writer.writeNumber(row, column.index, value.toDouble());
    case FieldType::DateTime: {
        if (value.isNull())
            return writer.writeText(row, column.index, QString());
        const QDateTime date = TextFormat::toDateTime(value);
        // A value that does not read as a date leaves its cell empty.
        return !date.isValid() || writer.writeText(row, column.index, TextFormat::dateText(date));
    }
    case FieldType::Boolean:
        return writer.writeText(row, column.index,
                                value.isNull()   ? QString()
                                : value.toBool() ? QStringLiteral("True")
                                                 : QStringLiteral("False"));
    case FieldType::AutoInc:
        return writer.writeText(row, column.index, value.toString());
    }
    return true;
}

void exportGrid(DatasetGridView *grid, int firstColumn)
{
    // The export lets events through; another export meanwhile does not start.
    if (WorkProgress::isRunning())
        return;
    DatasetModel *model = grid ? grid->datasetModel() : nullptr;
    if (!model)
        return;
    Dataset *dataset = model->dataset();
    if (!dataset->hasRows())
        return;
    // Said before a file is chosen: a year's summary does not fit a sheet.
    if (const QString tooMany = XlsWriter::rowsBeyondSheet(dataset->recordCount()); !tooMany.isEmpty())
        throw AppError(tooMany);

    const QString path = messages().saveFileWithSuffix(QString(), QString(), QStringLiteral("Excel files (*.xls)"));
    if (path.isEmpty())
        return;
    if (!dataset->first())
        return;

    QList<ExportColumn> columns;
    for (int c = firstColumn; c < model->columnCount(); ++c) {
        const GridColumn &column = model->column(c);
        if (!column.visible)
            continue;
        const int field = column.field.isEmpty() ? -1 : dataset->fieldIndex(column.field);
        columns.append({c, column.title, field, field < 0 ? FieldType::Text : dataset->fields()[field].type});
    }
    // The rows as the grid shows them now: what the user does while the export runs cannot change the file.
    const int rowCount = dataset->recordCount();
    QList<QList<QVariant>> values(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        for (const ExportColumn &column : std::as_const(columns))
            values[r].append(column.field < 0 ? QVariant() : dataset->valueAt(r, column.field));
    }

    {
        WorkProgress progress(grid, QStringLiteral("正在导出Excel文件"), QStringLiteral("行"), rowCount);
        XlsWriter writer;
        bool ok = writer.open(path) && writer.writeFormat(QStringLiteral("yyyy-mm-dd hh:mm:ss"));
        for (int i = 0; ok && i < columns.size(); ++i)
            ok = writer.writeText(0, columns[i].index, columns[i].title);
        for (int r = 0; ok && r < rowCount; ++r) {
            if (!progress.step(r))
                return; // the writer goes unclosed, and its unfinished file with it
            for (int i = 0; ok && i < columns.size(); ++i) {
                if (columns[i].field >= 0)
                    ok = writeCell(writer, r + 1, columns[i], values[r][i]);
            }
        }
        if (!ok || !writer.close())
            throw AppError(ExportFile::failedText(Workbook, writer.errorString()));
    }
    messages().showMessage(QStringLiteral("数据导出完毕！\n") + ExportFile::savedText(Workbook, path));
    messages().openWithDesktop(QFileInfo(path).absolutePath());
}

} // namespace

void ExportGridToXls(DatasetGridView *grid) { exportGrid(grid, 1); }

void ExportGridToXlsAll(DatasetGridView *grid) { exportGrid(grid, 0); }
