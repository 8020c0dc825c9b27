#include "databasecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sqlite3.h>
#include <unistd.h>

#include "core/apperror.h"
#include "core/data/databasecheck.h"
#include "core/data/tdbhouse.h"

namespace DatabaseCopy {

namespace {

constexpr qint64 ChunkBytes = 4 << 20;
constexpr int PagesPerStep = 1024;

QByteArray nativePath(const QString &path) { return QFile::encodeName(QDir::toNativeSeparators(path)); }

// Makes a rename inside `folder` survive a power cut.
void syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void syncFile(const QString &path)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw AppError(QStringLiteral("写入文件失败：%1").arg(path));
    }
    ::close(fd);
}

// Atomic on one file system: whoever looks at `to` sees the old file or the new one.
void renameOver(const QString &from, const QString &to)
{
    if (std::rename(nativePath(from).constData(), nativePath(to).constData()) != 0)
        throw AppError(QStringLiteral("文件改名失败：%1").arg(to));
    syncFolder(QFileInfo(to).absolutePath());
}

bool hasSqliteHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

void copyFile(const QString &from, const QString &to, const Progress &progress)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("不能读取文件：%1").arg(from));
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(QStringLiteral("不能写入文件：%1").arg(to));
    const qint64 total = source.size();
    qint64 done = 0;
    for (;;) {
        const QByteArray chunk = source.read(ChunkBytes);
        if (chunk.isEmpty())
            break;
        if (target.write(chunk) != chunk.size())
            throw AppError(QStringLiteral("写入文件失败（磁盘空间不足？）：%1").arg(to));
        done += chunk.size();
        if (progress)
            progress(done, total);
    }
    if (done != total || !target.flush())
        throw AppError(QStringLiteral("复制文件失败：%1").arg(from));
    target.close();
    syncFile(to);
}

// A connection of its own on a file, closed and removed with the object.
class FileConnection
{
public:
    explicit FileConnection(const QString &path)
        : m_name(QStringLiteral("copycheck-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = db.open();
    }
    ~FileConnection() { QSqlDatabase::removeDatabase(m_name); }
    bool isOpen() const { return m_open; }
    // The first column of every row, or nothing when the statement fails.
    QStringList column(const QString &sql) const
    {
        QStringList values;
        {
            QSqlQuery query(QSqlDatabase::database(m_name, false));
            if (query.exec(sql))
                while (query.next())
                    values << query.value(0).toString();
        }
        return values;
    }

private:
    QString m_name;
    bool m_open = false;
};

const QString TablesSql =
    QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite_%'");

// Refuses, with the reason, a copy that lacks a table of `live`.
void checkTables(const QString &copy, const QString &live)
{
    QStringList required;
    {
        FileConnection current(live);
        if (current.isOpen())
            required = current.column(TablesSql);
    }
    FileConnection candidate(copy);
    const QStringList present = candidate.column(TablesSql);
    QStringList missing;
    for (const QString &table : std::as_const(required)) {
        if (!present.contains(table, Qt::CaseInsensitive))
            missing << table;
    }
    if (!missing.isEmpty())
        throw Refused(QStringLiteral("所选文件不是本系统的数据库（缺少数据表 %1），不能恢复！")
                          .arg(missing.join(QStringLiteral("、"))));
}

// Keeps the current file under a second name. A hard link costs nothing and stays valid after the rename
// replaces `live`; where links are not possible the file is copied.
void keepCopy(const QString &live)
{
    const QString kept = keptCopyOf(live);
    QFile::remove(kept);
    if (::link(nativePath(live).constData(), nativePath(kept).constData()) == 0)
        return;
    copyFile(live, kept, {});
}

} // namespace

QString backupFileName() { return QStringLiteral("qobdemo.db"); }

QString keptCopyOf(const QString &live)
{
    const QFileInfo info(live);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral("-恢复前.db"));
}

void backup(const QString &target, const Progress &progress)
{
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    const QVariant handle = dbhouse->database().driver()->handle();
    sqlite3 *source = handle.isValid() ? *static_cast<sqlite3 *const *>(handle.constData()) : nullptr;
    if (!source)
        throw AppError(QStringLiteral("数据库没有打开，不能备份！"));

    sqlite3 *copy = nullptr;
    int rc = sqlite3_open_v2(nativePath(part).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // The file is renamed into place only when whole, so its own journal would only slow it down.
        sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_backup *step = sqlite3_backup_init(copy, "main", source, "main");
        if (!step) {
            rc = sqlite3_errcode(copy);
        } else {
            do {
                rc = sqlite3_backup_step(step, PagesPerStep);
                if (progress) {
                    const int total = sqlite3_backup_pagecount(step);
                    progress(total - sqlite3_backup_remaining(step), total);
                }
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            const int finished = sqlite3_backup_finish(step);
            if (rc == SQLITE_DONE)
                rc = finished;
        }
    }
    const QString error = copy ? QString::fromUtf8(sqlite3_errmsg(copy)) : QString();
    sqlite3_close(copy);
    if (rc != SQLITE_OK) {
        QFile::remove(part);
        throw AppError(QStringLiteral("数据备份出错：%1").arg(error));
    }
    try {
        syncFile(part);
        renameOver(part, target);
    } catch (const AppError &) {
        QFile::remove(part);
        throw;
    }
}

void replaceDatabaseFile(const QString &source, const QString &live, const Progress &progress)
{
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(live).canonicalFilePath())
        throw Refused(QStringLiteral("所选文件就是正在使用的数据库，不能恢复！"));
    if (!hasSqliteHeader(source))
        throw Refused(QStringLiteral("所选文件不是本系统的数据库文件，不能恢复！"));

    const QString part = live + QStringLiteral(".restoring");
    QFile::remove(part);
    try {
        // The check reads the source while the copy is written: together they take about the time of the copy.
        std::future<bool> sound =
            std::async(std::launch::async, [source] { return DatabaseCheck::damage(source).isEmpty(); });
        copyFile(source, part, progress);
        if (!sound.get())
            throw Refused(QStringLiteral("所选的数据库文件已损坏，不能恢复！"));
        checkTables(part, live);
        keepCopy(live);
        renameOver(part, live);
    } catch (const AppError &) {
        QFile::remove(part);
        throw;
    }
}

void putKeptCopyBack(const QString &live)
{
    const QString kept = keptCopyOf(live);
    const QString part = live + QStringLiteral(".restoring");
    // The kept copy stays as it is: the old file comes back under a second link (or a copy) renamed into place.
    QFile::remove(part);
    if (::link(nativePath(kept).constData(), nativePath(part).constData()) != 0)
        copyFile(kept, part, {});
    renameOver(part, live);
}

} // namespace DatabaseCopy
