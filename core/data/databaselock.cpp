#include "databaselock.h"

#include <QDir>
#include <QFileInfo>

DatabaseLock::DatabaseLock(const QString &databasePath)
    : m_databasePath(databasePath), m_file(lockFileOf(databasePath))
{
    // Only a lock whose process is gone is stale: a copy that works for days keeps its lock.
    m_file.setStaleLockTime(0);
}

QString DatabaseLock::lockFileOf(const QString &databasePath)
{
    return databasePath + QStringLiteral(".lock");
}

QString DatabaseLock::acquire()
{
    if (m_file.isLocked() || m_file.tryLock(0))
        return QString();
    const QString database = QDir::toNativeSeparators(m_databasePath);
    switch (m_file.error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host, application;
        m_file.getLockInfo(&pid, &host, &application);
        return QStringLiteral("本程序的另一个副本正在使用数据库：%1\n(计算机 %2，进程号 %3)\n"
                              "同一个数据库不能同时由两个程序使用，请先关闭正在运行的那一个。")
            .arg(database, host)
            .arg(pid);
    }
    default:
        // No lock file can be made: the folder is read-only or the clerk has no right to write in it.
        return QStringLiteral("数据库所在的文件夹不能写入(只读或没有写入权限)：%1\n程序无法保存数据。"
                              "请让管理员给这个文件夹写入权限。")
            .arg(QDir::toNativeSeparators(QFileInfo(m_databasePath).absolutePath()));
    }
}

void DatabaseLock::release()
{
    m_file.unlock();
}
