#include "gridexport.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

#include "core/apperror.h"
#include "core/closeblocker.h"
#include "core/files/xlswriter.h"
#include "core/messageservice.h"
#include "core/text/textformat.h"
#include "core/widgets/datasetgridview.h"

namespace {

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

bool running = false;

void exportGrid(DatasetGridView *grid, int firstColumn)
{
    // The export lets events through; a second click on an export button meanwhile does nothing.
    if (running)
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
        running = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QPointer<DatasetGridView> frozen(grid);
        grid->setUpdatesEnabled(false);
        const CloseBlocker blocker(grid);
        const auto restore = qScopeGuard([&frozen] {
            if (frozen)
                frozen->setUpdatesEnabled(true);
            QApplication::restoreOverrideCursor();
            running = false;
        });

        XlsWriter writer;
        bool ok = writer.open(path) && writer.writeFormat(QStringLiteral("yyyy-mm-dd hh:mm:ss"));
        for (int i = 0; ok && i < columns.size(); ++i)
            ok = writer.writeText(0, columns[i].index, columns[i].title);
        for (int r = 0; ok && r < rowCount; ++r) {
            for (int i = 0; ok && i < columns.size(); ++i) {
                if (columns[i].field >= 0)
                    ok = writeCell(writer, r + 1, columns[i], values[r][i]);
                QApplication::processEvents();
            }
        }
        if (!ok || !writer.close())
            throw AppError(writer.errorString());
    }
    messages().showMessage(QStringLiteral("数据导出完毕！"));
    messages().openWithDesktop(QFileInfo(path).absolutePath());
}

} // namespace

void ExportGridToXls(DatasetGridView *grid) { exportGrid(grid, 1); }

void ExportGridToXlsAll(DatasetGridView *grid) { exportGrid(grid, 0); }
