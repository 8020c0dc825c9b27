#include "exportfile.h"

#include <QDir>
#include <cerrno>

#include "core/files/filecause.h"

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

QString ExportFile::failure() const { return fileCause(m_error ? m_error : EIO, fileName(), FileAccess::Writing); }

QString ExportFile::savedText(const QString &what, const QString &path)
{
    return QStringLiteral("%1已保存到：%2").arg(what, QDir::toNativeSeparators(path));
}

QString ExportFile::failedText(const QString &what, const QString &cause)
{
    return QStringLiteral("%1保存失败！%2").arg(what, cause);
}
