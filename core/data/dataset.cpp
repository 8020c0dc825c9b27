/*
 * Holds the rows of one SQL statement in memory and writes edits of the current row back to one
 * table. open reads the statement in one of three ways. It may read every row at once. It may read
 * the keys first and then fetch rows by key in blocks. Or it may copy the rows into a temporary
 * snapshot table and read them by rowid in blocks. In the last two, ensureLoaded fills a row the
 * first time it is reached. Edits move the state from Browse to Edit or Insert and keep the row's
 * old values in m_saved. post writes only the changed columns through writeRow, and each move
 * first posts a modified row and stays put when that fails.
 */
#include "dataset.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <numeric>
#include <sqlite3.h>

#include "core/apperror.h"
#include "core/data/pinyincollation.h"
#include "core/data/sqlerror.h"
#include "core/data/sqlitehandle.h"
#include "core/text/textformat.h"

namespace {

// Types whose values compare and are stored as numbers; Boolean is left out and handled beside
// them where needed.
bool isNumericType(FieldType type)
{
    return type == FieldType::Float || type == FieldType::Currency || type == FieldType::SmallInt ||
           type == FieldType::Integer || type == FieldType::AutoInc;
}

// Stored dates are "yyyy-MM-dd HH:mm:ss"; that form is read without the general parser.
QDateTime readStoredDate(const QVariant &value)
{
    if (value.isNull())
        return QDateTime();
    const QString text = value.toString();
    // Fixed separator places pick out the stored form, and the digit groups are read directly. A
    // value whose month part is 13 fails isValid, and any other form goes to the general parser.
    if (text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ') {
        const QDate date(QStringView(text).mid(0, 4).toInt(), QStringView(text).mid(5, 2).toInt(),
                         QStringView(text).mid(8, 2).toInt());
        const QTime time(QStringView(text).mid(11, 2).toInt(), QStringView(text).mid(14, 2).toInt(),
                         QStringView(text).mid(17, 2).toInt());
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
    }
    return TextFormat::toDateTime(value);
}

// The digits of a stored date as one number (20240105000000), or -1 for text of another form: a cheap key for
// the dates already read.
qint64 storedDateKey(const QString &text)
{
    // Digits are appended in order and the five separator places are passed over, so the stored
    // form gives a 14-digit key; any other non-digit returns -1.
    if (text.size() != 19)
        return -1;
    qint64 key = 0;
    for (int i = 0; i < 19; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            key = key * 10 + (c - u'0');
        else if (i != 4 && i != 7 && i != 10 && i != 13 && i != 16)
            return -1;
    }
    return key;
}

bool looksLikeStoredDate(const QVariant &value)
{
    // Only QString values of exactly the stored form count; readRow uses this to decide a column's
    // type from its first value.
    static const QRegularExpression pattern(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)"));
    return value.metaType().id() == QMetaType::QString && pattern.match(value.toString()).hasMatch();
}

// Sets the flag for its own lifetime, so post can detect a re-entered call; the flag is cleared
// even when beforePost or writeRow throws.
class PostingGuard
{
public:
    explicit PostingGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~PostingGuard() { m_flag = false; }

private:
    bool &m_flag;
};

} // namespace

Dataset::Dataset(const QString &name, const QString &connection, QObject *parent)
    : QObject(parent), m_name(name), m_connection(connection)
{
    setObjectName(name);
}

// The snapshot table lives on the connection, so it is dropped here when the connection is still
// open.
Dataset::~Dataset() { dropSnapshot(); }

void Dataset::clearSql()
{
    m_sql.clear();
    m_params.clear();
}

void Dataset::addSql(const QString &line) { m_sql << line; }

void Dataset::setSql(const QString &text)
{
    clearSql();
    addSql(text);
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    QVariant stored = value;
    // Dates become stored text and bools become 0 or 1; a null date binds as a null string.
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        stored = value.isNull() ? QVariant(QMetaType::fromType<QString>()) : TextFormat::dbDateText(value.toDate());
        break;
    case QMetaType::QDateTime:
        stored = value.isNull() ? QVariant(QMetaType::fromType<QString>()) : TextFormat::dbDateText(value.toDateTime());
        break;
    case QMetaType::Bool:
        stored = value.toBool() ? 1 : 0;
        break;
    default:
        break;
    }
    // The leading ':' is dropped and names match without regard to case, so ':Day' and 'day' set
    // the same parameter and the later value wins.
    const QString key = name.startsWith(':') ? name.mid(1) : name;
    for (auto &param : m_params) {
        if (param.first.compare(key, Qt::CaseInsensitive) == 0) {
            param.second = stored;
            return;
        }
    }
    m_params.append({key, stored});
}

void Dataset::setParamNull(const QString &name) { setParam(name, QVariant(QMetaType::fromType<QString>())); }

void Dataset::prepare(QSqlQuery &query) const
{
    const QString text = sql();
    // Forward-only means Qt keeps no rows for moving backwards; a prepare failure throws with the
    // statement text.
    query.setForwardOnly(true);
    if (!query.prepare(text))
        throw sqlError(query.lastError(), text);
    bindParams(query, text);
}

void Dataset::bindParams(QSqlQuery &query, const QString &text) const
{
    // Matches a name after a ':' that is not itself preceded by ':' or a word character, so 'a::b'
    // and 'x:y' are not taken for parameters.
    static const QRegularExpression placeholder(QStringLiteral(R"((?<![:\w]):([A-Za-z_][A-Za-z0-9_]*))"));
    QStringList bound;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        // Each name is bound once even when it occurs several times; a name without a setParam
        // value binds as a null string.
        if (bound.contains(name, Qt::CaseInsensitive))
            continue;
        bound << name;
        QVariant value(QMetaType::fromType<QString>());
        for (const auto &param : m_params) {
            if (param.first.compare(name, Qt::CaseInsensitive) == 0)
                value = param.second;
        }
        query.bindValue(':' + name, value);
    }
}

// Which fields take their type from their first value: the text fields a statement without fixed fields defined.
QVector<bool> Dataset::typesToDecide(bool defined) const
{
    // With fixed fields, defined is false and every declared type stands. A text column of a
    // defined statement is settled by its first non-null value, so a double makes it Float.
    QVector<bool> undecided(m_fields.size(), false);
    for (int f = 0; defined && f < m_fields.size(); ++f)
        undecided[f] = m_fields[f].type == FieldType::Text;
    return undecided;
}

// The record column of each field, -1 for calculated fields. `define` has a statement without fixed fields define
// them; later reads of the same statement find its fields by name.
QVector<int> Dataset::fieldColumns(const QSqlRecord &record, bool define)
{
    QVector<int> columns;
    // Fields defined from the record map field f to record column f.
    if (define) {
        buildFieldsFromRecord(record);
        for (int c = 0; c < record.count(); ++c)
            columns << c;
        return columns;
    }
    for (const FieldDef &def : std::as_const(m_fields)) {
        if (def.calculated) {
            columns << -1;
            continue;
        }
        int column = -1;
        // Fixed fields are found by name without regard to case, so the statement's column order
        // need not match the field list; a missing fixed field throws.
        for (int c = 0; c < record.count(); ++c) {
            if (record.fieldName(c).compare(def.name, Qt::CaseInsensitive) == 0) {
                column = c;
                break;
            }
        }
        if (column < 0)
            throw DatabaseError(QStringLiteral("%1: 未找到字段 '%2'").arg(m_name, def.name));
        columns << column;
    }
    return columns;
}

namespace {

auto valueOf(const QSqlQuery &query)
{
    // The lambda holds a reference to the query and must not outlive it.
    return [&query](int column) { return query.value(column); };
}

// A column of the current row of `statement` as Qt's SQLite driver gives it.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    // The type follows the storage class of the value, not the column's declared type: integers
    // become qint64, reals double, text QString, blobs QByteArray, null an invalid QVariant.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(statement, column));
        // sqlite3_column_bytes16 counts bytes, so the count is divided into QChar units; it is
        // called after column_text16 so that it measures the UTF-16 form.
        return QVariant(QString(text, sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar))));
    }
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        return QVariant();
    }
}

QSqlError sqliteError(sqlite3 *db, int code)
{
    // sqlite3_errmsg reports the connection's latest error, so the message must be built before
    // any other call on db.
    return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::StatementError,
                     QString::number(code));
}

} // namespace

template <typename ValueAt>
Dataset::Row Dataset::readRow(const ValueAt &valueAt, const QVector<int> &columns, QVector<bool> &typeUndecided,
                              QHash<qint64, QVariant> &dates)
{
    // A row starts with one invalid QVariant per field; calculated fields (column -1) and null
    // values stay that way.
    Row row(m_fields.size());
    for (int f = 0; f < m_fields.size(); ++f) {
        if (columns[f] < 0)
            continue;
        QVariant raw = valueAt(columns[f]);
        if (raw.isNull())
            continue;
        // The decision is made once per field and then holds for later rows through typeUndecided;
        // a value of none of these kinds leaves the field Text.
        if (typeUndecided[f]) {
            // Columns of statements without fixed fields take their type from their first value.
            typeUndecided[f] = false;
            if (looksLikeStoredDate(raw))
                m_fields[f].type = FieldType::DateTime;
            else if (raw.metaType().id() == QMetaType::Double)
                m_fields[f].type = FieldType::Float;
            else if (raw.metaType().id() == QMetaType::LongLong || raw.metaType().id() == QMetaType::Int)
                m_fields[f].type = FieldType::Integer;
        }
        const FieldType type = m_fields[f].type;
        const int stored = raw.metaType().id();
        if (type == FieldType::DateTime) {
            // A month of rows holds few distinct dates; each is read once.
            const qint64 key = storedDateKey(raw.toString());
            if (key < 0) {
                row[f] = readStoredDate(raw);
            } else {
                auto cached = dates.constFind(key);
                if (cached == dates.constEnd())
                    cached = dates.insert(key, readStoredDate(raw));
                row[f] = *cached;
            }
        } else if ((type == FieldType::Text && stored == QMetaType::QString) ||
                   ((type == FieldType::Float || type == FieldType::Currency) && stored == QMetaType::Double) ||
                   ((type == FieldType::Integer || type == FieldType::SmallInt || type == FieldType::AutoInc) &&
                    stored == QMetaType::LongLong)) {
            row[f] = std::move(raw); // already what the field holds
        } else {
            row[f] = fromStorage(m_fields[f], raw);
        }
    }
    return row;
}

void Dataset::open()
{
    // close clears the previous rows, snapshot and cached exec query before the statement runs
    // again.
    close();
    // Reading keys first needs fixed fields, fetching on demand and an integer key. Fetching on
    // demand without those uses a snapshot. Otherwise every row is read here.
    if (m_fetchOnDemand && m_persistent && onDemandKeyIndex() >= 0) {
        openKeys();
        return;
    }
    if (m_fetchOnDemand) {
        openSnapshot();
        return;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection));
    prepare(query);
    if (!query.exec())
        throw sqlError(query.lastError(), sql());
    // Fields are defined from the record only when none were set with setFieldDefs.
    const QVector<int> columns = fieldColumns(query.record(), !m_persistent);
    QVector<bool> typeUndecided = typesToDecide(!m_persistent);
    m_rows.clear();
    QHash<qint64, QVariant> dates;
    while (query.next())
        m_rows.append(readRow(valueOf(query), columns, typeUndecided, dates));
    query.finish();

    m_state = State::Browse; // the calculated fields read the rows of an open dataset
    if (calcFields) {
        // calcFields reads the current row, so m_current walks every row; opened then puts it back
        // on the first.
        for (m_current = 0; m_current < m_rows.size(); ++m_current)
            calcFields(*this);
    }
    opened();
}

// The rows are read: browsing starts on the first.
void Dataset::opened()
{
    m_state = State::Browse;
    // An empty result leaves current at -1 with both bof and eof set.
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    emit reset();
    emit stateChanged();
    emit currentRowChanged(m_current);
}

int Dataset::onDemandKeyIndex() const
{
    const int index = fieldIndex(m_keyField);
    // Only an AutoInc or Integer key can serve, since keys are kept as qlonglong and joined into
    // an IN list.
    return index >= 0 && (m_fields[index].type == FieldType::AutoInc || m_fields[index].type == FieldType::Integer)
               ? index
               : -1;
}

// Reads the key of every row, in the statement's order; the rows themselves are read as they are first needed.
void Dataset::openKeys()
{
    const QString text = sql();
    // Wrapping the statement keeps its own order, filters and parameters, which are bound next.
    const QString keysText = QStringLiteral("select %1 from (%2)").arg(m_keyField, text);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    if (!query.prepare(keysText))
        throw sqlError(query.lastError(), text);
    bindParams(query, keysText);
    if (!query.exec())
        throw sqlError(query.lastError(), text);
    while (query.next())
        m_rows.append(Row{query.value(0).toLongLong()});
    query.finish();
    m_rowsOnDemand = true;
    try {
        // The first block also tells whether the statement returns every field.
        fetchRows(0, qMin(int(m_rows.size()), FetchBlock), true);
    } catch (...) {
        // On failure the rows and the on-demand mode are reset, so the dataset stays closed, and
        // the exception goes on.
        m_rows.clear();
        m_rowsOnDemand = false;
        throw;
    }
    opened();
}

// A loaded row has one value per field; a key-only row has one value and an unread snapshot row
// has none.
bool Dataset::isLoaded(int row) const { return m_rows[row].size() == m_fields.size(); }

// An unread keyed row keeps its key at index 0; once loaded, the key sits at the key field's
// index.
QVariant Dataset::keyAt(int row) const { return isLoaded(row) ? m_rows[row][onDemandKeyIndex()] : m_rows[row][0]; }

// Reads the rows [from, to) not read yet, by their keys. A row deleted since the keys were read stays empty.
void Dataset::fetchRows(int from, int to, bool always)
{
    QList<int> fetched;
    readKeyedRows(from, to, always, [&](int r, Row &&row) {
        m_rows[r] = std::move(row);
        fetched << r;
    });
    calcFetched(fetched);
}

// Reads the rows [from, to) not read yet by their keys into `store`; one deleted since comes as an empty row
// with its key.
void Dataset::readKeyedRows(int from, int to, bool always, const RowSink &store)
{
    QStringList keys;
    QHash<qlonglong, int> rowOfKey;
    // rowOfKey maps each unread key back to its row; when a key repeats, the last such row is
    // kept.
    for (int r = from; r < to; ++r) {
        if (isLoaded(r))
            continue;
        const qlonglong key = m_rows[r][0].toLongLong();
        keys << QString::number(key);
        rowOfKey.insert(key, r);
    }
    // always forces a query even with an empty IN list, so the first block still checks the fields
    // by name when no row needs reading.
    if (keys.isEmpty() && !always)
        return;
    // Keys 3, 7 and 9 give "select * from (statement) where key in (3,7,9)" with the key field's
    // name.
    const QString text = QStringLiteral("select * from (%1) where %2 in (%3)").arg(sql(), m_keyField, keys.join(','));
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    if (!query.prepare(text))
        throw sqlError(query.lastError(), sql());
    bindParams(query, text);
    if (!query.exec())
        throw sqlError(query.lastError(), sql());
    const QVector<int> columns = fieldColumns(query.record(), false);
    // No types are decided here because the fields already have them.
    QVector<bool> typeUndecided(m_fields.size(), false);
    QHash<qint64, QVariant> dates;
    const int keyIndex = onDemandKeyIndex();
    while (query.next()) {
        Row row = readRow(valueOf(query), columns, typeUndecided, dates);
        const auto found = rowOfKey.constFind(row[keyIndex].toLongLong());
        // A returned row whose key was not asked for, or comes a second time, is skipped.
        if (found == rowOfKey.cend())
            continue;
        const int r = *found;
        rowOfKey.erase(found);
        store(r, std::move(row));
    }
    query.finish();
    // Keys left over were not returned because their rows were deleted. Each becomes an all-null
    // row carrying only its key, so it counts as loaded and is not asked for again.
    for (auto it = rowOfKey.cbegin(); it != rowOfKey.cend(); ++it) {
        Row gone(m_fields.size());
        gone[keyIndex] = it.key();
        store(it.value(), std::move(gone));
    }
}

void Dataset::calcFetched(const QList<int> &rows)
{
    if (!calcFields)
        return;
    // calcFields works on the current row, so each fetched row is made current in turn and the
    // caller's row is restored afterwards.
    const int current = m_current;
    for (int r : rows) {
        m_current = r;
        calcFields(*this);
    }
    m_current = current;
}

// A statement without an integer key, a summary of many rows say, is run once into a temporary table of this
// connection; its rows are then read by their place there, and the table goes when the dataset closes.
void Dataset::openSnapshot()
{
    const QString text = sql();
    // The name comes from the object's address, so two live datasets never share it; address
    // 0x1a2b gives temp."snapshot_1a2b".
    const QString table = QStringLiteral("temp.\"snapshot_%1\"").arg(quintptr(this), 0, 16);
    const QString create = QStringLiteral("create temp table %1 as %2").arg(table, text);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    // A table left over at the same name from an earlier snapshot is dropped first.
    if (!query.exec(QStringLiteral("drop table if exists %1").arg(table)) || !query.prepare(create))
        throw sqlError(query.lastError(), text);
    bindParams(query, create);
    if (!query.exec())
        throw sqlError(query.lastError(), text);
    // Recorded before the next steps, so a failure below drops the table again.
    m_snapshot = table;
    try {
        // In the new table the rowids run from 1 to n, so max(rowid) is the row count and row r
        // sits at rowid r+1.
        if (!query.exec(QStringLiteral("select coalesce(max(rowid), 0) from %1").arg(table)) || !query.next())
            throw sqlError(query.lastError(), text);
        m_rows.resize(query.value(0).toInt()); // empty rows: not read yet
        query.finish();
        m_rowsOnDemand = true;
        fetchSnapshotRows(0, qMin(int(m_rows.size()), FetchBlock), true);
    } catch (...) {
        m_rows.clear();
        m_rowsOnDemand = false;
        dropSnapshot();
        throw;
    }
    opened();
}

// Reads the rows [from, to) of the snapshot. The first read also defines the fields of a statement without fixed
// ones, and tells whether the statement returns every fixed field.
void Dataset::fetchSnapshotRows(int from, int to, bool first)
{
    // Rows already loaded at either end of the range are trimmed so they are not read again; the
    // first read is never trimmed.
    while (!first && from < to && isLoaded(from))
        ++from;
    while (!first && to > from && isLoaded(to - 1))
        --to;
    if (from >= to && !first)
        return;
    QList<int> fetched;
    readSnapshotRows(from, to, first, [&](int r, Row &&row) {
        m_rows[r] = std::move(row);
        fetched << r;
    });
    calcFetched(fetched);
}

void Dataset::readSnapshotRows(int from, int to, bool first, const RowSink &store)
{
    // With from 100 and to 200, the query reads rowids 101 to 200, which are rows 100 to 199.
    const QString text = QStringLiteral("select * from %1 where rowid > %2 and rowid <= %3 order by rowid")
                             .arg(m_snapshot)
                             .arg(from)
                             .arg(to);
    // Blocks after the first are read through SQLite itself: Qt's driver copies every value of a row into a cache
    // before it is read, a third of the time of a year's 800,000 rows.
    if (sqlite3 *db = sqliteHandle(QSqlDatabase::database(m_connection)); db && !first) {
        sqlite3_stmt *statement = nullptr;
        const QByteArray utf8 = text.toUtf8();
        if (const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr);
            rc != SQLITE_OK)
            throw sqlError(sqliteError(db, sqlite3_extended_errcode(db)), sql());
        // The statement is finalized on every way out, including when readRow or store throws.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> finalize(statement, sqlite3_finalize);
        QSqlRecord record;
        // A record of column names alone lets fieldColumns find the fields, as on the Qt path.
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            record.append(QSqlField(QString::fromUtf8(sqlite3_column_name(statement, c))));
        const QVector<int> columns = fieldColumns(record, false);
        QHash<qint64, QVariant> dates;
        const auto valueAt = [statement](int column) { return columnValue(statement, column); };
        int rc = SQLITE_ROW;
        // m_typeUndecided, set on the first read, carries the type decisions over to these later
        // blocks.
        for (int r = from; r < to && (rc = sqlite3_step(statement)) == SQLITE_ROW; ++r)
            store(r, readRow(valueAt, columns, m_typeUndecided, dates));
        // An error code throws. SQLITE_DONE before `to` just leaves the remaining rows unread.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw sqlError(sqliteError(db, sqlite3_extended_errcode(db)), sql());
        return;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    if (!query.exec(text))
        throw sqlError(query.lastError(), sql());
    // Only the first read of a statement without fixed fields defines them.
    const bool define = first && !m_persistent;
    const QVector<int> columns = fieldColumns(query.record(), define);
    if (first)
        m_typeUndecided = typesToDecide(define);
    QHash<qint64, QVariant> dates;
    for (int r = from; r < to && query.next(); ++r)
        store(r, readRow(valueOf(query), columns, m_typeUndecided, dates));
    query.finish();
}

void Dataset::readRows(int from, int to, const std::function<void(int row, const QVector<QVariant> &values)> &visit)
{
    to = qMin(to, int(m_rows.size()));
    // Calculated fields are worked out on the dataset's own rows: those rows are read as usual.
    if (!m_rowsOnDemand || calcFields) {
        // Every row in the range is loaded into the dataset and kept.
        for (int r = from; r < to; ++r) {
            ensureLoaded(r);
            visit(r, m_rows[r]);
        }
        return;
    }
    // Rows not loaded yet are read in blocks of 16 fetch blocks and not kept, so one long pass
    // does not fill memory. Rows already loaded are visited from the dataset.
    constexpr int Block = 16 * FetchBlock;
    QVector<Row> block;
    for (int start = from; start < to; start += Block) {
        const int end = qMin(to, start + Block);
        block.fill(Row(), end - start);
        // A row lands at its offset from start: row start+3 goes to block[3].
        const RowSink keep = [&](int r, Row &&row) { block[r - start] = std::move(row); };
        if (m_snapshot.isEmpty())
            readKeyedRows(start, end, false, keep);
        else
            readSnapshotRows(start, end, false, keep);
        for (int r = start; r < end; ++r)
            visit(r, isLoaded(r) ? m_rows[r] : block[r - start]);
    }
}

void Dataset::dropSnapshot()
{
    if (m_snapshot.isEmpty())
        return;
    QSqlDatabase db =
        QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false) : QSqlDatabase();
    if (db.isOpen()) {
        // A table that cannot go now goes with the connection, or before the next snapshot of this dataset.
        QSqlQuery query(db);
        query.exec(QStringLiteral("drop table if exists %1").arg(m_snapshot));
    }
    m_snapshot.clear();
}

void Dataset::ensureLoaded(int row)
{
    if (!m_rowsOnDemand || row < 0 || row >= m_rows.size() || isLoaded(row))
        return;
    // A row fetches the whole block that holds it, from r - r % FetchBlock up to the next block
    // start or the end.
    const int from = row - row % FetchBlock;
    fetchBlock(from, qMin(int(m_rows.size()), from + FetchBlock));
}

void Dataset::loadAll()
{
    if (!m_rowsOnDemand)
        return;
    if (!m_snapshot.isEmpty()) {
        // A snapshot is read in one pass. Keyed rows are read four blocks per statement, which
        // keeps each IN list short.
        fetchSnapshotRows(0, int(m_rows.size()));
        return;
    }
    for (int from = 0; from < m_rows.size(); from += 4 * FetchBlock)
        fetchRows(from, qMin(int(m_rows.size()), from + 4 * FetchBlock));
}

void Dataset::fetchBlock(int from, int to)
{
    if (m_snapshot.isEmpty())
        fetchRows(from, to);
    else
        fetchSnapshotRows(from, to);
}

void Dataset::setFetchOnDemand(bool onDemand) { m_fetchOnDemand = onDemand; }

int Dataset::exec()
{
    const QString text = sql();
    // The prepared query is kept while the statement text is the same, and only the parameters are
    // bound again.
    if (m_execQuery && m_execText == text) {
        bindParams(*m_execQuery, text);
    } else {
        m_execQuery.reset();
        auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection));
        prepare(*query);
        m_execQuery = std::move(query);
        m_execText = text;
    }
    if (!m_execQuery->exec()) {
        const QSqlError error = m_execQuery->lastError();
        // A failed exec drops the query, so the next call prepares it afresh.
        m_execQuery.reset();
        throw sqlError(error, text);
    }
    return m_execQuery->numRowsAffected();
}

void Dataset::close()
{
    // The exec query and the snapshot are dropped even when the dataset is not open.
    m_execQuery.reset();
    dropSnapshot();
    if (m_state == State::Inactive)
        return;
    m_rows.clear();
    m_rowsOnDemand = false;
    m_current = -1;
    m_bof = m_eof = true;
    m_state = State::Inactive;
    // Fields defined from a statement go with its rows; fixed fields stay.
    if (!m_persistent)
        m_fields.clear(), m_index.clear();
    emit reset();
    emit stateChanged();
}

void Dataset::setFieldDefs(const QList<FieldDef> &fields)
{
    m_fields = fields;
    // An empty list makes the dataset define its fields from each statement again.
    m_persistent = !fields.isEmpty();
    m_index.clear();
    for (int i = 0; i < m_fields.size(); ++i)
        m_index.insert(m_fields[i].name.toLower(), i);
}

void Dataset::buildFieldsFromRecord(const QSqlRecord &record)
{
    m_fields.clear();
    m_index.clear();
    for (int c = 0; c < record.count(); ++c) {
        FieldDef def;
        def.name = record.fieldName(c);
        switch (record.field(c).metaType().id()) {
        case QMetaType::Double:
            def.type = FieldType::Float;
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            // An integer column named iid, in any case, becomes AutoInc, so setValue refuses it
            // and writeRow leaves it out.
            def.type = def.name.compare(QStringLiteral("iid"), Qt::CaseInsensitive) == 0 ? FieldType::AutoInc
                                                                                         : FieldType::Integer;
            break;
        default:
            // Columns whose type the record does not give come out as Text; readRow may settle
            // them from the first value.
            def.type = FieldType::Text;
        }
        m_fields << def;
        m_index.insert(def.name.toLower(), c);
    }
}

int Dataset::fieldIndex(const QString &name) const
{
    // Calculated fields look names up for every row: most callers name the field as it is defined, and a few
    // comparisons cost less than hashing the name.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name == name)
            return i;
    }
    return m_index.value(name.toLower(), -1);
}

const FieldDef &Dataset::field(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1: 未找到字段 '%2'").arg(m_name, name));
    return m_fields[index];
}

void Dataset::setUpdateTable(const QString &table, const QString &keyField)
{
    m_table = table;
    m_keyField = keyField;
}

QString Dataset::effectiveTable() const
{
    if (!m_table.isEmpty())
        return m_table;
    // Without setUpdateTable, the first name after FROM is taken, so "select * from sales where
    // ..." writes to sales.
    static const QRegularExpression from(QStringLiteral(R"(\bfrom\s+([A-Za-z_][A-Za-z0-9_]*))"),
                                         QRegularExpression::CaseInsensitiveOption);
    return from.match(sql()).captured(1);
}

QVariant Dataset::storedValue(const QString &name) const
{
    // In Insert there is no stored row yet. In Edit, the value comes from before the edit.
    if (m_state == State::Insert)
        return QVariant();
    if (m_state == State::Edit)
        return m_saved.value(fieldIndex(field(name).name));
    return value(name);
}

QVariant Dataset::value(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1: 未找到字段 '%2'").arg(m_name, name));
    // A known field with no current row gives null rather than throwing.
    if (m_current < 0)
        return QVariant();
    return m_rows[m_current][index];
}

QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= m_rows.size() || fieldIndex < 0 || fieldIndex >= m_fields.size())
        return QVariant();
    // Reading a row the first time fetches it; what the dataset holds does not change.
    const_cast<Dataset *>(this)->ensureLoaded(row);
    return m_rows[row][fieldIndex];
}

QString Dataset::asString(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return QString();
    switch (field(name).type) {
    case FieldType::DateTime:
        return TextFormat::dateText(v.toDateTime());
    case FieldType::Float:
    case FieldType::Currency:
        return TextFormat::numberText(v.toDouble());
    case FieldType::Boolean:
        // Booleans read as 'True' or 'False', the same words setValue takes back.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

double Dataset::asFloat(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return 0;
    // Text in a field is parsed as a number, and empty text counts as 0.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().isEmpty() ? 0 : TextFormat::parseStoredNumber(v.toString());
    return v.toDouble();
}

int Dataset::asInteger(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().isEmpty() ? 0 : TextFormat::parseInteger(v.toString());
    return v.toInt();
}

QDateTime Dataset::asDateTime(const QString &name) const { return TextFormat::toDateTime(value(name)); }

bool Dataset::isNull(const QString &name) const { return value(name).isNull(); }

void Dataset::setCurrent(int row)
{
    // Moving to the same row loads nothing and emits no signal.
    if (row == m_current)
        return;
    ensureLoaded(row);
    m_current = row;
    emit currentRowChanged(m_current);
}

// Only a modified row is posted. False means the post failed and the caller must not move.
bool Dataset::postIfModified() { return !isModified() || post(); }

bool Dataset::first()
{
    if (!postIfModified())
        return false;
    setCurrent(m_rows.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.isEmpty();
    return true;
}

bool Dataset::last()
{
    if (!postIfModified())
        return false;
    setCurrent(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.isEmpty();
    return true;
}

bool Dataset::next()
{
    if (!postIfModified())
        return false;
    // At the last row, next only sets eof and stays put, so a loop over next ends by testing eof.
    if (m_current + 1 >= m_rows.size()) {
        m_eof = true;
        return true;
    }
    setCurrent(m_current + 1);
    m_bof = m_eof = false;
    return true;
}

bool Dataset::prior()
{
    if (!postIfModified())
        return false;
    // At the first row, or with no row, prior only sets bof.
    if (m_current <= 0) {
        m_bof = true;
        return true;
    }
    setCurrent(m_current - 1);
    m_bof = m_eof = false;
    return true;
}

bool Dataset::moveTo(int row)
{
    // On an empty dataset, the result is true only for a negative row. The same row again is true
    // with no post, and a row past the end is clamped, so moveTo(10) on 5 rows goes to row 4.
    if (m_rows.isEmpty() || row == m_current)
        return !m_rows.isEmpty() || row < 0;
    if (!postIfModified())
        return false;
    setCurrent(qBound(0, row, int(m_rows.size()) - 1));
    m_bof = m_eof = false;
    return true;
}

bool Dataset::locate(const QString &name, const QVariant &value, LocateOptions options)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1: 未找到字段 '%2'").arg(m_name, name));
    if (!postIfModified())
        return false;
    // Locating by the key of an on-demand dataset scans the keys without loading rows, comparing
    // them as qlonglong.
    if (m_rowsOnDemand && index == onDemandKeyIndex()) {
        // The keys are at hand without reading the rows.
        const qlonglong wanted = value.toLongLong();
        for (int r = 0; r < m_rows.size(); ++r) {
            if (keyAt(r).toLongLong() == wanted) {
                setCurrent(r);
                m_bof = m_eof = false;
                return true;
            }
        }
        return false;
    }
    // Any other field needs every row loaded first.
    loadAll();
    const bool numeric = isNumericType(m_fields[index].type);
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString wanted = value.toString();
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant &cell = m_rows[r][index];
        if (cell.isNull())
            continue;
        // Numbers compare as doubles, so a cell of 10 matches the text '10.0'; text compares as
        // strings, with case as the options say.
        bool match;
        // A partial key applies to text only: locating iid 1 must not stop on iid 10.
        if (numeric)
            match = cell.toDouble() == value.toDouble();
        else if (options.partialKey)
            match = cell.toString().startsWith(wanted, cs);
        else
            match = cell.toString().compare(wanted, cs) == 0;
        if (match) {
            setCurrent(r);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

bool Dataset::sortRows(const QList<QPair<QString, Qt::SortOrder>> &keys)
{
    if (!postIfModified())
        return false;
    loadAll();
    QList<QPair<int, Qt::SortOrder>> columns;
    for (const auto &key : keys) {
        const int index = fieldIndex(key.first);
        if (index < 0)
            throw DatabaseError(QStringLiteral("%1: 未找到字段 '%2'").arg(m_name, key.first));
        columns.append({index, key.second});
    }
    // Nulls sort before any value: the result is -1 when only a is null. Text compares in pinyin
    // order.
    const auto compare = [this](const QVariant &a, const QVariant &b, int index) {
        if (a.isNull() || b.isNull())
            return int(b.isNull()) - int(a.isNull());
        const FieldType type = m_fields[index].type;
        if (isNumericType(type) || type == FieldType::Boolean) {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (type == FieldType::DateTime) {
            const QDateTime x = a.toDateTime(), y = b.toDateTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return comparePinyin(a.toString(), b.toString());
    };
    QVector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort on a vector of row indexes keeps rows with equal keys in their order. The first
    // differing column decides, and descending order flips it.
    std::stable_sort(order.begin(), order.end(), [&](int l, int r) {
        for (const auto &column : columns) {
            const int c = compare(m_rows[l][column.first], m_rows[r][column.first], column.first);
            if (c != 0)
                return column.second == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return false;
    });
    QVector<Row> sorted;
    sorted.reserve(m_rows.size());
    // The current row follows its data to its new place.
    int current = -1;
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(m_rows[order[i]]);
        if (order[i] == m_current)
            current = i;
    }
    m_rows = sorted;
    m_current = current;
    emit reset();
    emit currentRowChanged(m_current);
    return true;
}

void Dataset::edit()
{
    if (m_state == State::Inactive)
        throw DatabaseError(QStringLiteral("%1: 数据集未打开").arg(m_name));
    // When the row is already in Edit or Insert, nothing changes and m_saved keeps the values from
    // before the first edit.
    if (isModified())
        return;
    // Editing an empty dataset starts an insert instead.
    if (m_rows.isEmpty()) {
        append();
        return;
    }
    m_saved = m_rows[m_current];
    m_state = State::Edit;
    emit stateChanged();
}

void Dataset::append()
{
    if (m_state == State::Inactive)
        throw DatabaseError(QStringLiteral("%1: 数据集未打开").arg(m_name));
    // A failed post stops the command with Abort, which runCommand ends without a message.
    if (!postIfModified())
        throw Abort();
    const int row = int(m_rows.size());
    m_rows.append(Row(m_fields.size()));
    m_state = State::Insert;
    // rowInserted is emitted before the move, so views already hold the new row when
    // currentRowChanged arrives.
    emit rowInserted(row);
    setCurrent(row);
    m_bof = m_eof = false;
    emit stateChanged();
}

void Dataset::insert()
{
    if (m_state == State::Inactive)
        throw DatabaseError(QStringLiteral("%1: 数据集未打开").arg(m_name));
    if (!postIfModified())
        throw Abort();
    const int row = qMax(0, m_current);
    m_rows.insert(row, Row(m_fields.size()));
    // Set to -1 so setCurrent does not skip the move when the new row takes the current index.
    m_current = -1;
    m_state = State::Insert;
    emit rowInserted(row);
    setCurrent(row);
    m_bof = m_eof = false;
    emit stateChanged();
}

QVariant Dataset::fromStorage(const FieldDef &field, const QVariant &value) const
{
    if (value.isNull())
        return QVariant();
    switch (field.type) {
    case FieldType::DateTime:
        return readStoredDate(value);
    case FieldType::Boolean:
        // Booleans are stored as integers, and any nonzero value reads as true.
        return value.toInt() != 0;
    case FieldType::Float:
    case FieldType::Currency:
        return value.toDouble();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
        return value.toLongLong();
    case FieldType::Text:
        return value;
    }
    return value;
}

QVariant Dataset::toStorage(const FieldDef &field, const QVariant &value) const
{
    if (value.isNull()) {
        // A null is bound with the column's kind: a null double for numbers and booleans, a null
        // string otherwise.
        return isNumericType(field.type) || field.type == FieldType::Boolean ? QVariant(QMetaType::fromType<double>())
                                                                             : QVariant(QMetaType::fromType<QString>());
    }
    switch (field.type) {
    case FieldType::DateTime:
        return TextFormat::dbDateText(value.toDateTime());
    case FieldType::Boolean:
        return value.toBool() ? 1 : 0;
    case FieldType::Float:
    case FieldType::Currency:
        return value.toDouble();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
        return value.toLongLong();
    case FieldType::Text:
        return value.toString();
    }
    return value;
}

void Dataset::setValue(const QString &name, const QVariant &value)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1: 未找到字段 '%2'").arg(m_name, name));
    const FieldDef &def = m_fields[index];
    if (def.type == FieldType::AutoInc)
        throw DatabaseError(QStringLiteral("字段 '%1' 不能修改").arg(def.name));
    // Text typed for a number or a date is converted here; bad text stops with a message.
    QVariant converted;
    // Blank text clears a non-text field to null; in a text field it is kept as text.
    const bool emptyText = value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty();
    if (!value.isNull() && !(emptyText && def.type != FieldType::Text)) {
        switch (def.type) {
        // Parsing and range checks may throw before the row is touched.
        case FieldType::Float:
        case FieldType::Currency:
            // Computed values too: an amount out of range or not finite is never stored.
            converted = value.metaType().id() == QMetaType::QString
                            ? TextFormat::parseNumber(value.toString())
                            : TextFormat::checkNumber(value.toDouble(), TextFormat::numberText(value.toDouble()));
            break;
        case FieldType::SmallInt:
        case FieldType::Integer: {
            const qlonglong number = value.metaType().id() == QMetaType::QString
                                         ? TextFormat::parseInteger(value.toString())
                                         : value.toLongLong();
            // SmallInt allows -32768 to 32767; 40000 throws a ConversionError before the row
            // changes.
            if (def.type == FieldType::SmallInt && (number < -32768 || number > 32767))
                throw ConversionError(
                    QStringLiteral("'%1' 超出范围：这一栏的整数必须在 -32768 到 32767 之间").arg(number));
            converted = number;
            break;
        }
        case FieldType::DateTime:
            converted = value.metaType().id() == QMetaType::QDateTime ? value.toDateTime()
                        : value.metaType().id() == QMetaType::QDate   ? QDateTime(value.toDate(), QTime(0, 0))
                                                                      : TextFormat::parseDateTime(value.toString());
            break;
        case FieldType::Boolean:
            converted = value.metaType().id() == QMetaType::QString
                            ? (value.toString() == QLatin1String("True") || value.toString() == QLatin1String("1"))
                            : value.toBool();
            break;
        case FieldType::Text:
        case FieldType::AutoInc:
            converted = value.toString();
            // A size of 0 or less means no limit, and longer text throws before anything changes.
            if (def.size > 0 && converted.toString().size() > def.size)
                throw ConversionError(QStringLiteral("'%1' 太长：字段 '%2' 最多 %3 个字符")
                                          .arg(value.toString(), def.name)
                                          .arg(def.size));
            break;
        }
    }
    // The row enters Edit only after conversion succeeds, so bad input leaves the dataset in
    // Browse.
    if (m_state == State::Browse)
        edit();
    m_rows[m_current][index] = converted;
    // Calculated fields are worked out again after each change.
    if (calcFields)
        calcFields(*this);
    emit rowChanged(m_current);
}

void Dataset::setCalculated(const QString &name, const QVariant &value)
{
    const int index = fieldIndex(name);
    if (index >= 0 && m_current >= 0)
        m_rows[m_current][index] = value;
}

void Dataset::addEditorCommit(QObject *owner, std::function<bool()> commit)
{
    // An entry whose owner tests null is dropped at the next post.
    m_editorCommits.append({owner, std::move(commit)});
}

bool Dataset::post()
{
    // A post entered again from beforePost, calcFields or writeRow returns false instead of
    // writing twice.
    if (m_posting)
        return false;
    // A cell still being typed belongs to the row being posted.
    for (int i = int(m_editorCommits.size()) - 1; i >= 0; --i) {
        if (!m_editorCommits[i].first)
            m_editorCommits.removeAt(i);
        else if (!m_editorCommits[i].second())
            return false;
    }
    if (!isModified())
        return true;
    {
        PostingGuard guard(m_posting);
        try {
            if (beforePost)
                beforePost(*this);
        } catch (const Abort &) {
            return false;
        }
        if (calcFields)
            calcFields(*this);
        writeRow();
        // The state changes only after writeRow succeeds, so a failing write throws with the row
        // still in Edit or Insert.
        m_state = State::Browse;
        m_saved.clear();
    }
    emit rowChanged(m_current);
    emit stateChanged();
    // afterPost runs after the guard is gone, so it may post again.
    if (afterPost)
        afterPost(*this);
    return true;
}

void Dataset::writeRow()
{
    const QString table = effectiveTable();
    if (table.isEmpty())
        throw DatabaseError(QStringLiteral("%1: 无法确定要写入的表").arg(m_name));
    const int keyIndex = fieldIndex(m_keyField);
    Row &row = m_rows[m_current];
    QSqlQuery query(QSqlDatabase::database(m_connection));

    QStringList columns;
    QVariantList values;
    for (int f = 0; f < m_fields.size(); ++f) {
        const FieldDef &def = m_fields[f];
        // Calculated and AutoInc fields are never written.
        if (def.calculated || def.type == FieldType::AutoInc)
            continue;
        if (m_state == State::Insert) {
            // An insert writes non-null values. An update writes values that differ from m_saved,
            // with null-ness compared too, since a null and an empty string compare equal.
            if (row[f].isNull())
                continue;
        } else if (row[f] == m_saved.value(f) && row[f].isNull() == m_saved.value(f).isNull()) {
            continue;
        }
        columns << def.name;
        values << toStorage(def, row[f]);
    }

    if (m_state == State::Insert) {
        // With no columns the insert uses default values; two columns give "insert into t (a,b)
        // values (?,?)".
        QString text = columns.isEmpty() ? QStringLiteral("insert into %1 default values").arg(table)
                                         : QStringLiteral("insert into %1 (%2) values (%3)")
                                               .arg(table, columns.join(','),
                                                    QStringList(columns.size(), QStringLiteral("?")).join(','));
        query.prepare(text);
        for (const QVariant &v : values)
            query.addBindValue(v);
        if (!query.exec())
            throw sqlError(query.lastError(), text);
        // The new AutoInc key is read back so later updates and deletes can find the row.
        if (keyIndex >= 0 && m_fields[keyIndex].type == FieldType::AutoInc)
            row[keyIndex] = query.lastInsertId().toLongLong();
        return;
    }

    // An edit that changed nothing writes nothing.
    if (columns.isEmpty())
        return;
    if (keyIndex < 0)
        throw DatabaseError(QStringLiteral("%1: 缺少关键字段 '%2'").arg(m_name, m_keyField));
    QStringList assignments;
    for (const QString &column : columns)
        assignments << column + QStringLiteral("=?");
    const QString text = QStringLiteral("update %1 set %2 where %3=?").arg(table, assignments.join(','), m_keyField);
    query.prepare(text);
    for (const QVariant &v : values)
        query.addBindValue(v);
    // The row is found by the key it had before the edit, so an update that changes the key itself
    // still hits the right row.
    query.addBindValue(toStorage(m_fields[keyIndex], m_saved.value(keyIndex)));
    if (!query.exec())
        throw sqlError(query.lastError(), text);
}

void Dataset::cancel()
{
    // A new row is removed again; an edited row gets its saved values back.
    if (m_state == State::Insert) {
        const int row = m_current;
        m_rows.removeAt(row);
        m_state = State::Browse;
        emit rowRemoved(row);
        // Setting current to -1 makes setCurrent emit for the row now at that place. Cancelling an
        // appended row 3 of 4 moves to row 2.
        m_current = -1;
        setCurrent(qMin(row, int(m_rows.size()) - 1));
        m_eof = m_rows.isEmpty();
        emit stateChanged();
    } else if (m_state == State::Edit) {
        m_rows[m_current] = m_saved;
        m_saved.clear();
        m_state = State::Browse;
        emit rowChanged(m_current);
        emit stateChanged();
    }
}

void Dataset::deleteCurrent()
{
    // Deleting an unposted new row just discards it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_rows.isEmpty() || m_current < 0)
        return;
    // An open edit is cancelled first, so the delete uses the key as stored.
    if (m_state == State::Edit)
        cancel();
    const int keyIndex = fieldIndex(m_keyField);
    if (keyIndex < 0)
        throw DatabaseError(QStringLiteral("%1: 缺少关键字段 '%2'").arg(m_name, m_keyField));
    const QString table = effectiveTable();
    QSqlQuery query(QSqlDatabase::database(m_connection));
    const QString text = QStringLiteral("delete from %1 where %2=?").arg(table, m_keyField);
    query.prepare(text);
    query.addBindValue(toStorage(m_fields[keyIndex], m_rows[m_current][keyIndex]));
    if (!query.exec())
        throw sqlError(query.lastError(), text);
    const int row = m_current;
    m_rows.removeAt(row);
    emit rowRemoved(row);
    m_current = -1;
    // The row after the deleted one becomes current, or the last row when the last one was
    // deleted; eof is set only when no row remains.
    setCurrent(qMin(row, int(m_rows.size()) - 1));
    m_eof = m_rows.isEmpty();
}
