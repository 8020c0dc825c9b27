/*
 * Imports process or employee rows from the first sheet of a workbook into sgkgx or ryk, choosing
 * the table, columns and insert statement through layoutOf. run reads every row after the heading
 * row, converts each cell with cellValue, and throws before any write if a cell is refused. Only
 * then, inside one transaction, it optionally empties the table and inserts each row whose keyOf
 * key is new, filling pyzjh from the name column. For processes it finally passes the distinct
 * models of the inserted rows to RegisterModels.
 */
#include "basicdataimport.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

#include "basicdata/modelregistry.h"
#include "core/apperror.h"
#include "core/data/sqlerror.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/files/workbook.h"
#include "core/text/pinyininitials.h"
#include "core/text/textformat.h"

namespace BasicDataImport {

namespace {

// How cellValue converts a cell's text: Text checks the length, Price refuses anything that is not
// a number, and Rate turns it into 0.
enum class Value
{
    Text,
    Price, // must be a number
    Rate,  // empty or no number is 0
};

struct Column
{
    const char *field;
    const char *title;
    Value value;
    // 0 means no length limit.
    int size; // largest text, in characters
};

struct Layout
{
    const char *table;
    QList<Column> columns; // in sheet order; the first two are the key and must be filled
    // processes use 2 (model and process number) and employees use 1 (employee number).
    int keyColumns;
    const char *nameField; // its pinyin initials fill pyzjh
    QStringList insertSql;
    bool registerModels;
};

const Layout &layoutOf(Kind kind)
{
    // Imported processes get the coefficient 1: an empty one would zero their pay.
    static const Layout processes{"sgkgx",
                                  {{"hh", "型号", Value::Text, 50},
                                   {"gxbh", "工序编号", Value::Text, 40},
                                   {"gxmc", "工序名称", Value::Text, 220},
                                   {"dw", "单位", Value::Text, 50},
                                   {"gxdj", "单价", Value::Price, 0}},
                                  2,
                                  "gxmc",
                                  {QStringLiteral("insert into sgkgx(hh,gxbh,gxmc,gxdj,pyzjh,dw,xs )"),
                                   QStringLiteral(" values( :hh,:gxbh,:gxmc,:gxdj,:pyzjh,:dw,1 )")},
                                  true};
    static const Layout employees{"ryk",
                                  {{"ygbh", "员工编号", Value::Text, 50},
                                   {"ygxm", "员工姓名", Value::Text, 50},
                                   {"bmmc", "所属部门", Value::Text, 80},
                                   {"jsdj", "计时单价", Value::Rate, 0}},
                                  1,
                                  "ygxm",
                                  {QStringLiteral("insert into ryk(ygbh,ygxm,bmmc,pyzjh,jsdj )"),
                                   QStringLiteral(" values(:ygbh,:ygxm,:bmmc,:pyzjh,:jsdj )")},
                                  false};
    // Any kind other than Processes gets the employee layout.
    return kind == Kind::Processes ? processes : employees;
}

// Keys compare as the database does: without regard to the case of ASCII letters.
QString keyOf(const QStringList &values, int keyColumns)
{
    // The 0x1f separator keeps ("a","bc") and ("ab","c") as different keys.
    QString key = values.mid(0, keyColumns).join(QChar(0x1f));
    // Only A–Z are lowered, so {"AB-1","01"} becomes "ab-1␟01", while non-ASCII letters keep their
    // case.
    for (QChar &c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return key;
}

// The keys present in the table; for processes also the spelling of each model present.
QSet<QString> presentKeys(const Layout &layout, QHash<QString, QString> *spellings)
{
    QStringList fields;
    for (int i = 0; i < layout.keyColumns; ++i)
        fields << QString::fromLatin1(layout.columns[i].field);
    // The shared query qcx is closed before and after use, so it is left free for the next user.
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select %1 from %2").arg(fields.join(','), QString::fromLatin1(layout.table)));
    q->open();
    QSet<QString> keys;
    for (q->first(); !q->eof(); q->next()) {
        QStringList values;
        for (const QString &field : std::as_const(fields))
            values << q->asString(field);
        keys.insert(keyOf(values, layout.keyColumns));
        // The first spelling read for a model wins; spellings is dereferenced only when
        // registerModels is set.
        if (layout.registerModels && !spellings->contains(keyOf(values, 1)))
            spellings->insert(keyOf(values, 1), values[0]);
    }
    q->close();
    return keys;
}

// row is the 1-based sheet row, used only in error text.
QVariant cellValue(const Column &column, const QString &text, int row)
{
    const auto refuse = [&](const QString &why) {
        return AppError(
            QStringLiteral("第 %1 行：%2%3，没有导入任何数据！").arg(row).arg(QString::fromUtf8(column.title), why));
    };
    switch (column.value) {
    case Value::Text:
        // With size 50, a 51-character name throws and aborts the whole import.
        if (column.size && text.size() > column.size)
            throw refuse(QStringLiteral("超过 %1 个字").arg(column.size));
        return TextFormat::nonNullText(text);
    case Value::Price:
        try {
            return TextFormat::parseNumber(text);
        } catch (const ConversionError &) {
            throw refuse(QStringLiteral("“%1”不是数字").arg(text));
        }
    case Value::Rate: {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return 0.0;
        try {
            return TextFormat::parseNumber(text);
        } catch (const ConversionError &error) {
            throw refuse(error.message());
        }
    }
    }
    return {};
}

struct Row
{
    QStringList texts;
    QVariantList values;
};

} // namespace

Result run(Kind kind, const QString &path, bool replace, const Progress &progress)
{
    const Layout &layout = layoutOf(kind);
    const Workbook book = Workbook::open(path);
    // A workbook without sheets gives 0 rows, so nothing is read and the import inserts nothing.
    const int rows = book.sheetCount() > 0 ? book.rowCount(0) : 0;

    // Everything is read and checked before anything is written.
    Result result;
    QList<Row> read;
    read.reserve(rows);
    // Row 0 is the heading row and is never read as data; r + 1 is the row number the user sees.
    for (int r = 1; r < rows; ++r) {
        Row row;
        row.texts.reserve(layout.columns.size());
        row.values.reserve(layout.columns.size());
        for (int c = 0; c < layout.columns.size(); ++c)
            row.texts << book.cellText(0, r, c).trimmed();
        if (row.texts[0].isEmpty() && row.texts[1].isEmpty())
            continue; // a blank line
        // A row with only one of its first two cells filled is counted as skipped and not refused.
        if (row.texts[0].isEmpty() || row.texts[1].isEmpty()) {
            ++result.skipped;
            continue;
        }
        // A merged title in row 1 pushes the headings down to row 2, where they would be stored as data.
        const QString firstTitle = QString::fromUtf8(layout.columns[0].title);
        if (row.texts[0].compare(firstTitle, Qt::CaseInsensitive) == 0)
            throw AppError(
                QStringLiteral("第 %1 行：%2“%3”是标题，不是数据。只有第 1 行是标题，请删去多余的标题行后再导入，"
                               "没有导入任何数据！")
                    .arg(r + 1)
                    .arg(firstTitle, row.texts[0]));
        for (int c = 0; c < layout.columns.size(); ++c)
            row.values << cellValue(layout.columns[c], row.texts[c], r + 1);
        read << row;
    }

    // Only commit, called last, is shown here; every throw below happens before it.
    Transaction transaction;
    if (replace) {
        Dataset *q = dbhouse->qup;
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("delete from %1 ").arg(QString::fromLatin1(layout.table)));
        q->exec();
    }
    QHash<QString, QString> spellings; // a model's key, the spelling its processes keep
    // With replace, the table has just been emptied, so only repeats within the sheet are skipped
    // and no earlier spellings exist.
    QSet<QString> keys = replace ? QSet<QString>() : presentKeys(layout, &spellings);
    QSet<QString> models;
    // One statement prepared once for all rows: preparing it per row would double the time of a large import.
    QSqlQuery insert(dbhouse->database());
    const QString insertSql = layout.insertSql.join('\n');
    if (!insert.prepare(insertSql))
        throw sqlError(insert.lastError(), insertSql);
    // Processes find gxmc at index 2 and employees find ygxm at index 1; 0 is the fallback.
    const int nameColumn = [&] {
        for (int c = 0; c < layout.columns.size(); ++c)
            if (qstrcmp(layout.columns[c].field, layout.nameField) == 0)
                return c;
        return 0;
    }();
    // Built once so that each row binds ":hh", ":gxbh" and so on without rebuilding names; pyzjh
    // is bound separately because it is not a sheet column.
    QStringList placeholders;
    for (const Column &column : layout.columns)
        placeholders << QLatin1Char(':') + QLatin1String(column.field);
    for (qsizetype i = 0; i < read.size(); ++i) {
        const Row &row = read.at(i);
        const QString key = keyOf(row.texts, layout.keyColumns);
        // A key already in the table, or seen earlier in this sheet, is counted as skipped and not
        // inserted.
        if (keys.contains(key)) {
            ++result.skipped;
            continue;
        }
        keys.insert(key);
        for (int c = 0; c < layout.columns.size(); ++c)
            insert.bindValue(placeholders[c], row.values[c]);
        insert.bindValue(QStringLiteral(":pyzjh"), TextFormat::nonNullText(PinyinInitials(row.texts[nameColumn])));
        if (!insert.exec())
            throw sqlError(insert.lastError(), insertSql);
        ++result.imported;
        // Progress advances only on inserted rows, so the last call reaches read.size() only if
        // the last row was inserted.
        if (progress)
            progress(int(i) + 1, int(read.size()));
        if (layout.registerModels) {
            // Models compare without case as the keys do: the first spelling stays, in x_hhb as in sgkgx.
            const QString model = keyOf({row.texts[0]}, 1);
            if (!spellings.contains(model))
                spellings.insert(model, row.texts[0]);
            models.insert(model);
        }
    }
    // Each distinct model of this import is passed once, in its kept spelling; for employees the
    // list stays empty.
    QStringList registered;
    for (const QString &model : std::as_const(models))
        registered << spellings.value(model);
    RegisterModels(registered);
    // The table change and the model registration are committed together, after everything else
    // has succeeded.
    transaction.commit();
    return result;
}

} // namespace BasicDataImport
