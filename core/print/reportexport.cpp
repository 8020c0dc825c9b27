#include "reportexport.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QMap>

#include "core/files/xlswriter.h"
#include "core/print/reportlayout.h"

namespace ReportExport {

namespace {
constexpr double ScreenDpi = 96;
}

bool writeImages(const ReportLayout &layout, const QString &path, QString *error)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    const QByteArray format = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "JPEG" : "PNG";
    for (int page = 0; page < layout.pageCount(); ++page) {
        const QString file = layout.pageCount() == 1 ? path
                                                     : info.path() + '/' + info.completeBaseName() + '_' +
                                                           QString::number(page + 1) + '.' + info.suffix();
        QImageWriter writer(file, format);
        if (!writer.write(layout.pageImage(page, ScreenDpi))) {
            *error = QStringLiteral("无法写入图片文件：%1").arg(file);
            return false;
        }
    }
    return true;
}

bool writeXls(const ReportLayout &layout, const QString &path, QString *error)
{
    XlsWriter writer;
    writer.open(path);
    int top = 0;
    for (int page = 0; page < layout.pageCount() && writer.errorString().isEmpty(); ++page) {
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
