#include "databasecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <functional>

#include "core/data/databaselock.h"
#include "core/data/sqlerror.h"

namespace {

enum SqliteCode { Busy = 5, Locked = 6, ReadOnly = 8, Corrupt = 11, NotADatabase = 26 };

int primaryCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

// Runs `check` on a connection of its own to `path`; what the check returns, or the connection's failure.
QString withConnection(const QString &path, const std::function<QString(QSqlDatabase &)> &check)
{
    const QString name = QStringLiteral("databasecheck");
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        problem = db.open() ? check(db) : sqlError(db.lastError()).message();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

QString startupProblemOf(const QSqlError &error, const QString &database)
{
    switch (primaryCode(error)) {
    case Busy:
    case Locked:
        return QStringLiteral("数据库文件正被其他程序锁定：%1\n请关闭占用它的程序后再启动本程序。").arg(database);
    case ReadOnly:
        return QStringLiteral("数据库文件是只读的：%1\n程序无法保存数据。请去掉文件的只读属性，或让管理员给它写入权限。")
            .arg(database);
    case Corrupt:
    case NotADatabase:
        return QStringLiteral("数据库文件已损坏，或者不是本程序的数据库：%1\n请从备份恢复数据库。").arg(database);
    default:
        return QStringLiteral("无法打开数据库文件：%1\n%2").arg(database, sqlError(error).message());
    }
}

} // namespace

QString DatabaseCheck::startupProblem(const QString &path, DatabaseLock &lock)
{
    const QString database = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("找不到数据库文件：%1\n请把数据库文件放回 dat 文件夹，或从备份恢复。").arg(database);
    const QString locked = lock.acquire();
    if (!locked.isEmpty())
        return locked;
    // SQLite opens a file it may not write read-only without a word; the first save would fail.
    if (QFile file(path); !file.open(QIODevice::ReadWrite))
        return QStringLiteral("数据库文件是只读的：%1\n程序无法保存数据。请去掉文件的只读属性，或让管理员给它写入权限。")
            .arg(database);
    return withConnection(path, [&database](QSqlDatabase &db) {
        QSqlQuery query(db);
        QStringList tables;
        if (!query.exec(QStringLiteral("select name from sqlite_master where type='table'")))
            return startupProblemOf(query.lastError(), database);
        while (query.next())
            tables << query.value(0).toString();
        const QStringList needed = QStringLiteral(SCHEMA_TABLES).split(QLatin1Char(','));
        QStringList missing;
        for (const QString &table : needed) {
            if (!tables.contains(table, Qt::CaseInsensitive))
                missing << table;
        }
        if (missing.size() == needed.size())
            return QStringLiteral("这个文件是空的，或者不是本程序的数据库：%1\n请从备份恢复数据库。").arg(database);
        if (!missing.isEmpty()) {
            QString names = missing.mid(0, 5).join(QStringLiteral("、"));
            if (missing.size() > 5)
                names += QStringLiteral(" 等 %1 个").arg(missing.size());
            return QStringLiteral("这个文件不是本程序的数据库，或者已经损坏：%1\n(缺少数据表 %2)\n请从备份恢复数据库。")
                .arg(database, names);
        }
        // Taking the write lock for a moment shows a lock held by another program.
        if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return startupProblemOf(query.lastError(), database);
        query.exec(QStringLiteral("ROLLBACK"));
        return QString();
    });
}

QString DatabaseCheck::damage(const QString &path)
{
    const QString database = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("找不到数据库文件：%1").arg(database);
    return withConnection(path, [&database](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA quick_check")))
            return QStringLiteral("数据库文件已损坏：%1\n%2").arg(database, query.lastError().text());
        QStringList findings;
        while (query.next())
            findings << query.value(0).toString();
        if (findings == QStringList{QStringLiteral("ok")})
            return QString();
        return QStringLiteral("数据库文件已损坏：%1\n%2").arg(database, findings.mid(0, 5).join(QLatin1Char('\n')));
    });
}
