#include "databaselock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// What the holder wrote into the file: its process id and computer, for the message of the one refused.
QStringList holderOf(const QString &lockFile)
{
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

bool sameFile(int fd, const QByteArray &path)
{
    struct stat opened, named;
    return fstat(fd, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}
} // namespace

DatabaseLock::DatabaseLock(const QString &databasePath) : m_databasePath(databasePath) {}

DatabaseLock::~DatabaseLock() { release(); }

QString DatabaseLock::lockFileOf(const QString &databasePath) { return databasePath + QStringLiteral(".lock"); }

QString DatabaseLock::acquire()
{
    if (isHeld())
        return QString();
    const QString lockFile = lockFileOf(m_databasePath);
    const QByteArray path = QFile::encodeName(lockFile);
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            // No lock file can be made: the folder is read-only or the clerk has no right to write in it.
            return QStringLiteral("数据库所在的文件夹不能写入(只读或没有写入权限)：%1\n程序无法保存数据。"
                                  "请让管理员给这个文件夹写入权限。")
                .arg(QDir::toNativeSeparators(QFileInfo(m_databasePath).absolutePath()));
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            const QStringList holder = holderOf(lockFile);
            return QStringLiteral("本程序的另一个副本正在使用数据库：%1\n(计算机 %2，进程号 %3)\n"
                                  "同一个数据库不能同时由两个程序使用，请先关闭正在运行的那一个。")
                .arg(QDir::toNativeSeparators(m_databasePath), holder.value(1), holder.value(0));
        }
        // The copy that held it may have removed the file between our open and our lock: lock the file that is
        // there now.
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        break;
    }
    // The note names this copy to the one it keeps out; the lock holds without it too.
    QFile note;
    if (note.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) && note.resize(0))
        note.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                   QSysInfo::machineHostName().toUtf8() + '\n');
    return QString();
}

void DatabaseLock::release()
{
    if (!isHeld())
        return;
    // Removed while still locked, so no copy locks the file on its way out.
    QFile::remove(lockFileOf(m_databasePath));
    ::close(m_fd);
    m_fd = -1;
}
