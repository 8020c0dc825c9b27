#pragma once

#include <QString>

#include "core/apperror.h"

class QSqlError;

// What the database refused, said as the cause a clerk can act on (a read-only file or folder, a lock held by
// another program, a full disk, a damaged file); SQLite's own text and the statement go to the detail.
DatabaseError sqlError(const QSqlError &error, const QString &statement = QString());
