#include "schematables.h"

#include <QFile>
#include <memory>
#include <sqlite3.h>

#include "core/apperror.h"

QList<SchemaTable> schemaTables(const QByteArray &script)
{
    sqlite3 *opened = nullptr;
    sqlite3_open(":memory:", &opened);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(opened, &sqlite3_close);
    // The message comes from the connection's last error, so fail must be called right after the
    // call that failed.
    const auto fail = [&db] { throw AppError(QString::fromUtf8(sqlite3_errmsg(db.get()))); };
    if (!db || sqlite3_exec(db.get(), script.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(),
                           "select t.name, c.name from sqlite_master t join pragma_table_info(t.name) c "
                           "where t.type='table' and t.name not like 'sqlite\\_%' escape '\\' order by t.rowid, c.cid",
                           -1, &prepared, nullptr) != SQLITE_OK)
        fail();
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> query(prepared, &sqlite3_finalize);
    QList<SchemaTable> tables;
    const auto text = [&query](int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(query.get(), column)));
    };
    int step;
    while ((step = sqlite3_step(query.get())) == SQLITE_ROW) {
        // Rows arrive ordered by table and then by column id, so a new table starts whenever the
        // name changes.
        if (tables.isEmpty() || tables.last().name != text(0))
            tables.append({text(0), {}});
        tables.last().columns << text(1);
    }
    if (step != SQLITE_DONE)
        fail();
    return tables;
}

const QList<SchemaTable> &programSchema()
{
    // Built on the first call only; every later call returns the same list.
    static const QList<SchemaTable> tables = [] {
        QFile schema(QStringLiteral(":/db/schema.sql"));
        schema.open(QIODevice::ReadOnly);
        return schemaTables(schema.readAll());
    }();
    return tables;
}
