/*
 * Writes a laid-out report out as page images or as one .xls sheet. writeImages takes its file
 * names from imageFiles, renders each page with the layout's pageImage and hands the files to
 * ExportFiles, which puts them in place only on commit. writeXls turns each page's placed texts
 * into cells. Both ask `step` before each page, and a false answer ends the export with `error`
 * cleared.
 */
#include "reportexport.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QMap>

#include "core/files/exportfile.h"
#include "core/files/xlswriter.h"

namespace ReportExport {

namespace {
// Pages render at this many dots per inch, so a 210 mm wide page comes out 794 pixels wide.
constexpr double ScreenDpi = 96;
}

QStringList imageFiles(const ReportLayout &layout, const QString &path)
{
    if (layout.pageCount() <= 1)
        return {path};
    const QString suffix = QFileInfo(path).suffix();
    const QString extension = suffix.isEmpty() ? QString() : '.' + suffix;
    // The extension is taken off and put back after the page number: "out.png" with three pages
    // gives "out_1.png" to "out_3.png", and a name without a suffix gets none.
    const QString base = path.chopped(extension.size());
    QStringList files;
    for (int page = 1; page <= layout.pageCount(); ++page)
        files << base + '_' + QString::number(page) + extension;
    return files;
}

bool writeImages(const ReportLayout &layout, const QString &path, QString *error, const ReportLayout::PageStep &step)
{
    const QStringList files = imageFiles(layout, path);
    const QString suffix = QFileInfo(files.first()).suffix().toLower();
    // Any extension other than png, in any case, gives JPEG.
    const QByteArray format = suffix == QLatin1String("png") ? "PNG" : "JPEG";
    ExportFiles out(files);
    for (int page = 0; page < layout.pageCount(); ++page) {
        if (step && !step(page)) {
            error->clear();
            return false;
        }
        const bool written = out.write(page, [&](QIODevice &file) {
            QImageWriter writer(&file, format);
            return writer.write(layout.pageImage(page, ScreenDpi));
        });
        if (!written) {
            *error = out.failure();
            return false;
        }
    }
    if (!out.commit()) {
        *error = out.failure();
        return false;
    }
    return true;
}

bool writeXls(const ReportLayout &layout, const QString &path, QString *error, const ReportLayout::PageStep &step)
{
    XlsWriter writer;
    writer.open(path);
    int top = 0;
    // Pages stop once the writer has an error; close() then decides the result.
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
        // The maps are ordered by key, so numbering them in turn gives rows top-down and columns
        // left to right: tops of 10.2, 10.4 and 25.0 round to 10 and 25, which become rows 0 and
        // 1.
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
