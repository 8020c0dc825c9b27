#pragma once

#include <QString>

// Whether a file was being read or written when a system call on it failed.
enum class FileAccess
{
    Reading,
    Writing
};

// What a failed system call (its errno) on `path` means to a clerk: the one table of causes of the files the
// program reads and writes itself (copies of the database, exports).
QString fileCause(int error, const QString &path, FileAccess access);
