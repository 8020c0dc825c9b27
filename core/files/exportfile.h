#pragma once

#include <QSaveFile>
#include <QString>

// A file that an export writes. It is written under a temporary name and put in place by commit(): an export that
// fails or is cancelled (the object goes without a commit) leaves no half-written file behind, and an older file
// of that name as it was. A failure
// is told in a clerk's words, with its cause (a full disk, no permission).
class ExportFile : public QSaveFile
{
public:
    explicit ExportFile(const QString &path = QString());

    bool open(); // for writing
    bool commit();
    // Why the file could not be written, after open(), a write or commit() failed.
    QString failure() const;

    // What an export says when its file is written ("PDF文件已保存到：…") or not ("PDF文件保存失败！" and why).
    static QString savedText(const QString &what, const QString &path);
    static QString failedText(const QString &what, const QString &cause);

protected:
    qint64 writeData(const char *data, qint64 length) override;

private:
    void noteFailure();
    int m_error = 0;
};
