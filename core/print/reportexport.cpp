#include "reportexport.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMap>

#include "core/files/exportfile.h"
#include "core/files/xlswriter.h"

namespace ReportExport {

namespace {
constexpr double ScreenDpi = 96;
}

QStringList imageFiles(const ReportLayout &layout, const QString &path)
{
    if (layout.pageCount() <= 1)
        return {path};
    const QFileInfo info(path);
    QStringList files;
    for (int page = 1; page <= layout.pageCount(); ++page)
        files << info.path() + '/' + info.completeBaseName() + '_' + QString::number(page) + '.' + info.suffix();
    return files;
}

bool writeImages(const ReportLayout &layout, const QString &path, QString *error, const ReportLayout::PageStep &step)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QByteArray format = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "JPEG" : "PNG";
    const QStringList files = imageFiles(layout, path);
    // The pictures of one export go together: those written go again when a later one cannot be.
    auto failed = [&](int written, const QString &cause) {
        for (int page = 0; page < written; ++page)
            QFile::remove(files[page]);
        *error = cause;
        return false;
    };
    for (int page = 0; page < layout.pageCount(); ++page) {
        if (step && !step(page))
            return failed(page, QString());
        ExportFile file(files[page]);
        if (!file.open())
            return failed(page, file.failure());
        QImageWriter writer(&file, format);
        if (!writer.write(layout.pageImage(page, ScreenDpi)) || !file.commit())
            return failed(page, file.failure());
    }
    return true;
}

bool writeXls(const ReportLayout &layout, const QString &path, QString *error, const ReportLayout::PageStep &step)
{
    XlsWriter writer;
    writer.open(path);
    int top = 0;
    for (int page = 0; page < layout.pageCount() && writer.errorString().isEmpty(); ++page) {
        if (step && !step(page)) {
            error->clear();
            return false; // the writer goes unclosed: its unfinished file with it
        }
        const QList<ReportLayout::PlacedText> texts = layout.pageTexts(page);
        // Lines and columns by position, to the millimetre.
        QMap<int, int> rows, columns;
        for (const auto &t : texts) {
            rows.insert(qRound(t.rect.top()), 0);
            columns.insert(qRound(t.rect.left()), 0);
        }
        int n = 0;
        for (auto it = rows.begin(); it != rows.end(); ++it)
            it.value() = n++;
        n = 0;
        for (auto it = columns.begin(); it != columns.end(); ++it)
            it.value() = n++;
        for (const auto &t : texts) {
            const int row = top + rows.value(qRound(t.rect.top()));
            const int column = columns.value(qRound(t.rect.left()));
            // A text beyond the sheet fails the export with its place; the file is not written.
            if (t.isNumber)
                writer.writeNumber(row, column, t.value);
            else
                writer.writeText(row, column, t.text);
        }
        top += int(rows.size()) + 1; // a blank row between pages
    }
    if (!writer.close()) {
        *error = writer.errorString();
        return false;
    }
    return true;
}

} // namespace ReportExport
