#pragma once

#include <QString>

// The folder of the program: dat/, report/, backup/, dyexcel/ and 操作说明/ live there. Tests point it at a
// temporary folder.
QString programFolder();
void setProgramFolder(const QString &folder);
// The database file inside the program folder.
QString databaseFile();
// The default folder of backup copies, made at start-up.
QString backupFolder();
