/*
 * Gives the program folder, and the database and backup paths under it; setProgramFolder replaces
 * the application directory until it is set back to an empty text.
 */
#include "programfolder.h"

#include <QCoreApplication>

namespace {
QString overridden;
}

QString programFolder() { return overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden; }

void setProgramFolder(const QString &folder) { overridden = folder; }

QString databaseFile() { return programFolder() + QStringLiteral("/dat/qobdemo.db"); }

QString backupFolder() { return programFolder() + QStringLiteral("/backup"); }
