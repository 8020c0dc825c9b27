#pragma once

#include <QString>

// Writes the sample workbooks of the import dialogs into `folder` (made when missing): a title row, then a few
// example rows in the column order each import reads. False, with the reason on stderr, when a file fails.
bool WriteSampleWorkbooks(const QString &folder);
