#pragma once

struct sqlite3;
class QSqlDatabase;

// The SQLite connection under an open Qt connection, for what only SQLite's C interface does (the online backup,
// collations, reading many rows without Qt's per-row cache); null when `db` is not an open SQLite connection.
sqlite3 *sqliteHandle(const QSqlDatabase &db);
