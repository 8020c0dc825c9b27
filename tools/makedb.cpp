// Builds the shipped database from the schema file: makedb <schema.sql> <database>.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

// Splits on ';' only where it ends a trimmed line, so "a; b;" on one line stays one statement; the
// ';' is dropped, and a last statement without one is still kept.
static QStringList splitStatements(const QString &script)
{
    // Statements end with ';' at the end of a line; '--' lines are comments.
    QStringList statements;
    QString current;
    for (const QString &line : script.split('\n')) {
        const QString trimmed = line.trimmed();
        // Only whole comment lines are skipped; a "--" after code stays in the statement.
        if (trimmed.startsWith("--") || trimmed.isEmpty())
            continue;
        current += line + '\n';
        if (trimmed.endsWith(';')) {
            statements << current.trimmed().chopped(1);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: makedb <schema.sql> <database>\n");
        return 2;
    }
    QFile schema(QString::fromLocal8Bit(argv[1]));
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString target = QString::fromLocal8Bit(argv[2]);
    // The schema goes into a side file first, so a failing statement leaves an existing target
    // untouched.
    const QString temporary = target + ".tmp";
    // A leftover side file would otherwise get the statements on top of its old tables.
    QFile::remove(temporary);
    int rc = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "makedb");
        db.setDatabaseName(temporary);
        if (!db.open()) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(temporary));
            return 1;
        }
        QSqlQuery query(db);
        db.transaction();
        for (const QString &statement : splitStatements(QString::fromUtf8(schema.readAll()))) {
            if (!query.exec(statement)) {
                std::fprintf(stderr, "%s\n%s\n", qPrintable(query.lastError().text()), qPrintable(statement));
                rc = 1;
                break;
            }
        }
        // Without a commit the partial work is dropped with the side file.
        if (rc == 0)
            db.commit();
        query.clear();
        db.close();
    }
    QSqlDatabase::removeDatabase("makedb");
    if (rc != 0) {
        QFile::remove(temporary);
        return rc;
    }
    // QFile::rename will not overwrite, so the old target goes first.
    QFile::remove(target);
    return QFile::rename(temporary, target) ? 0 : 1;
}
