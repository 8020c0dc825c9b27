/*
 * Implements the rules an entry screen gives its sheet: copying header fields into rows with type
 * conversion, the checks run before each row write, and the SQL pieces shared by the save and the
 * over-quantity check. beforeWrite refuses a row whose required header field is empty, copies the
 * header, stamps the operator and the amount, and, when given AcceptedTotals, weighs the write in
 * weighWrite. orderTotals runs one grouped statement over jjgz_sgk, or over SheetAsWritten, where
 * the current row's pending values replace its stored ones, and adds each total's saved jjgzbak
 * quantity and limit. weighWrite asks about the one total that holds the current row; on refusal
 * it calls refuse and throws Abort. fillProcess and followProcess keep a row's process name, unit
 * and price matching its process number.
 */
#include "sheetrules.h"

#include <QHash>
#include <algorithm>
#include <climits>

#include "core/apperror.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/requiredfields.h"
#include "core/text/textformat.h"
#include "pieceentry/entrysheet.h"

namespace {

// Header texts reach the row as the field's type requires: dates and whole numbers must convert, the wage year
// and month must be in range. Each refusal says which header value is wrong.
void setFromHeader(Dataset &sheet, const QString &field, const QString &text)
{
    // nf and yf are matched by name before the type switch, so they always go through the wage
    // year and month parsers, whatever their column type.
    if (field.compare(QLatin1String("nf"), Qt::CaseInsensitive) == 0) {
        sheet.setValue(field, TextFormat::parseWageYear(text));
        return;
    }
    if (field.compare(QLatin1String("yf"), Qt::CaseInsensitive) == 0) {
        sheet.setValue(field, TextFormat::parseWageMonth(text));
        return;
    }
    // Fields other than dates and integers take the header text unconverted.
    switch (sheet.field(field).type) {
    case FieldType::DateTime:
        sheet.setValue(field, TextFormat::parseDateTime(text));
        break;
    case FieldType::SmallInt:
    case FieldType::Integer:
        sheet.setValue(field, TextFormat::parseInteger(text));
        break;
    default:
        sheet.setValue(field, text);
    }
}

} // namespace

void SheetRules::copyHeader(Dataset &sheet, const QList<HeaderField> &fields)
{
    // The row is put into edit mode once; header fields used only by the save (Saved) are skipped.
    sheet.edit();
    for (const HeaderField &header : fields) {
        if (header.written())
            setFromHeader(sheet, header.field, FieldText(header.from));
    }
}

void SheetRules::beforeWrite(Dataset &sheet, AcceptedTotals *accepted)
{
    // A null required means no requirement; only an empty text refuses.
    if (required && FieldText(required).isEmpty()) {
        messages().showMessage(requiredMessage);
        // Throwing before any header copy leaves the row exactly as typed, and the write does not
        // happen.
        throw Abort();
    }
    for (const HeaderField &header : copied) {
        if (header.written())
            setFromHeader(sheet, header.field, FieldText(header.from));
    }
    if (stampOperator)
        sheet.setValue(QStringLiteral("czy"), dbhouse->CurrentUserCode);
    if (amount) {
        // The amount is computed after the header copy, from the row as it now stands.
        const double je = Tdbhouse::RowAmount(sheet);
        TextFormat::checkNumber(je, QStringLiteral("金额（单价×数量）%1").arg(TextFormat::numberText(je)));
        sheet.setValue(QStringLiteral("je"), je);
    }
    // The save passes no AcceptedTotals, so this per-row question is skipped there.
    if (accepted)
        weighWrite(sheet, *accepted);
}

QString SheetRules::savedText(const QString &column) const
{
    // A header field the save takes becomes a bound parameter. With copied holding {"ygbh", Edit1,
    // WrittenAndSaved}, savedText("ygbh") gives ":ygbh"; a column not taken gives
    // "coalesce(jjgz_sgk.ygbh,'')".
    for (const HeaderField &header : copied) {
        if (header.saved() && header.field.compare(column, Qt::CaseInsensitive) == 0)
            return QLatin1Char(':') + column;
    }
    return QStringLiteral("coalesce(jjgz_sgk.%1,'')").arg(column);
}

// The leading colon is how savedText marks a header parameter, so no colon means the employee
// comes from each row.
bool SheetRules::employeeFromRow() const { return !savedText(QStringLiteral("ygbh")).startsWith(QLatin1Char(':')); }

QString SheetRules::savedRows() const
{
    // Every saved row needs a process number; when the employee comes from the row, the row needs
    // a code, or a name with a NULL code.
    QString where = QStringLiteral(" coalesce(gxbh,'')<>'' ");
    if (employeeFromRow())
        where += QStringLiteral(" and (ygbh<>'' or (ygbh is null and ygxm is not null)) ");
    if (onlyWithAmount)
        where += QStringLiteral(" and %1<>0 ").arg(Tdbhouse::RowAmountSql());
    return where;
}

// The union keeps every stored row except the current iid and adds the current row's pending
// values under that iid. With no current row, :cur is NULL, "iid is not NULL" keeps every row with
// an iid, and :hascur false drops the added row. The alias jjgz_sgk lets the same clauses apply
// unchanged.
const QString SheetRules::SheetAsWritten = QStringLiteral(
    "(select iid,hh,gxbh,ygbh,ygxm,gxdj,sl,djh from jjgz_sgk where iid is not :cur union all "
    "select :cur,:cur_hh,:cur_gxbh,:cur_ygbh,:cur_ygxm,:cur_gxdj,:cur_sl,:cur_djh where :hascur) as jjgz_sgk");

void SheetRules::bindAsWritten(Dataset *q, const Dataset &sheet) const
{
    // A negative currentRow means no current row: hascur is false and every cur_ parameter is
    // bound NULL or empty.
    const bool current = sheet.currentRow() >= 0;
    q->setParam(QStringLiteral("hascur"), current);
    q->setParam(QStringLiteral("cur"), current ? sheet.value(QStringLiteral("iid")) : QVariant());
    // The model is the one the write gives the row (the header widget when set), so the total is
    // weighed under the model the row will be saved with.
    q->setParam(QStringLiteral("cur_hh"), current ? modelOf(sheet) : QString());
    for (const char *field : {"gxbh", "ygbh", "ygxm", "gxdj", "sl", "djh"})
        q->setParam(QStringLiteral("cur_") + QLatin1String(field),
                    current ? sheet.value(QLatin1String(field)) : QVariant());
}

QString SheetRules::acceptedOrder(const QString &rowModel, const QString &rowOrder) const
{
    // Both arguments are SQL expressions pasted in as given, e.g. "g.hh" and "g.djh" give
    // "x_ddb.htbh=g.djh and x_ddb.hh=g.hh".
    QString condition = QStringLiteral("x_ddb.htbh=") + rowOrder;
    if (orderOfRowsModel)
        condition += QStringLiteral(" and x_ddb.hh=") + rowModel;
    return condition;
}

// Saved records are summed once per model, process and order, whatever the number of sheet rows.
QList<OrderTotal> SheetRules::orderTotals(const Dataset &sheet, bool asWritten) const
{
    // Each is either a header parameter such as ":hh" or the row column wrapped in coalesce, as
    // savedText decides.
    const QString rowModel = savedText(QStringLiteral("hh"));
    const QString rowOrder = savedText(QStringLiteral("djh"));
    Dataset *q = dbhouse->qhdgx;
    q->close();
    q->clearSql();
    // The inner g groups the saved rows case-insensitively by model, process and order. It sums
    // their quantities, lists the iids of rows with a nonzero quantity and flags the group holding
    // :cur. Outside, lim is the order's zsl times the process's xs, and saved is the matching
    // jjgzbak quantity. Groups without an accepted order or a known process are dropped. With
    // asWritten, the having clause keeps only the current row's group.
    q->addSql(QStringLiteral(
                  "select g.*, "
                  "(select sgkgx.gxmc from sgkgx where sgkgx.hh=g.hh and sgkgx.gxbh=g.gxbh limit 1) as gxmc, "
                  "coalesce((select x_ddb.zsl from x_ddb where %1 limit 1),0)*"
                  "coalesce((select sgkgx.xs from sgkgx where sgkgx.hh=g.hh and sgkgx.gxbh=g.gxbh limit 1),0) as lim, "
                  "coalesce((select sum(jjgzbak.sl) from jjgzbak where jjgzbak.hh=g.hh and jjgzbak.gxbh=g.gxbh and "
                  "jjgzbak.djh=g.djh),0) as saved "
                  "from (select %2 as hh, jjgz_sgk.gxbh as gxbh, %3 as djh, total(jjgz_sgk.sl) as sheet, "
                  "group_concat(case when coalesce(jjgz_sgk.sl,0)<>0 then jjgz_sgk.iid end) as rowids, "
                  "max(jjgz_sgk.iid is :cur) as cur from %4 where %5 "
                  "group by %2 collate nocase, jjgz_sgk.gxbh collate nocase, %3 collate nocase %6) as g "
                  "where exists (select * from x_ddb where %1) and "
                  "exists (select * from sgkgx where sgkgx.hh=g.hh and sgkgx.gxbh=g.gxbh) ")
                  .arg(acceptedOrder(QStringLiteral("g.hh"), QStringLiteral("g.djh")), rowModel, rowOrder,
                       asWritten ? SheetAsWritten : QStringLiteral("jjgz_sgk"), savedRows(),
                       asWritten ? QStringLiteral("having max(jjgz_sgk.iid is :cur)") : QString()));
    // Saved header fields are bound under their own names, which are the parameters savedText put
    // into the statement; nonNullText pairs with the coalesce(...,'') the row columns get.
    for (const HeaderField &header : copied) {
        if (header.saved())
            q->setParam(header.field, TextFormat::nonNullText(FieldText(header.from)));
    }
    // Only the as-written form uses the cur_ parameters; the plain form needs :cur just for the
    // group flag.
    if (asWritten)
        bindAsWritten(q, sheet);
    else
        q->setParam(QStringLiteral("cur"), sheet.currentRow() >= 0 ? sheet.value(QStringLiteral("iid")) : QVariant());
    q->open();
    // The sheet's rows by iid, to name a total's rows by their place on the sheet.
    QHash<qlonglong, int> position;
    // Row positions are built only when rows are to be named; as-written totals leave their rows
    // empty.
    if (!asWritten) {
        const int key = sheet.fieldIndex(QStringLiteral("iid"));
        for (int row = 0; row < sheet.recordCount(); ++row)
            position.insert(sheet.valueAt(row, key).toLongLong(), row);
    }
    QList<OrderTotal> totals;
    for (q->first(); !q->eof(); q->next()) {
        OrderTotal total{q->asString(QStringLiteral("hh")), q->asString(QStringLiteral("gxbh")),
                         q->asString(QStringLiteral("djh")), q->asString(QStringLiteral("gxmc"))};
        total.limit = q->asFloat(QStringLiteral("lim"));
        // The saved and sheet quantities add up. For example, 80 already saved plus sheet rows of
        // 30 and 10 gives 120; with zsl 100 and xs 1, the limit is 100.
        total.total = q->asFloat(QStringLiteral("saved")) + q->asFloat(QStringLiteral("sheet"));
        // rowids is a comma list such as "12,15"; an iid with no position, e.g. every iid in the
        // as-written case, is skipped.
        for (const QString &iid : q->asString(QStringLiteral("rowids")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (const auto at = position.constFind(iid.toLongLong()); at != position.cend())
                total.rows << *at;
        }
        std::sort(total.rows.begin(), total.rows.end());
        total.holdsCurrent = q->asInteger(QStringLiteral("cur")) != 0;
        totals << total;
    }
    q->close();
    // In the order of the sheet's rows.
    std::stable_sort(totals.begin(), totals.end(), [](const OrderTotal &a, const OrderTotal &b) {
        return (a.rows.isEmpty() ? INT_MAX : a.rows.first()) < (b.rows.isEmpty() ? INT_MAX : b.rows.first());
    });
    return totals;
}

bool SheetRules::keepsExcess(const OrderTotal &total, const QString &rows) const
{
    const QString line1 = rows + QStringLiteral("产品名称:") + total.model + QStringLiteral(" ") +
                          QStringLiteral("工序名称:") + total.processName;
    const QString line2 = QStringLiteral("超过数量为：") + TextFormat::numberText(total.total - total.limit) +
                          QStringLiteral("  ") + QStringLiteral("是否还要保存，如果要保存请点击 继续保存 按钮！");
    // Without a confirmExcess callback the answer is false, so the excess is refused.
    return confirmExcess && confirmExcess(line1, line2);
}

// A write is asked about when it raises its total past the limit and past what the clerk kept: a row typed back
// after it was zeroed, a negative row raised. Writing a row again as it was, or lowering it, asks nothing.
void SheetRules::weighWrite(Dataset &sheet, AcceptedTotals &accepted)
{
    // With the reminder off, or an empty key cell, no write is weighed.
    if (!dbhouse->reminderOn() || sheet.asString(keyField).isEmpty())
        return;
    // The as-written form yields at most the one total holding the current row; it is empty when
    // that row is not saved or its order or process is not accepted.
    const QList<OrderTotal> totals = orderTotals(sheet, true);
    if (totals.isEmpty())
        return;
    const OrderTotal &total = totals.first();
    // No question when the total is not over, is already kept, or the row does not rise above what
    // it held. For example, a row written as 20 under the same total and now typed as 15 passes,
    // while 25 is asked about.
    if (!total.over() || accepted.covers(total) || sheet.asFloat(QStringLiteral("sl")) <= storedShare(sheet, total))
        return;
    if (keepsExcess(total, QString())) {
        accepted.accept(total);
        return;
    }
    // refuse adjusts the row first; the Abort then stops the pending write.
    refuse(sheet);
    throw Abort();
}

double SheetRules::storedShare(const Dataset &sheet, const OrderTotal &total) const
{
    // A row never written (NULL stored quantity) holds nothing yet.
    const QVariant quantity = sheet.storedValue(QStringLiteral("sl"));
    if (quantity.isNull())
        return 0;
    // Where the header supplies model or order, the stored row is taken to have had the header's
    // value.
    const QString storedModel = model ? FieldText(model) : sheet.storedValue(QStringLiteral("hh")).toString();
    const QString storedOrder = order ? FieldText(order) : sheet.storedValue(QStringLiteral("djh")).toString();
    const bool same = Tdbhouse::SameText(storedModel, total.model) &&
                      Tdbhouse::SameText(sheet.storedValue(QStringLiteral("gxbh")).toString(), total.process) &&
                      Tdbhouse::SameText(storedOrder, total.order);
    return same ? quantity.toDouble() : 0;
}

void SheetRules::refuse(Dataset &sheet)
{
    const QVariant accepted = sheet.storedValue(QStringLiteral("sl"));
    // Only a stored, nonzero quantity counts as accepted; a stored 0 is treated like a new row.
    const bool wasAccepted = !accepted.isNull() && accepted.toDouble() != 0;
    try {
        if (wasAccepted)
            sheet.cancel(); // the row as it was written, with its accepted quantity
        else if (dropRefused)
            sheet.deleteCurrent(); // drops the pending edit and the stored row; the cursor moves to the next row
        else
            sheet.setValue(QStringLiteral("sl"), 0);
    } catch (const AppError &) {
        // the refusal stands whether or not the row could be removed
    }
    // The cursor goes to the quantity when the row was reverted, otherwise to refusalField.
    if (refused)
        refused(wasAccepted ? QStringLiteral("sl") : refusalField);
}

QString SheetRules::modelOf(const Dataset &sheet) const
{
    return model ? FieldText(model) : sheet.asString(QStringLiteral("hh"));
}

QString SheetRules::orderOf(const Dataset &sheet) const
{
    return order ? FieldText(order) : sheet.asString(QStringLiteral("djh"));
}

void SheetRules::fillProcess(Dataset &sheet, const Dataset &process)
{
    sheet.edit();
    // The model as typed stays where the database takes it for the process's.
    const QString model = process.asString(QStringLiteral("hh"));
    if (!Tdbhouse::SameText(sheet.asString(QStringLiteral("hh")), model))
        sheet.setValue(QStringLiteral("hh"), model);
    sheet.setValue(QStringLiteral("gxbh"), process.asString(QStringLiteral("gxbh")));
    sheet.setValue(QStringLiteral("gxmc"), process.asString(QStringLiteral("gxmc")));
    sheet.setValue(QStringLiteral("gxdj"), process.asFloat(QStringLiteral("gxdj")));
    sheet.setValue(QStringLiteral("dw"), process.asString(QStringLiteral("dw")));
}

void SheetRules::followProcess(Dataset &sheet) const
{
    // The lookup uses the model the write would give the row, so a header model takes precedence
    // over the row's hh.
    const std::unique_ptr<Dataset> process = EntrySheet::FindProcess(modelOf(sheet), sheet.asString("gxbh"));
    if (!process->isEmpty()) {
        fillProcess(sheet, *process);
        return;
    }
    // No process of the model: nothing of the process the row held stays under the number typed.
    sheet.setValue(QStringLiteral("gxmc"), QStringLiteral(""));
    sheet.setValue(QStringLiteral("dw"), QStringLiteral(""));
    sheet.setValue(QStringLiteral("gxdj"), QVariant());
}
