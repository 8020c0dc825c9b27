#pragma once

#include <QString>

// Keeps a second copy of the program off a database: a lock file beside the database on which the operating
// system holds a lock while the program works on it; the file is removed at exit. The system drops the lock of
// a copy that ends, also when it crashes, and a copy of the folder carries the file but not the lock: only a
// copy that runs keeps another one out.
class DatabaseLock
{
public:
    explicit DatabaseLock(const QString &databasePath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    // Empty when the lock is now held, else why not, in the clerk's words.
    QString acquire();
    void release();
    bool isHeld() const { return m_fd >= 0; }
    static QString lockFileOf(const QString &databasePath);

private:
    QString m_databasePath;
    int m_fd = -1;
};
