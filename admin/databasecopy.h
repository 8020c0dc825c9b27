#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/apperror.h"

// Copies of the program's database file: a backup taken from the open connection while the program runs, the
// copy made at exit, and the replacement of the database file by such a copy. Every copy is read through SQLite,
// so that what SQLite sees (a copy's -wal file included) is what is copied. Each throws AppError whose message
// names the cause in a clerk's words (disk full, no write permission, held by another program).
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

// What a backup that is not made says of an older copy at `target`: that it has not changed, where there is one.
QString olderCopyNote(const QString &target);

// True when both paths name the same file or folder (same device and inode), whatever the paths look like.
bool sameFile(const QString &a, const QString &b);

// Writes a consistent copy of the open database (SQLite's online backup) to `target`. The copy goes to a
// temporary file beside it that is renamed over `target` only when complete, so a failure leaves an older copy
// as it was. While another program holds the database, it gives up after a few seconds. The message of a failure
// ends with "！" and, where there was an older copy, says that it has not changed.
void backup(const QString &target, const Progress &progress = {});

// The same for the database file `database` that no connection of ours holds open (the copy at exit).
void backupFile(const QString &database, const QString &target);

// Puts the copy `source` in place of the database file `live`, which no connection may hold open. The copy is
// checked first: a file that is not SQLite, fails its quick check, lacks a table or column of the program's
// schema or has no operator who can log in is refused and nothing changes. A copy with its journal beside it is
// read as SQLite reads it, rolled back on a private copy; the chosen files are left as they are. The current file is
// kept beside it under a dated name, returned; the new one replaces it by one rename, so the file at `live` is always
// either the old database or the new one, whole.
QString replaceDatabaseFile(const QString &source, const QString &live, const Progress &progress = {});

// Whether some operator of the database file can log in: one with a code and a password set.
bool hasOperatorWhoCanLogIn(const QString &database);

// The file name, without folder, under which a database replaced at the time `stamp` ("yyyyMMdd-HHmmss") is kept.
QString keptCopyName(const QString &live, const QString &stamp);

// Puts the kept copy back in place of `live` (after a replaced database failed to open).
void putKeptCopyBack(const QString &kept, const QString &live);

// Removes what a copy cut short (the program killed in the middle) left: the unfinished restore beside `live` and
// the unfinished backups in `folders`. Only the copy of the program that holds the database may call it.
void removeUnfinishedCopies(const QString &live, const QStringList &folders);

} // namespace DatabaseCopy
