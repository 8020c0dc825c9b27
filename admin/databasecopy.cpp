#include "databasecopy.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/data/databasecheck.h"
#include "core/data/tdbhouse.h"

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

// What a failed system call on `path` means to a clerk.
QString systemCause(int error, const QString &path)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("磁盘空间不足，写不下 %1").arg(shown(path));
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限，不能写 %1").arg(shown(path));
    case EROFS:
        return QStringLiteral("磁盘是只读的，不能写 %1").arg(shown(path));
    case ENOENT:
        return QStringLiteral("找不到文件 %1").arg(shown(path));
    default:
        return QStringLiteral("读写 %1 时出错（%2）").arg(shown(path), QString::fromLocal8Bit(std::strerror(error)));
    }
}

// What a failed SQLite call on `db` (working on `path`) means to a clerk.
QString sqliteCause(sqlite3 *db, int rc, const QString &path)
{
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return systemCause(ENOSPC, path);
    case SQLITE_READONLY:
        return systemCause(EACCES, path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被其他程序占用，请确定退出了所有应用程序");
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        if (const int error = db ? sqlite3_system_errno(db) : 0)
            return systemCause(error, path);
        break;
    }
    return QStringLiteral("读写 %1 时出错（%2）")
        .arg(shown(path), QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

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
        throw AppError(systemCause(error, shownAs));
    }
    ::close(fd);
}

// Atomic on one file system: whoever looks at `to` sees the old file or the new one.
void renameOver(const QString &from, const QString &to)
{
    if (std::rename(nativePath(from).constData(), nativePath(to).constData()) != 0)
        throw AppError(systemCause(errno, to));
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
            const QString cause = sqliteCause(m_db, rc, path);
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
    sqlite3 *copy = nullptr;
    int rc = sqlite3_open_v2(nativePath(part).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        // The file is renamed into place only when whole, so its own journal would only slow it down.
        rc = sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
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
    const QString cause = rc == SQLITE_OK ? QString() : sqliteCause(copy, rc, target);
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
    const QString part = target + QStringLiteral(".part");
    writeCopy(source, part, target, progress);
    try {
        renameOver(part, target);
    } catch (const AppError &) {
        removeWithCompanions(part);
        throw;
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

} // namespace

QString backupFileName() { return QStringLiteral("qobdemo.db"); }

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
    const QVariant handle = dbhouse->database().driver()->handle();
    sqlite3 *source = handle.isValid() ? *static_cast<sqlite3 *const *>(handle.constData()) : nullptr;
    if (!source)
        throw AppError(QStringLiteral("数据库没有打开，不能备份！"));
    sqlite3_exec(source, MapSource, nullptr, nullptr, nullptr);
    struct Unmap
    {
        sqlite3 *db;
        ~Unmap() { sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr); }
    } unmap{source};
    copyInto(source, target, progress);
}

void backupFile(const QString &database, const QString &target)
{
    Source source(database);
    copyInto(source.handle(), target, {});
}

QString replaceDatabaseFile(const QString &source, const QString &live, const Progress &progress)
{
    if (sameFile(source, live))
        throw Refused(QStringLiteral("所选文件就是正在使用的数据库，不能恢复！"));
    if (!hasSqliteHeader(source))
        throw Refused(QStringLiteral("所选文件不是本系统的数据库文件，不能恢复！"));

    const QString part = live + QStringLiteral(".restoring");
    const Refused damaged(QStringLiteral("所选的数据库文件已损坏，不能恢复！"));
    try {
        Source from(source);
        // A copy in WAL mode has its index of the -wal made by the first read. Two connections making it at once
        // can leave one of them reading the main file alone, without the -wal's rows: it is made here, before
        // the check starts.
        sqlite3_exec(from.handle(), "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
        // The check reads the source while the copy is written: together they take about the time of the copy.
        // It ends before `from` does, which may remove the index file the two share.
        std::future<bool> sound =
            std::async(std::launch::async, [source] { return DatabaseCheck::damage(source).isEmpty(); });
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
        const QString kept = keepCopy(live);
        renameOver(part, live);
        return kept;
    } catch (const AppError &) {
        removeWithCompanions(part);
        throw;
    }
}

void putKeptCopyBack(const QString &kept, const QString &live)
{
    const QString part = live + QStringLiteral(".restoring");
    // The kept copy stays as it is: the old file comes back under a second link (or a copy) renamed into place.
    removeWithCompanions(part);
    linkOrCopy(kept, part);
    renameOver(part, live);
}

} // namespace DatabaseCopy
