/*
 * Turns the errno of a failed read or write into one message that names the path with native
 * separators; permission and not-found errors read differently when reading and when writing.
 */
#include "filecause.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

QString fileCause(int error, const QString &path, FileAccess access)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("磁盘空间不足，写不下 %1").arg(shown);
    case EACCES:
    case EPERM:
        return access == FileAccess::Reading ? QStringLiteral("没有读取权限，不能读 %1").arg(shown)
                                             : QStringLiteral("没有写入权限，不能写 %1").arg(shown);
    case EROFS:
        return QStringLiteral("磁盘是只读的，不能写 %1").arg(shown);
    case ENOENT:
    case ENOTDIR:
        // When writing, a missing entry means a missing folder, so the parent folder is named:
        // writing "/home/a/out.xls" shows "/home/a".
        return access == FileAccess::Reading
                   ? QStringLiteral("找不到文件 %1").arg(shown)
                   : QStringLiteral("找不到文件夹 %1").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    case EISDIR:
        return QStringLiteral("%1 是一个文件夹，文件不能写在它的位置上").arg(shown);
    case EIO:
        return QStringLiteral("读写 %1 时磁盘出错").arg(shown);
    default:
        return QStringLiteral("读写 %1 时出错（系统错误代码 %2）").arg(shown).arg(error);
    }
}
