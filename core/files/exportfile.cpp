#include "exportfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <filesystem>

#include "core/files/filecause.h"

ExportFile::ExportFile(const QString &path, const QString &toldAs) : QSaveFile(path), m_toldAs(toldAs) {}

bool ExportFile::open()
{
    // QSaveFile refuses a folder in the file's place without a system error of its own: errno would tell a
    // stale cause.
    if (QFileInfo(place()).isDir()) {
        m_error = EISDIR;
        return false;
    }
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

QString ExportFile::place() const { return m_toldAs.isEmpty() ? fileName() : m_toldAs; }

QString ExportFile::failure() const { return fileCause(m_error ? m_error : EIO, place(), FileAccess::Writing); }

QString ExportFile::savedText(const QString &what, const QString &path)
{
    return QStringLiteral("%1已保存到：%2").arg(what, QDir::toNativeSeparators(path));
}

QString ExportFile::failedText(const QString &what, const QString &cause)
{
    return QStringLiteral("%1保存失败！%2").arg(what, cause);
}

ExportFiles::ExportFiles(const QStringList &paths)
    : m_paths(paths), m_tag(QString::number(QRandomGenerator::global()->generate(), 36)), m_temporaries(paths.size())
{
}

ExportFiles::~ExportFiles()
{
    for (const QString &temporary : std::as_const(m_temporaries))
        if (!temporary.isEmpty())
            QFile::remove(temporary);
}

bool ExportFiles::write(int index, const std::function<bool(QIODevice &)> &write)
{
    const QString &path = m_paths[index];
    const QFileInfo info(path);
    const QString temporary = info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + m_tag;
    ExportFile file(temporary, path);
    if (!file.open() || !write(file) || !file.commit()) {
        m_failure = file.failure();
        return false;
    }
    m_temporaries[index] = temporary;
    return true;
}

// A rename within one folder: no file is copied and none is half in place.
bool ExportFiles::commit()
{
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        if (m_temporaries[i].isEmpty())
            continue;
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(m_temporaries[i]).toStdString(),
                                QFile::encodeName(m_paths[i]).toStdString(), error);
        if (error)
            return fail(error.default_error_condition().value(), m_paths[i]);
        m_temporaries[i].clear();
    }
    return true;
}

bool ExportFiles::fail(int error, const QString &path)
{
    m_failure = fileCause(error, path, FileAccess::Writing);
    return false;
}
