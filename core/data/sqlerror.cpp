/*
 * Turns a failed Qt SQL call into a DatabaseError. causeOf picks a message the user can act on
 * from SQLite's result code. sqlError adds the driver's text, the native code and the statement to
 * the detail.
 */
#include "sqlerror.h"

#include <QSqlError>

#include "core/data/databasecheck.h"
#include "core/programfolder.h"

namespace {

// SQLite's primary result codes; an extended code carries its primary one in the low byte.
enum SqliteCode
{
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26,
};

QString causeOf(const QSqlError &error)
{
    bool isNumber = false;
    // The mask keeps only the low byte, so an extended code maps to its primary one: for example
    // 522 & 0xff gives 10, which reads as an I/O error.
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    // A code that does not parse as a number, including an empty one, gets the general message.
    if (!isNumber)
        return QStringLiteral("数据库操作失败，这次操作没有完成。");
    switch (code) {
    case Busy:
    case Locked:
        return QStringLiteral("数据库正被其他程序锁定，这次操作没有完成。请关闭其他正在使用数据库的程序后再试。");
    case ReadOnly:
        return QStringLiteral("数据库文件或它所在的 dat 文件夹是只读的，数据没有保存。"
                              "请让管理员给 dat 文件夹和其中的数据库文件写入权限。");
    case Full:
        return QStringLiteral("磁盘已满，数据没有保存。请清理磁盘空间后再试。");
    case Corrupt:
    case NotADatabase:
        // A damaged file or non-database file gets the database check's wording, which names the
        // file in use.
        return DatabaseCheck::damagedMessage(databaseFile(), QStringLiteral("这次操作没有完成"));
    case CantOpen:
        return QStringLiteral("无法打开数据库文件，或无法在 dat 文件夹里写入临时文件，这次操作没有完成。"
                              "请检查 dat 文件夹是否存在、是否可以写入。");
    case IoError:
        return QStringLiteral("读写数据库文件时出错(磁盘故障或磁盘已满)，这次操作没有完成。请检查磁盘后再试。");
    default:
        return QStringLiteral("数据库操作失败，这次操作没有完成。");
    }
}

} // namespace

DatabaseError sqlError(const QSqlError &error, const QString &statement)
{
    QString detail = error.text();
    // The SQLite part is left off when the driver reported no code.
    if (!error.nativeErrorCode().isEmpty())
        detail += QStringLiteral(" (SQLite %1)").arg(error.nativeErrorCode());
    if (!statement.isEmpty())
        detail += QLatin1Char('\n') + statement;
    return DatabaseError(causeOf(error), detail);
}
