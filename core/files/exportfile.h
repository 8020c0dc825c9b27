#pragma once

#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <functional>

// A file that an export writes. It is written under a temporary name and put in place by commit(): an export that
// fails or is cancelled (the object goes without a commit) leaves no half-written file behind, and an older file
// of that name as it was. A failure
// is told in a clerk's words, with its cause (a full disk, no permission).
class ExportFile : public QSaveFile
{
public:
    // A failure names `toldAs` when given (the file the clerk chose, where `path` is only a step towards it).
    explicit ExportFile(const QString &path = QString(), const QString &toldAs = QString());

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
    QString place() const; // the file the clerk chose
    void noteFailure();
    int m_error = 0;
    QString m_toldAs;
};

// The files of one export that stand together (the pictures of a report's pages). Each is written through an
// ExportFile under a temporary name beside its place, and commit() gives them all their names at the end: an
// export that is cancelled or fails (the object goes without a commit) leaves every file that was there as it was.
class ExportFiles
{
public:
    explicit ExportFiles(const QStringList &paths);
    ~ExportFiles(); // removes the temporaries not put in place
    ExportFiles(const ExportFiles &) = delete;
    ExportFiles &operator=(const ExportFiles &) = delete;

    // Writes the file at `index` of the paths by `write` on the open file. False when it could not be written:
    // failure() says why, or `write` answered false.
    bool write(int index, const std::function<bool(QIODevice &)> &write);
    // Puts every written file in place.
    bool commit();
    QString failure() const { return m_failure; }

private:
    bool fail(int error, const QString &path);

    QStringList m_paths;
    QString m_tag;             // in the temporaries' names, so that two exports at once do not meet
    QStringList m_temporaries; // empty where not written, or already in place
    QString m_failure;
};
