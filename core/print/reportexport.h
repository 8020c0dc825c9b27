#pragma once

#include <QString>
#include <QStringList>

#include "core/print/reportlayout.h"

// Exports of a laid-out report besides print and PDF.
namespace ReportExport {

// Both return false with a message in `error`, or with `error` empty when `step` stopped them; either way they
// leave no file behind and the files that were there as they were.

// The files writeImages writes for `path` (a name with its picture's extension): one image per page, "name_1.png",
// "name_2.png" ... when there are several.
QStringList imageFiles(const ReportLayout &layout, const QString &path);
// One image per page at the screen's scale, in the format of the files' extension. The pages are put in place
// together once all are written; files of an earlier export beyond this one's pages are left as they are.
bool writeImages(const ReportLayout &layout, const QString &path, QString *error,
                 const ReportLayout::PageStep &step = {});

// The pages' texts in the cells of one .xls sheet, page below page: a row per line of text on the page and a
// column per text position, so that the columns of a listing stay columns. Numbers go in as numbers.
bool writeXls(const ReportLayout &layout, const QString &path, QString *error, const ReportLayout::PageStep &step = {});

} // namespace ReportExport
