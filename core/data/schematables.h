#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A table of a schema with its columns in their order.
struct SchemaTable
{
    QString name;
    QStringList columns;
};

// The tables a schema script creates, as SQLite itself reads them: the script runs in a database in memory, so
// a column is found however it is written. Throws AppError when the script does not run.
QList<SchemaTable> schemaTables(const QByteArray &script);

// The tables of the program's schema, db/schema.sql, which is built into the program.
const QList<SchemaTable> &programSchema();
