#include "exportfile.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

ExportFile::ExportFile(const QString &path) : QSaveFile(path) {}

bool ExportFile::open()
{
    if (QSaveFile::open(QIODevice::WriteOnly))
        return true;
    noteFailure();
    return false;
}

bool ExportFile::commit()
{
    // The last buffered bytes go out first: QSaveFile would put the file in place without them when they fail.
    if (!flush()) {
        noteFailure();
        cancelWriting();
        QSaveFile::commit();
        return false;
    }
    if (QSaveFile::commit())
        return true;
    noteFailure();
    return false;
}

qint64 ExportFile::writeData(const char *data, qint64 length)
{
    const qint64 written = QSaveFile::writeData(data, length);
    if (written < 0)
        noteFailure();
    return written;
}

// The system's reason is read at once, before another call can change it; the first failure is the one told.
void ExportFile::noteFailure()
{
    const int error = errno;
    if (m_error != 0)
        return;
    m_error = error != 0 ? error : EIO;
    if (this->error() == QFileDevice::ResourceError)
        m_error = ENOSPC;
}

QString ExportFile::failure() const
{
    // A folder that is not there fails as "no such file" on the temporary name.
    if ((m_error == ENOENT || m_error == ENOTDIR) && !QFileInfo(QFileInfo(fileName()).absolutePath()).isDir())
        return QStringLiteral("文件夹不存在，不能写 %1").arg(QDir::toNativeSeparators(fileName()));
    return cause(m_error ? m_error : EIO, fileName());
}

QString ExportFile::savedText(const QString &what, const QString &path)
{
    return QStringLiteral("%1已保存到：%2").arg(what, QDir::toNativeSeparators(path));
}

QString ExportFile::failedText(const QString &what, const QString &cause)
{
    return QStringLiteral("%1保存失败！%2").arg(what, cause);
}

QString ExportFile::cause(int error, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("磁盘空间不足，写不下 %1").arg(shown);
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限，不能写 %1").arg(shown);
    case EROFS:
        return QStringLiteral("磁盘是只读的，不能写 %1").arg(shown);
    case ENOENT:
        return QStringLiteral("找不到文件 %1").arg(shown);
    case EISDIR:
        return QStringLiteral("%1 是一个文件夹").arg(shown);
    default:
        return QStringLiteral("读写 %1 时出错（%2）").arg(shown, QString::fromLocal8Bit(std::strerror(error)));
    }
}
