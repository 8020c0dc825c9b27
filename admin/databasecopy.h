#pragma once

#include <QString>
#include <functional>

#include "core/apperror.h"

// Copies of the program's database file: a backup taken from the open connection while the program runs, and
// the replacement of the database file by such a copy. Each throws AppError with the clerk's message.
namespace DatabaseCopy {

// How far a copy has got: `done` of `total` units (pages or bytes).
using Progress = std::function<void(qint64 done, qint64 total)>;

// A file refused for a restore: not this program's database, or damaged. Nothing was changed.
class Refused : public AppError
{
public:
    using AppError::AppError;
};

// The name of a backup copy inside its folder.
QString backupFileName();

// Writes a consistent copy of the open database (SQLite's online backup) to `target`. The copy goes to a
// temporary file beside it that is renamed over `target` only when complete, so a failure leaves an older copy
// as it was.
void backup(const QString &target, const Progress &progress = {});

// Puts the copy `source` in place of the database file `live`, which no connection may hold open. The copy is
// checked first: a file that is not SQLite, fails its quick check, or lacks a table that `live` has is refused
// and nothing changes. The current file is kept as keptCopyOf(live); the new one replaces it by one rename, so
// the file at `live` is always either the old database or the new one, whole.
void replaceDatabaseFile(const QString &source, const QString &live, const Progress &progress = {});

// Where replaceDatabaseFile keeps the database it replaced.
QString keptCopyOf(const QString &live);

// Puts the kept copy back in place of `live` (after a replaced database failed to open).
void putKeptCopyBack(const QString &live);

} // namespace DatabaseCopy
