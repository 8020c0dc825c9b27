/*
 * Checks a database file before the program works on it, and words each problem for the clerk.
 * startupProblem runs the checks in order: file present, lock taken, file writable, schema
 * compared, write lock tried, whole file checked. It stops at the first check that fails. Each SQL
 * step goes through withConnection, which adds a private connection, runs a lambda on it and
 * removes the connection again. restoreAdvice searches the backup folders for the newest copy that
 * isSound passes, and damagedMessage appends that advice to the message about a damaged file.
 */
#include "databasecheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <functional>

#include "core/data/databaselock.h"
#include "core/data/schematables.h"
#include "core/data/sqlerror.h"
#include "core/programfolder.h"
#include "core/text/tglobal.h"

namespace {

// SQLite's primary result codes, as they come back in the low byte of the driver's native error
// code.
enum SqliteCode
{
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    Corrupt = 11,
    NotADatabase = 26
};

// SQLite's extended codes keep the primary code in their low byte; for example an extended code of
// 261 masks to 5, Busy.
int primaryCode(const QSqlError &error) { return error.nativeErrorCode().toInt() & 0xff; }

// Runs `check` on a connection of its own to `path`; what the check returns, or the connection's failure.
enum class Access
{
    ReadOnly,
    ReadWrite
};

QString withConnection(const QString &path, Access access, const std::function<QString(QSqlDatabase &)> &check)
{
    // A check may run on a worker thread beside another one: each gets a connection name of its own.
    static std::atomic<int> serial = 0;
    // Each call takes the next number, so two checks running at once get distinct names such as
    // databasecheck-1 and databasecheck-2.
    const QString name = QStringLiteral("databasecheck-%1").arg(++serial);
    QString problem;
    {
        // The QSqlDatabase handle lives in its own block because removeDatabase must come after
        // every handle to the connection is gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // The busy timeout lets a lock held briefly by another connection wait up to 2000 ms
        // before failing; a read-only check also opens the file read-only.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000") +
                             (access == Access::ReadOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        // When the open fails, the check does not run and the driver's error, worded by sqlError,
        // becomes the problem.
        problem = db.open() ? check(db) : sqlError(db.lastError()).message();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

QString startupProblemOf(const QSqlError &error, const QString &path)
{
    const QString database = QDir::toNativeSeparators(path);
    // Busy and Locked both mean another program holds the file. Corrupt and NotADatabase both lead
    // to the damaged wording with its restore advice. Any other code shows the raw error text.
    switch (primaryCode(error)) {
    case Busy:
    case Locked:
        return QStringLiteral("数据库文件正被其他程序锁定：%1\n请关闭占用它的程序后再启动本程序。").arg(database);
    case ReadOnly:
        return QStringLiteral(
                   "数据库文件是只读的：%1\n程序无法保存数据。请去掉文件的只读属性，或让管理员给它写入权限。")
            .arg(database);
    case Corrupt:
    case NotADatabase:
        return DatabaseCheck::damagedMessage(path, QStringLiteral("或者不是本程序的数据库"));
    default:
        return QStringLiteral("无法打开数据库文件：%1\n%2").arg(database, sqlError(error).message());
    }
}

// A few names of a list, and how many there are when they are more.
QString someOf(const QStringList &names, const QString &what)
{
    // With 7 names, the text is the first five joined by '、' and then the count 7 with `what`;
    // five or fewer names give just the names.
    QString text = names.mid(0, 5).join(QStringLiteral("、"));
    if (names.size() > 5)
        text += QStringLiteral(" 等 %1 个%2").arg(names.size()).arg(what);
    return text;
}

// What compareWithSchema found. When error is valid, the comparison stopped early and text and
// none say nothing.
struct Mismatch
{
    QString text;      // empty: every table and column is there
    bool none = false; // not one table of the schema is there
    QSqlError error;   // the file could not be read
};

Mismatch compareWithSchema(QSqlDatabase &db)
{
    Mismatch result;
    QSqlQuery query(db);
    // Table names come from sqlite_master and are compared without regard to case, as SQLite
    // treats identifiers.
    if (!query.exec(QStringLiteral("select name from sqlite_master where type='table'"))) {
        result.error = query.lastError();
        return result;
    }
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    QStringList missingTables, lacking;
    for (const SchemaTable &table : programSchema()) {
        // For a missing table, only its name is noted; its columns are not looked for.
        if (!tables.contains(table.name, Qt::CaseInsensitive)) {
            missingTables << table.name;
            continue;
        }
        QStringList columns;
        if (!query.exec(QStringLiteral("pragma table_info(\"%1\")").arg(table.name))) {
            result.error = query.lastError();
            return result;
        }
        while (query.next())
            columns << query.value(1).toString();
        QStringList missingColumns;
        for (const QString &column : table.columns) {
            if (!columns.contains(column, Qt::CaseInsensitive))
                missingColumns << column;
        }
        if (!missingColumns.isEmpty())
            lacking
                << QStringLiteral("数据表 %1 缺少列 %2").arg(table.name, someOf(missingColumns, QStringLiteral("列")));
    }
    // none is true only when every table of the schema is missing, which is how an empty file
    // shows; a file with some of the tables gets the text instead.
    result.none = missingTables.size() == programSchema().size();
    // Missing tables take precedence: when any table is missing, missing columns are not reported.
    // Otherwise at most three tables' missing columns are named, followed by the total count when
    // there are more.
    if (!missingTables.isEmpty())
        result.text = QStringLiteral("缺少数据表 %1").arg(someOf(missingTables, QStringLiteral("数据表")));
    else if (!lacking.isEmpty())
        result.text = lacking.mid(0, 3).join(QStringLiteral("；")) +
                      (lacking.size() > 3 ? QStringLiteral("；共有 %1 个数据表缺少列").arg(lacking.size()) : QString());
    return result;
}

} // namespace

QString DatabaseCheck::startupProblem(const QString &path, DatabaseLock &lock)
{
    const QString database = QDir::toNativeSeparators(path);
    // Checked before the lock, so a missing database gets no lock file created beside it.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("找不到数据库文件：%1\n%2").arg(database, restoreAdvice(path));
    // The lock is taken before any write test or SQLite open, so a second running copy of the
    // program stops here with its own message.
    const QString locked = lock.acquire();
    if (!locked.isEmpty())
        return locked;
    // SQLite opens a file it may not write read-only without a word; the first save would fail.
    if (QFile file(path); !file.open(QIODevice::ReadWrite))
        return QStringLiteral(
                   "数据库文件是只读的：%1\n程序无法保存数据。请去掉文件的只读属性，或让管理员给它写入权限。")
            .arg(database);
    // The schema comparison comes before the write-lock test, so a foreign or empty file gets the
    // restore advice rather than a message about locks.
    const QString problem = withConnection(path, Access::ReadWrite, [&](QSqlDatabase &db) {
        const Mismatch mismatch = compareWithSchema(db);
        if (mismatch.error.isValid())
            return startupProblemOf(mismatch.error, path);
        if (mismatch.none)
            return QStringLiteral("这个文件是空的，或者不是本程序的数据库：%1\n%2").arg(database, restoreAdvice(path));
        if (!mismatch.text.isEmpty())
            return QStringLiteral("这个文件不是本程序的数据库，或者已经损坏：%1\n(%2)\n%3")
                .arg(database, mismatch.text, restoreAdvice(path));
        // Taking the write lock for a moment shows a lock held by another program.
        QSqlQuery query(db);
        // BEGIN IMMEDIATE fails with Busy when another connection keeps a write lock past the busy
        // timeout; startupProblemOf turns that into the locked message.
        if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return startupProblemOf(query.lastError(), path);
        // Rolled back at once, so nothing is written; the connection is closed right after the
        // lambda returns.
        query.exec(QStringLiteral("ROLLBACK"));
        return QString();
    });
    // The whole-file check runs only after the connection above is closed, on a read-only
    // connection of its own.
    if (!problem.isEmpty())
        return problem;
    // The schema lies in the first pages; damage inside a table shows only in a check of the whole file.
    if (!isSound(path))
        return damagedMessage(path, QStringLiteral("不能使用"));
    return QString();
}

QString DatabaseCheck::schemaMismatch(const QString &path)
{
    // A read error comes back as its message, so a non-empty result means either a mismatch or a
    // failure to read.
    return withConnection(path, Access::ReadOnly, [](QSqlDatabase &db) {
        const Mismatch mismatch = compareWithSchema(db);
        return mismatch.error.isValid() ? sqlError(mismatch.error).message() : mismatch.text;
    });
}

bool DatabaseCheck::isSound(const QString &path)
{
    // A missing file counts as unsound without opening a connection.
    if (!QFileInfo(path).isFile())
        return false;
    return withConnection(path, Access::ReadOnly,
                          [](QSqlDatabase &db) {
                              QSqlQuery query(db);
                              // Through a memory map the check reads the file about a quarter faster.
                              query.exec(QStringLiteral("PRAGMA mmap_size=2147418112"));
                              // quick_check gives exactly one row, 'ok', for a sound file. A
                              // failed query, any other first row, or a second row all count as
                              // damaged.
                              if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
                                  query.value(0).toString() != QLatin1String("ok") || query.next())
                                  return QStringLiteral("damaged");
                              // Only whether the returned text is empty matters to the caller; the
                              // word "damaged" is never shown.
                              return QString();
                          })
        .isEmpty();
}

QStringList DatabaseCheck::backupFolders()
{
    QStringList folders{QDir::cleanPath(backupFolder())};
    // Without Global or an exit path, only the backup folder is listed; the exit folder is added
    // once, when it differs from it after cleanPath.
    if (Global && !Global->strautopath.isEmpty()) {
        if (const QString exitFolder = QDir::cleanPath(Global->strautopath); !folders.contains(exitFolder))
            folders << exitFolder;
    }
    return folders;
}

QString DatabaseCheck::restoreAdvice(const QString &database)
{
    const QStringList folders = backupFolders();
    QFileInfoList copies;
    for (const QString &folder : folders)
        copies << QDir(folder).entryInfoList({QStringLiteral("*.db")}, QDir::Files);
    // Copies are sorted newest first across all folders; stable_sort keeps folder order among
    // copies with the same time.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
    // A copy taken from a database already damaged is damaged too, and the restore would refuse it.
    const auto newest =
        std::find_if(copies.cbegin(), copies.cend(), [](const QFileInfo &copy) { return isSound(copy.filePath()); });
    QStringList shownFolders;
    for (const QString &folder : folders)
        shownFolders << QDir::toNativeSeparators(folder);
    // No copies at all and only damaged copies get different wording; both name every folder
    // searched.
    if (copies.isEmpty())
        return QStringLiteral("备份文件夹 %1 中没有数据库的备份，请与系统管理员联系。")
            .arg(shownFolders.join(QStringLiteral("、")));
    if (newest == copies.cend())
        return QStringLiteral("备份文件夹 %1 中的备份也都已损坏，请与系统管理员联系。")
            .arg(shownFolders.join(QStringLiteral("、")));
    // The advice names the copy's folder, its file name and its time, and the database path it
    // should be copied over.
    return QStringLiteral("从备份恢复的办法：把备份文件夹 %1 中最新的备份\n%2（%3）\n"
                          "复制为\n%4\n替换原来的文件（原来的文件可以先改名留下），然后重新启动本程序。")
        .arg(QDir::toNativeSeparators(newest->absolutePath()), newest->fileName(),
             newest->lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")), QDir::toNativeSeparators(database));
}

QString DatabaseCheck::damagedMessage(const QString &database, const QString &outcome)
{
    // `outcome` fills the first placeholder, so each caller words what failed while the rest of
    // the message stays the same.
    return QStringLiteral("数据库文件已损坏，%1：%2\n%3")
        .arg(outcome, QDir::toNativeSeparators(database), restoreAdvice(database));
}
