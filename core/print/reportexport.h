#pragma once

#include <QString>

class ReportLayout;

// Exports of a laid-out report besides print and PDF.
namespace ReportExport {

// One image per page at the screen's scale; a report of several pages writes "name_1.png", "name_2.png" ...
// The format follows the file's extension (png, jpg). Returns false with a message in `error`.
bool writeImages(const ReportLayout &layout, const QString &path, QString *error);

// The pages' texts in the cells of one .xls sheet, page below page: a row per line of text on the page and a
// column per text position, so that the columns of a listing stay columns. Numbers go in as numbers.
bool writeXls(const ReportLayout &layout, const QString &path, QString *error);

} // namespace ReportExport
