#include "sheetrules.h"

#include <QScopeGuard>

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
    if (field.compare(QLatin1String("nf"), Qt::CaseInsensitive) == 0) {
        sheet.setValue(field, TextFormat::parseWageYear(text));
        return;
    }
    if (field.compare(QLatin1String("yf"), Qt::CaseInsensitive) == 0) {
        sheet.setValue(field, TextFormat::parseWageMonth(text));
        return;
    }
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
    sheet.edit();
    for (const HeaderField &header : fields) {
        if (header.written())
            setFromHeader(sheet, header.field, FieldText(header.from));
    }
}

void SheetRules::beforeWrite(Dataset &sheet)
{
    if (required && FieldText(required).isEmpty()) {
        messages().showMessage(requiredMessage);
        throw Abort();
    }
    for (const HeaderField &header : copied) {
        if (header.written())
            setFromHeader(sheet, header.field, FieldText(header.from));
    }
    if (stampOperator)
        sheet.setValue(QStringLiteral("czy"), dbhouse->CurrentUserCode);
    if (amount) {
        const double je = Tdbhouse::RowAmount(sheet);
        TextFormat::checkNumber(je, QStringLiteral("金额（单价×数量）%1").arg(TextFormat::numberText(je)));
        sheet.setValue(QStringLiteral("je"), je);
    }
    checkOrderQuantity(sheet);
}

void SheetRules::afterWrite(const Dataset &sheet)
{
    if (m_beingWritten)
        m_weighed.insert(sheet.value(QStringLiteral("iid")).toLongLong(), *m_beingWritten);
    m_beingWritten.reset();
}

bool SheetRules::Weighing::operator==(const Weighing &other) const
{
    return Tdbhouse::SameText(model, other.model) && Tdbhouse::SameText(process, other.process) &&
           Tdbhouse::SameText(order, other.order) && quantity == other.quantity;
}

// A row without a quantity adds nothing to the order, whatever the order already holds. A row as it was last
// weighed is not weighed again: clicking it or writing it again asks nothing.
bool SheetRules::needsWeighing(const QVariant &iid, const Weighing &row) const
{
    if (row.quantity == 0 || !dbhouse->reminderOn())
        return false;
    const auto last = iid.isNull() ? m_weighed.cend() : m_weighed.constFind(iid.toLongLong());
    return last == m_weighed.cend() || !(*last == row);
}

QString SheetRules::acceptedOrder(const QString &rowModel, const QString &rowOrder) const
{
    QString condition = QStringLiteral("x_ddb.htbh=") + rowOrder;
    if (orderOfRowsModel)
        condition += QStringLiteral(" and x_ddb.hh=") + rowModel;
    return condition;
}

void SheetRules::checkOrderQuantity(Dataset &sheet)
{
    m_beingWritten.reset();
    if (sheet.asString(keyField).isEmpty())
        return;
    const Weighing row{modelOf(sheet), sheet.asString(QStringLiteral("gxbh")), orderOf(sheet),
                       sheet.asFloat(QStringLiteral("sl"))};
    switch (weighIfChanged(sheet, row, m_saving ? SavedRowName(sheet) : QString())) {
    case Weight::None:
        return;
    case Weight::Refused:
        throw Abort();
    default:
        m_beingWritten = row; // weighed once it is written
    }
}

bool SheetRules::writeForSave(Dataset &sheet)
{
    m_saving = true;
    const auto written = qScopeGuard([this] { m_saving = false; });
    sheet.edit();
    return sheet.post();
}

QString SheetRules::SavedRowName(const Dataset &sheet) { return QStringLiteral("第%1行 ").arg(sheet.currentRow() + 1); }

bool SheetRules::weighWritten(Dataset &sheet)
{
    const Weighing row{sheet.asString(QStringLiteral("hh")), sheet.asString(QStringLiteral("gxbh")), orderOf(sheet),
                       sheet.asFloat(QStringLiteral("sl"))};
    switch (weighIfChanged(sheet, row, SavedRowName(sheet))) {
    case Weight::None:
        return true;
    case Weight::Refused:
        return false;
    default:
        m_weighed.insert(sheet.value(QStringLiteral("iid")).toLongLong(), row);
        return true;
    }
}

SheetRules::Weight SheetRules::weighIfChanged(Dataset &sheet, const Weighing &row, const QString &rowName)
{
    const QVariant iid = sheet.value(QStringLiteral("iid"));
    if (!needsWeighing(iid, row))
        return Weight::None;
    const Weight weight = weigh(sheet, row, iid, rowName);
    if (weight == Weight::Refused)
        refuse(sheet);
    return weight;
}

QList<int> SheetRules::unweighedRows(const Dataset &sheet) const
{
    QList<int> rows;
    if (!dbhouse->reminderOn())
        return rows;
    const int key = sheet.fieldIndex(QStringLiteral("iid"));
    const int model = sheet.fieldIndex(QStringLiteral("hh"));
    const int process = sheet.fieldIndex(QStringLiteral("gxbh"));
    const int rowOrder = sheet.fieldIndex(QStringLiteral("djh"));
    const int quantity = sheet.fieldIndex(QStringLiteral("sl"));
    const QString headerOrder = order ? FieldText(order) : QString();
    for (int r = 0; r < sheet.recordCount(); ++r) {
        const Weighing row{sheet.valueAt(r, model).toString(), sheet.valueAt(r, process).toString(),
                           order ? headerOrder : sheet.valueAt(r, rowOrder).toString(),
                           sheet.valueAt(r, quantity).toDouble()};
        if (needsWeighing(sheet.valueAt(r, key), row))
            rows << r;
    }
    return rows;
}

// Saved and sheet quantities of the row's model, process and order against the order quantity times the process's
// coefficient, by one statement. The sheet rows count as they are written: in the header's order where the header
// gives it. A row is weighed only against an order the save accepts for it (the save refuses the others), and only
// for a process of its model (the save refuses the others too).
SheetRules::Weight SheetRules::weigh(const Dataset &sheet, const Weighing &row, const QVariant &iid,
                                     const QString &rowName) const
{
    Dataset *q = dbhouse->qhdgx;
    q->close();
    q->clearSql();
    q->addSql(
        QStringLiteral("select coalesce(x_ddb.zsl,0)*coalesce(sgkgx.xs,0) as lim, "
                       "(select sum(sl) from jjgzbak where hh= :hh and gxbh= :gxbh and djh= :djh) as saved, "
                       "(select sum(sl) from jjgz_sgk where hh= :hh and gxbh= :gxbh %1 and iid is not :iid) as sheet "
                       "from x_ddb, sgkgx where %2 and sgkgx.hh= :hh and sgkgx.gxbh= :gxbh limit 1 ")
            .arg(order ? QString() : QStringLiteral("and djh= :djh"),
                 acceptedOrder(QStringLiteral(":hh"), QStringLiteral(":djh"))));
    q->setParam(QStringLiteral("hh"), row.model);
    q->setParam(QStringLiteral("gxbh"), row.process);
    q->setParam(QStringLiteral("djh"), row.order);
    q->setParam(QStringLiteral("iid"), iid);
    q->open();
    const bool weighed = !q->isEmpty();
    const double limit = weighed ? q->asFloat(QStringLiteral("lim")) : 0;
    const double done =
        weighed ? q->asFloat(QStringLiteral("saved")) + q->asFloat(QStringLiteral("sheet")) + row.quantity : 0;
    q->close();
    if (!weighed)
        return Weight::None;
    if (limit >= done)
        return Weight::Within;
    const QString line1 = rowName + QStringLiteral("产品名称:") + row.model + QStringLiteral(" ") +
                          QStringLiteral("工序名称:") + sheet.asString(QStringLiteral("gxmc"));
    const QString line2 = QStringLiteral("超过数量为：") + TextFormat::numberText(done - limit) + QStringLiteral("  ") +
                          QStringLiteral("是否还要保存，如果要保存请点击 继续保存 按钮！");
    return confirmExcess && confirmExcess(line1, line2) ? Weight::Kept : Weight::Refused;
}

void SheetRules::refuse(Dataset &sheet)
{
    const QVariant accepted = sheet.storedValue(QStringLiteral("sl"));
    const bool wasAccepted = !accepted.isNull() && accepted.toDouble() != 0;
    try {
        if (wasAccepted) {
            sheet.cancel(); // the row as it was written, with its accepted quantity
        } else if (dropRefused) {
            m_weighed.remove(sheet.value(QStringLiteral("iid")).toLongLong());
            sheet.deleteCurrent(); // drops the pending edit and the stored row; the cursor moves to the next row
        } else {
            sheet.setValue(QStringLiteral("sl"), 0);
        }
    } catch (const AppError &) {
        // the refusal stands whether or not the row could be removed
    }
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
