#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QSqlQuery;
class QSqlRecord;

enum class FieldType
{
    Text,
    Float,
    SmallInt,
    Integer,
    DateTime,
    Boolean,
    AutoInc,
    Currency
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;          // maximum length of a text field; 0 for none
    QString displayFormat; // "0.00000"; empty for the shortest text
    bool calculated = false;
    bool readOnly = false;
};

struct LocateOptions
{
    bool caseInsensitive = false;
    bool partialKey = false;
};

// A cursor over the rows of one statement, with one current row, one pending edit, a post when the cursor moves
// and hooks around the post. open() fetches every row into the dataset; post() writes the row back by its key.
class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert
    };

    // A dataset runs on the connection its creator gives it.
    Dataset(const QString &name, const QString &connection, QObject *parent = nullptr);
    ~Dataset() override;

    // SQL text and parameters; a statement stays until replaced.
    void clearSql();
    void addSql(const QString &line);
    void setSql(const QString &text);
    QString sql() const { return m_sql.join('\n'); }
    void setParam(const QString &name, const QVariant &value); // QDate/QDateTime bind as the stored text form
    void setParamNull(const QString &name);

    void open();  // runs a select and fetches every row (see setFetchOnDemand)
    int exec();   // runs an insert, update or delete; returns the rows affected
    void close(); // drops a pending edit
    bool isOpen() const { return m_state != State::Inactive; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Open with at least one row: what buttons acting on the current row ask first.
    bool hasRows() const { return isOpen() && !isEmpty(); }

    // Persistent fields fix the columns a statement must return; without them the statement's columns are used.
    void setFieldDefs(const QList<FieldDef> &fields);
    const QList<FieldDef> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // -1 when absent; names without regard to case
    const FieldDef &field(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // The table and key column posts and deletes write to; by default the table after "from" and "iid".
    void setUpdateTable(const QString &table, const QString &keyField = QStringLiteral("iid"));
    // For lists of many rows: open() reads only the integer key of every row (so the count, the order and a locate
    // by key are there at once) and a row's other fields are read, a block of rows at a time, when a grid, an
    // export or the cursor first reads them. A locate on another field or a local sort reads every row first.
    // Rows without such a key (no persistent fields holding it: summaries) are run once into a temporary table and
    // read from there the same way; they do not change until the next open().
    void setFetchOnDemand(bool onDemand);

    // Reading the current row.
    QVariant value(const QString &name) const;
    QString asString(const QString &name) const;
    double asFloat(const QString &name) const;
    int asInteger(const QString &name) const;
    QDateTime asDateTime(const QString &name) const;
    bool isNull(const QString &name) const;
    // The current row's value as stored, before the pending edit (Null for a row not stored yet).
    QVariant storedValue(const QString &name) const;
    // Reading any row (for grids and exports).
    QVariant valueAt(int row, int fieldIndex) const;
    // Reads the rows [from, to) once, in order, each as its values in field order: for one pass over many rows (a
    // report's layout). Rows read on demand are read for the call and not kept, so that a pass over a year's
    // summary does not leave every row in memory.
    void readRows(int from, int to, const std::function<void(int row, const QVector<QVariant> &values)> &visit);

    // Cursor; every move first posts a pending edit, and a refused post stops the move.
    bool first();
    bool next();
    bool prior();
    bool last();
    bool moveTo(int row); // 0-based
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const { return m_current + 1; } // 1-based; 0 when empty
    int currentRow() const { return m_current; }
    int recordCount() const { return int(m_rows.size()); }
    bool locate(const QString &field, const QVariant &value, LocateOptions options = {});
    // Reorders the loaded rows (a grid's local sort); the current record stays current. Nulls sort first.
    bool sortRows(const QList<QPair<QString, Qt::SortOrder>> &keys);

    // Editing.
    State state() const { return m_state; }
    void edit(); // on an empty dataset it appends
    void append();
    void insert();
    void setValue(const QString &name, const QVariant &value);      // starts an edit when browsing
    void setCalculated(const QString &name, const QVariant &value); // for the calculated-fields callback
    bool post();                                                    // false when a before-post hook refused
    void cancel();
    void deleteCurrent();
    bool isModified() const { return m_state == State::Edit || m_state == State::Insert; }

    // Hooks. beforePost may set fields, or throw to stop the post (Abort stops silently).
    // afterPost runs in Browse state once the row is stored; it may edit, post or delete again.
    std::function<void(Dataset &)> beforePost;
    std::function<void(Dataset &)> afterPost;
    std::function<void(Dataset &)> calcFields;

    // Bound grids register here to commit an open cell editor before a post (else F2 loses the cell being
    // typed); a callback that returns false refuses the post. Dropped when the owner is destroyed.
    void addEditorCommit(QObject *owner, std::function<bool()> commit);

signals:
    void reset();
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentRowChanged(int row);
    void stateChanged();

private:
    using Row = QVector<QVariant>; // a row not read yet holds only its key
    static constexpr int FetchBlock = 256;

    void prepare(QSqlQuery &query) const;
    // Binds every placeholder of `text` in `query` to its parameter, Null when none was set.
    void bindParams(QSqlQuery &query, const QString &text) const;
    void buildFieldsFromRecord(const QSqlRecord &record);
    QVector<int> fieldColumns(const QSqlRecord &record, bool define);
    QVector<bool> typesToDecide(bool defined) const;
    // `valueAt(column)` gives a column of the statement's current row as Qt's SQLite driver reads it.
    template <typename ValueAt>
    Row readRow(const ValueAt &valueAt, const QVector<int> &columns, QVector<bool> &typeUndecided,
                QHash<qint64, QVariant> &dates);
    int onDemandKeyIndex() const; // the key field when it can fetch on demand, else -1
    void openKeys();
    bool isLoaded(int row) const;
    QVariant keyAt(int row) const;
    using RowSink = std::function<void(int row, Row &&values)>;
    void fetchRows(int from, int to, bool always = false);
    void readKeyedRows(int from, int to, bool always, const RowSink &store);
    void opened();
    void openSnapshot();
    void fetchSnapshotRows(int from, int to, bool first = false);
    void readSnapshotRows(int from, int to, bool first, const RowSink &store);
    void dropSnapshot();
    void fetchBlock(int from, int to);
    void calcFetched(const QList<int> &rows);
    void ensureLoaded(int row);
    void loadAll();
    void setCurrent(int row);
    bool postIfModified();
    QVariant toStorage(const FieldDef &field, const QVariant &value) const;
    QVariant fromStorage(const FieldDef &field, const QVariant &value) const;
    void writeRow();
    QString effectiveTable() const;

    QString m_name;
    QString m_connection;
    // The last write statement stays prepared while its text stays the same, so that a loop of inserts
    // prepares it once; close() drops it (also before the connection closes).
    std::unique_ptr<QSqlQuery> m_execQuery;
    QString m_execText;
    QStringList m_sql;
    QList<QPair<QString, QVariant>> m_params;
    QList<FieldDef> m_fields;
    bool m_persistent = false;
    QHash<QString, int> m_index; // lower-case name -> field position
    QString m_table;
    QString m_keyField = QStringLiteral("iid");

    QVector<Row> m_rows;
    bool m_fetchOnDemand = false;
    bool m_rowsOnDemand = false;   // the open rows are read on demand
    QString m_snapshot;            // the temporary table the open rows are read from, when they have no key
    QVector<bool> m_typeUndecided; // of the snapshot's fields without fixed type: decided by their first value
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    Row m_saved; // the current row as it was before the edit
    bool m_posting = false;
    QList<QPair<QPointer<QObject>, std::function<bool()>>> m_editorCommits;
};
