#include "databasecopy.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "admin/gatheringvfs.h"
#include "admin/passwordhash.h"
#include "core/data/databasecheck.h"
#include "core/data/sqlitehandle.h"
#include "core/data/tdbhouse.h"
#include "core/files/filecause.h"

namespace DatabaseCopy {

namespace {

constexpr int PagesPerStep = 1024;
// How long a copy waits for a database that another program holds before it gives up (the connection's own
// busy timeout may add to it).
constexpr qint64 BusyLimitMs = 3000;
// Reading the source through a memory map instead of a read() a page: a copy then takes about what a plain file
// copy takes.
const char *const MapSource = "PRAGMA mmap_size=2147418112";

QByteArray nativePath(const QString &path) { return QFile::encodeName(QDir::toNativeSeparators(path)); }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// Why the folder of `path` takes no new file, as errno; 0 when it does. SQLite follows a file it may not create
// or write with a plain read, so its own error then says "no such file" whatever stopped the write. The folder
// is asked through SQLite's file layer, the one the copy went through.
int writeDenied(const QString &path)
{
    sqlite3_vfs *files = sqlite3_vfs_find(nullptr);
    int writable = 1;
    errno = 0;
    if (files->xAccess(files, nativePath(QFileInfo(path).absolutePath()).constData(), SQLITE_ACCESS_READWRITE,
                       &writable) != SQLITE_OK)
        return 0;
    return writable ? 0 : errno;
}

// What a failed SQLite call on `db` (working on `path`) means to a clerk.
QString sqliteCause(sqlite3 *db, int rc, const QString &path, FileAccess direction)
{
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return fileCause(ENOSPC, path, FileAccess::Writing);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被其他程序占用，请确定退出了所有应用程序");
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        if (const int denied = direction == FileAccess::Writing ? writeDenied(path) : 0)
            return fileCause(denied, path, direction);
        if (const int error = db ? sqlite3_system_errno(db) : 0)
            return fileCause(error, path, direction);
        break;
    }
    return QStringLiteral("读写 %1 时出错（SQLite 错误代码 %2）").arg(shown(path)).arg(rc);
}

// The names under which a copy is written until it is whole.
QString partName(const QString &target) { return target + QStringLiteral(".part"); }
QString restoringName(const QString &live) { return live + QStringLiteral(".restoring"); }

// Makes a rename inside `folder` survive a power cut.
void syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void syncFile(const QString &path, const QString &shownAs)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throw AppError(fileCause(error, shownAs, FileAccess::Writing));
    }
    ::close(fd);
}

// Atomic on one file system: whoever looks at `to` sees the old file or the new one.
void renameOver(const QString &from, const QString &to)
{
    if (std::rename(nativePath(from).constData(), nativePath(to).constData()) != 0)
        throw AppError(fileCause(errno, to, FileAccess::Writing));
    syncFolder(QFileInfo(to).absolutePath());
}

void removeWithCompanions(const QString &database)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(database + QLatin1String(suffix));
}

bool hasSqliteHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// A database file opened read-only for copying. Reading a file in WAL mode makes SQLite create its -shm index
// beside it; one made here goes again, so the folder is left as it was found.
class Source
{
public:
    explicit Source(const QString &path) : m_path(path), m_hadIndex(QFileInfo::exists(path + QStringLiteral("-shm")))
    {
        const int rc = sqlite3_open_v2(nativePath(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) {
            const QString cause = sqliteCause(m_db, rc, path, FileAccess::Reading);
            close();
            throw AppError(cause);
        }
        sqlite3_exec(m_db, MapSource, nullptr, nullptr, nullptr);
    }
    ~Source() { close(); }
    sqlite3 *handle() const { return m_db; }

private:
    void close()
    {
        sqlite3_close(m_db);
        m_db = nullptr;
        if (!m_hadIndex)
            QFile::remove(m_path + QStringLiteral("-shm"));
    }
    QString m_path;
    bool m_hadIndex;
    sqlite3 *m_db = nullptr;
};

// Copies the database open on `source` into the new file `part` through SQLite's backup, and leaves the copy in
// the program's journal mode (a rollback journal) whatever mode the source was in. `target` is the copy's name
// in messages.
void writeCopy(sqlite3 *source, const QString &part, const QString &target, const Progress &progress)
{
    removeWithCompanions(part);
    const GatheringVfs vfs;
    sqlite3 *copy = nullptr;
    int rc =
        sqlite3_open_v2(nativePath(part).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs.name());
    if (rc == SQLITE_OK)
        // The file is renamed into place only when whole, so its own journal would only slow it down. SQLite
        // syncs the file when it commits, and with that writes what the file system gathered, naming a failure.
        rc = sqlite3_exec(copy, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *step = sqlite3_backup_init(copy, "main", source, "main");
        if (!step) {
            rc = sqlite3_errcode(copy);
        } else {
            QElapsedTimer clock;
            clock.start();
            qint64 busySince = -1;
            for (;;) {
                const qint64 before = clock.elapsed();
                rc = sqlite3_backup_step(step, PagesPerStep);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                    if (busySince < 0)
                        busySince = before;
                    if (clock.elapsed() - busySince >= BusyLimitMs)
                        break;
                    sqlite3_sleep(50);
                    continue;
                }
                busySince = -1;
                if (rc != SQLITE_OK)
                    break;
                if (progress) {
                    const int total = sqlite3_backup_pagecount(step);
                    progress(total - sqlite3_backup_remaining(step), total);
                }
            }
            const int finished = sqlite3_backup_finish(step);
            if (rc == SQLITE_DONE)
                rc = finished;
        }
        // The backup copies the source's header, WAL mode included; the program's files have a rollback journal.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    const QString cause = rc == SQLITE_OK ? QString() : sqliteCause(copy, rc, target, FileAccess::Writing);
    sqlite3_close(copy);
    try {
        if (rc != SQLITE_OK)
            throw AppError(cause);
        syncFile(part, target);
    } catch (const AppError &) {
        removeWithCompanions(part);
        throw;
    }
}

// Writes the copy beside `target` and renames it over `target` when whole.
void copyInto(sqlite3 *source, const QString &target, const Progress &progress)
{
    const QString part = partName(target);
    writeCopy(source, part, target, progress);
    try {
        renameOver(part, target);
    } catch (const AppError &) {
        removeWithCompanions(part);
        throw;
    }
}

// Runs a backup to `target`; its failure says the cause and, only where there was one, that the older copy of
// that name stays as it was.
template <class Copy> void backUp(const QString &target, Copy copy)
{
    const QString note = olderCopyNote(target);
    try {
        copy();
    } catch (const AppError &error) {
        throw AppError(error.message() + QStringLiteral("！") + note);
    }
}

// A second name for `from`: a hard link costs nothing and stays valid after a rename replaces `from`; where
// links are not possible the file is copied.
void linkOrCopy(const QString &from, const QString &to)
{
    if (::link(nativePath(from).constData(), nativePath(to).constData()) == 0)
        return;
    Source source(from);
    copyInto(source.handle(), to, {});
}

// Keeps the current database under a dated name that no earlier kept copy has.
QString keepCopy(const QString &live)
{
    const QDir folder = QFileInfo(live).absoluteDir();
    const QString name = keptCopyName(live, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString kept = folder.filePath(name);
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = folder.filePath(QFileInfo(name).completeBaseName() + QStringLiteral("-%1.db").arg(n));
    linkOrCopy(live, kept);
    return kept;
}

// A copy taken in the middle of a transaction has its journal beside it, and only a connection that may write
// rolls the journal back. The file and its journal are copied into `scratch` and rolled back there, so the chosen
// files stay as they are; the rolled-back file is returned.
QString rolledBack(const QString &source, const QTemporaryDir &scratch)
{
    if (!scratch.isValid())
        throw AppError(QStringLiteral("无法建立临时文件夹 %1").arg(shown(QDir::tempPath())));
    const QString file = scratch.filePath(QFileInfo(source).fileName());
    for (const QString &suffix : {QString(), QStringLiteral("-journal")}) {
        if (!QFile::copy(source + suffix, file + suffix))
            throw AppError(
                QStringLiteral("无法把 %1 复制到临时文件夹 %2").arg(shown(source + suffix), shown(scratch.path())));
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(nativePath(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return file;
}

} // namespace

QString backupFileName() { return QStringLiteral("qobdemo.db"); }

QString olderCopyNote(const QString &target)
{
    return QFileInfo(target).isFile() ? QStringLiteral("\n原有的备份文件没有改变。") : QString();
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat left, right;
    return ::stat(nativePath(a).constData(), &left) == 0 && ::stat(nativePath(b).constData(), &right) == 0 &&
           left.st_dev == right.st_dev && left.st_ino == right.st_ino;
}

QString keptCopyName(const QString &live, const QString &stamp)
{
    return QFileInfo(live).completeBaseName() + QStringLiteral("-恢复前-") + stamp + QStringLiteral(".db");
}

void backup(const QString &target, const Progress &progress)
{
    sqlite3 *source = sqliteHandle(dbhouse->database());
    if (!source)
        throw AppError(QStringLiteral("数据库没有打开，不能备份！"));
    sqlite3_exec(source, MapSource, nullptr, nullptr, nullptr);
    struct Unmap
    {
        sqlite3 *db;
        ~Unmap() { sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr); }
    } unmap{source};
    backUp(target, [&] { copyInto(source, target, progress); });
}

void backupFile(const QString &database, const QString &target)
{
    backUp(target, [&] {
        Source source(database);
        copyInto(source.handle(), target, {});
    });
}

QString replaceDatabaseFile(const QString &source, const QString &live, const Progress &progress)
{
    if (sameFile(source, live))
        throw Refused(QStringLiteral("所选文件就是正在使用的数据库，不能恢复！"));
    // Lives until the copy is read: the rolled-back copy of a file with its journal.
    std::optional<QTemporaryDir> scratch;
    QString file = source;
    if (QFileInfo(source + QStringLiteral("-journal")).size() > 0) {
        scratch.emplace();
        file = rolledBack(source, *scratch);
    }

    const QString part = restoringName(live);
    const Refused damaged(QStringLiteral("所选的数据库文件已损坏，不能恢复！"));
    try {
        Source from(file);
        // A copy in WAL mode has its index of the -wal made by the first read. Two connections making it at once
        // can leave one of them reading the main file alone, without the -wal's rows: it is made here, before
        // the check starts. A file that cannot be read at all is named by its cause.
        if (const int rc = sqlite3_exec(from.handle(), "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
            rc != SQLITE_OK && (rc & 0xff) != SQLITE_NOTADB && (rc & 0xff) != SQLITE_CORRUPT)
            throw AppError(sqliteCause(from.handle(), rc, source, FileAccess::Reading));
        if (!hasSqliteHeader(file))
            throw Refused(QStringLiteral("所选文件不是本系统的数据库文件，不能恢复！"));
        // The check reads the source while the copy is written: together they take about the time of the copy.
        // It ends before `from` does, which may remove the index file the two share.
        std::future<bool> sound = std::async(std::launch::async, [file] { return DatabaseCheck::isSound(file); });
        try {
            writeCopy(from.handle(), part, live, progress);
        } catch (const AppError &) {
            // A damaged file is named as such, not by the read error it caused.
            if (!sound.get())
                throw damaged;
            throw;
        }
        if (!sound.get())
            throw damaged;
        if (const QString mismatch = DatabaseCheck::schemaMismatch(part); !mismatch.isEmpty())
            throw Refused(QStringLiteral("所选文件不是本系统的数据库（%1），不能恢复！").arg(mismatch));
        if (!hasOperatorWhoCanLogIn(part))
            throw Refused(QStringLiteral("所选文件里没有能登录的操作员，恢复后谁也不能登录，不能恢复！"));
        const QString kept = keepCopy(live);
        renameOver(part, live);
        return kept;
    } catch (const AppError &) {
        removeWithCompanions(part);
        throw;
    }
}

bool hasOperatorWhoCanLogIn(const QString &database)
{
    sqlite3 *db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(nativePath(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "select dm, pd from userk", -1, &statement, nullptr) == SQLITE_OK) {
            while (!found && sqlite3_step(statement) == SQLITE_ROW) {
                const auto text = [statement](int column) {
                    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
                };
                found = !text(0).trimmed().isEmpty() && PasswordHash::isHash(text(1));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return found;
}

void putKeptCopyBack(const QString &kept, const QString &live)
{
    const QString part = restoringName(live);
    // The kept copy stays as it is: the old file comes back under a second link (or a copy) renamed into place.
    removeWithCompanions(part);
    linkOrCopy(kept, part);
    renameOver(part, live);
}

void removeUnfinishedCopies(const QString &live, const QStringList &folders)
{
    removeWithCompanions(restoringName(live));
    // Backups are named after the database file, the exit copies with their hour in front.
    const QString pattern = partName(QStringLiteral("*") + backupFileName());
    for (const QString &folder : folders) {
        for (const QFileInfo &part : QDir(folder).entryInfoList({pattern}, QDir::Files))
            removeWithCompanions(part.filePath());
    }
}

} // namespace DatabaseCopy
