#include "sheetrules.h"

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

double firstFloat(Dataset *query, const QString &field)
{
    query->open();
    const double value = query->isEmpty() ? 0 : query->asFloat(field);
    query->close();
    return value;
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

void SheetRules::beforeWrite(Dataset &sheet) const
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

// Saved and sheet quantities of the row's model, process and order against the order quantity times the process's
// coefficient. A row without a quantity adds nothing to the order, whatever the order already holds. A row written
// as it was last written was weighed then: clicking it or writing it again asks nothing.
void SheetRules::checkOrderQuantity(Dataset &sheet) const
{
    if (sheet.asString(keyField).isEmpty() || !dbhouse->reminderOn() || sheet.asFloat("sl") == 0)
        return;
    const QString hh = modelOf(sheet);
    const QString gxbh = sheet.asString("gxbh");
    const QString djh = order ? FieldText(order) : sheet.asString("djh");
    const auto asWritten = [&sheet](const char *field, const QString &value) {
        const QVariant stored = sheet.storedValue(QLatin1String(field));
        return !stored.isNull() && Tdbhouse::SameText(stored.toString(), value);
    };
    const QVariant writtenQuantity = sheet.storedValue(QStringLiteral("sl"));
    if (asWritten("hh", hh) && asWritten("gxbh", gxbh) && asWritten("djh", djh) && !writtenQuantity.isNull() &&
        writtenQuantity.toDouble() == sheet.asFloat("sl"))
        return;

    // Only an order the save accepts for the row is weighed against: the save refuses the others.
    Dataset *qhdgx = dbhouse->qhdgx;
    qhdgx->close();
    qhdgx->clearSql();
    qhdgx->addSql(QStringLiteral("select * from x_ddb where htbh= :htbh  "));
    qhdgx->setParam("htbh", djh);
    qhdgx->open();
    const bool onFile = !qhdgx->isEmpty();
    const double zsl = onFile ? qhdgx->asFloat(QStringLiteral("zsl")) : 0;
    const bool ofRowsModel = onFile && Tdbhouse::SameText(qhdgx->asString(QStringLiteral("hh")), hh);
    qhdgx->close();
    if (!onFile || (orderOfRowsModel && !ofRowsModel))
        return;

    Dataset *qcountgx = dbhouse->qcountgx;
    qcountgx->close();
    qcountgx->clearSql();
    qcountgx->addSql(
        QStringLiteral("select sum(sl) as expr1001 from jjgzbak where hh= :hh and gxbh= :gxbh and djh= :djh "));
    qcountgx->setParam("hh", hh);
    qcountgx->setParam("gxbh", gxbh);
    qcountgx->setParam("djh", djh);
    const double saved = firstFloat(qcountgx, QStringLiteral("expr1001"));

    // The row is not written yet: the other sheet rows come from the table, this row from the dataset.
    qhdgx->clearSql();
    qhdgx->addSql(
        QStringLiteral("select sum(sl) as expr1001 from jjgz_sgk where hh= :hh and gxbh= :gxbh and djh= :djh "));
    qhdgx->addSql(QStringLiteral(" and iid is not :iid "));
    qhdgx->setParam("hh", hh);
    qhdgx->setParam("gxbh", gxbh);
    qhdgx->setParam("djh", djh);
    qhdgx->setParam("iid", sheet.value("iid"));
    double onSheet = firstFloat(qhdgx, QStringLiteral("expr1001"));
    const auto same = [&sheet](const char *field, const QString &value) {
        return !sheet.isNull(field) && Tdbhouse::SameText(sheet.asString(field), value);
    };
    if (same("hh", hh) && same("gxbh", gxbh) && same("djh", djh))
        onSheet += sheet.asFloat("sl");
    const double done = saved + onSheet;

    Dataset *qxs = dbhouse->qxs;
    qxs->close();
    qxs->clearSql();
    qxs->addSql(QStringLiteral("select * from sgkgx where hh= :hh and gxbh= :gxbh "));
    qxs->setParam("hh", hh);
    qxs->setParam("gxbh", gxbh);
    const double xs = firstFloat(qxs, QStringLiteral("xs"));

    const double limit = xs * zsl;
    if (limit >= done)
        return;
    const QString line1 =
        QStringLiteral("产品名称:") + hh + QStringLiteral(" ") + QStringLiteral("工序名称:") + sheet.asString("gxmc");
    const QString line2 = QStringLiteral("超过数量为：") + TextFormat::numberText(done - limit) + QStringLiteral("  ") +
                          QStringLiteral("是否还要保存，如果要保存请点击 继续保存 按钮！");
    if (confirmExcess && confirmExcess(line1, line2))
        return;
    const QVariant accepted = sheet.storedValue(QStringLiteral("sl"));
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
    if (refused)
        refused(wasAccepted ? QStringLiteral("sl") : refusalField);
    throw Abort();
}

QString SheetRules::modelOf(const Dataset &sheet) const
{
    return model ? FieldText(model) : sheet.asString(QStringLiteral("hh"));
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
