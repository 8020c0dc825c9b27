#pragma once

#include <QString>
#include <QStringList>

class DatabaseLock;

// What keeps the program from working on its database, in words a clerk can act on; empty when nothing does.
// The checks run on a connection of their own, closed again before they return.
class DatabaseCheck
{
public:
    // At start-up: the file is missing, another copy of the program holds the lock (which is taken here), the
    // file or its folder is read-only, another program locks it, or it is not this program's database (every
    // table and column of the schema must be there; an empty file has none) or is damaged (isSound). Where a copy
    // from the backup would help, the text ends with restoreAdvice().
    static QString startupProblem(const QString &path, DatabaseLock &lock);
    // The folders copies of the database go to: the backup screen's default one and the one of the exit copies.
    static QStringList backupFolders();
    // How the clerk puts a copy back when the program cannot: the newest sound copy of the backup folders, with
    // its time, and the file it replaces.
    static QString restoreAdvice(const QString &database);
    // The one wording of a damaged database, wherever it is found: what did not happen (`outcome`), the file and
    // restoreAdvice().
    static QString damagedMessage(const QString &database, const QString &outcome);
    // What the database at `path` lacks of the program's schema ("缺少数据表 …", "数据表 … 缺少列 …"); empty when
    // it has every table and column.
    static QString schemaMismatch(const QString &path);
    // At start-up and before a copy is made: SQLite's quick check of the whole file; false also for a file that
    // cannot be read.
    static bool isSound(const QString &path);
};
