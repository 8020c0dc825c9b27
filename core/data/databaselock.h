#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program off a database: a lock file beside the database, held while the program
// works on it and removed at exit. The lock left by a copy that crashed names a process that is gone: it is
// stale and taken over.
class DatabaseLock
{
public:
    explicit DatabaseLock(const QString &databasePath);

    // Empty when the lock is now held, else why not, in the clerk's words.
    QString acquire();
    void release();
    bool isHeld() const { return m_file.isLocked(); }
    static QString lockFileOf(const QString &databasePath);

private:
    QString m_databasePath;
    QLockFile m_file;
};
