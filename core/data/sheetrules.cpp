// The rules of the entry sheet (jjgz_sgk on qsg) that the four entry screens share.
#include "core/data/tdbhouse.h"

#include "core/apperror.h"
#include "core/data/entrysheetscreen.h"
#include "core/messageservice.h"
#include "core/widgets/panelstatusbar.h"
#include "core/text/textformat.h"
#include "core/data/transaction.h"

namespace {

// Header texts reach the row as the field's type requires: dates and whole numbers must convert, the wage year
// and month must be in range. Each refusal says which header value is wrong.
void setFromHeader(Dataset &sheet, const QString &field, const QString &text)
{
    // The wage year and month are matched by name, ignoring case, before the field type is
    // checked, so their range checks apply whatever type stores them.
    if (field.compare(QLatin1String("nf"), Qt::CaseInsensitive) == 0) {
        sheet.setValue(field, TextFormat::parseWageYear(text));
        return;
    }
    if (field.compare(QLatin1String("yf"), Qt::CaseInsensitive) == 0) {
        sheet.setValue(field, TextFormat::parseWageMonth(text));
        return;
    }
    // Other fields convert by the dataset's field type; text, floats and every remaining type are
    // stored as the header text itself.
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

// What the over-quantity check reads for each entry screen, and what it does with a refused row.
struct QuantityCheck
{
    QString keyField;       // the row's cell that must be filled
    QString modelComponent; // header component holding the model; empty: the row's hh
    QString orderComponent; // header component holding the order number; empty: the row's djh
    bool dropRefusedRow;    // else the row keeps its process with quantity 0
    // The grid position, hidden columns included, that the focus returns to after a refusal.
    int focusPosition;
};

QuantityCheck quantityCheck(int entryScreenId)
{
    // Screens 1 and 2 differ only in what happens to a refused row and where the focus goes;
    // screen 3 takes the order number from the row; any other id keys on ygbh and reads the model
    // and order from the header.
    switch (entryScreenId) {
    case 1:
        return {QStringLiteral("hh"), {}, QStringLiteral("Edit3"), true, 3};
    case 2:
        return {QStringLiteral("hh"), {}, QStringLiteral("Edit3"), false, 8};
    case 3:
        return {QStringLiteral("hh"), {}, {}, true, 2};
    default:
        return {QStringLiteral("ygbh"), QStringLiteral("Edit1"), QStringLiteral("Edit3"), true, 7};
    }
}

double firstFloat(Dataset *query, const QString &field)
{
    // The query must already be built; an empty result gives 0, and the query is closed again so
    // the next caller can rebuild it.
    query->open();
    const double value = query->isEmpty() ? 0 : query->asFloat(field);
    query->close();
    return value;
}

} // namespace

void Tdbhouse::registerEntryScreen(EntrySheetScreen *screen)
{
    // Removing first keeps each screen in the list once and moves a screen that registers again to
    // the end, where entryScreen looks first.
    m_entryScreens.removeAll(screen);
    m_entryScreens.append(screen);
}

void Tdbhouse::unregisterEntryScreen(EntrySheetScreen *screen) { m_entryScreens.removeAll(screen); }

EntrySheetScreen *Tdbhouse::entryScreen() const
{
    // The search starts from the latest registration, so when two screens share an id the newer
    // one wins; the result is nullptr when none matches EntryScreenId.
    for (auto it = m_entryScreens.crbegin(); it != m_entryScreens.crend(); ++it) {
        if ((*it)->entryScreenId() == EntryScreenId)
            return *it;
    }
    return nullptr;
}

QList<QPair<QString, QString>> Tdbhouse::sheetHeaderFields(int entryScreenId)
{
    using Pair = QPair<QString, QString>;
    // Each pair names a sheet field and the header component it is copied from; screen 2 and
    // unknown ids copy nothing.
    switch (entryScreenId) {
    case 1:
        return {Pair("rq", "Edit4"),   Pair("nf", "Edit5"),    Pair("yf", "ComboBox1"), Pair("djh", "Edit3"),
                Pair("ygbh", "Edit1"), Pair("ygxm", "Edit10"), Pair("bmmc", "Edit11")};
    case 3:
        return {Pair("rq", "Edit4"),   Pair("nf", "Edit5"),    Pair("yf", "ComboBox1"),
                Pair("ygbh", "Edit1"), Pair("ygxm", "Edit10"), Pair("bmmc", "Edit11")};
    case 4:
        return {Pair("hh", "Edit1"), Pair("rq", "Edit4"), Pair("nf", "Edit5"), Pair("yf", "ComboBox1"),
                Pair("djh", "Edit3")};
    default:
        return {};
    }
}

void Tdbhouse::qsgBeforePost(Dataset &sheet)
{
    EntrySheetScreen *screen = entryScreen();
    // Every rule below reads the header, so the post is aborted when no screen with the current id
    // is registered.
    if (!screen)
        throw Abort(); // no entry screen is open to give the header
    if (EntryScreenId == 1 && screen->headerText(QStringLiteral("Edit1")).isEmpty()) {
        messages().showMessage(QStringLiteral("员工编号不能为空！"));
        throw Abort();
    }
    if (EntryScreenId == 4 && screen->headerText(QStringLiteral("Edit1")).isEmpty()) {
        messages().showMessage(QStringLiteral("型号/名称不能为空！"));
        throw Abort();
    }
    // Header values overwrite the row's fields on each post; a failed conversion in setFromHeader
    // propagates and stops the post.
    for (const auto &[field, component] : sheetHeaderFields(EntryScreenId))
        setFromHeader(sheet, field, screen->headerText(component));
    if (EntryScreenId == 4)
        sheet.setValue(QStringLiteral("czy"), CurrentUserCode);
    // Screen 2 leaves je as it is; elsewhere, for example, gxdj 1.5 and sl 40 give je 60, which
    // goes to checkNumber with a label before it is stored.
    if (EntryScreenId != 2) {
        const double amount = sheet.asFloat("gxdj") * sheet.asFloat("sl");
        TextFormat::checkNumber(amount, QStringLiteral("金额（单价×数量）%1").arg(TextFormat::numberText(amount)));
        sheet.setValue(QStringLiteral("je"), amount);
    }
}

void Tdbhouse::qsgAfterPost(Dataset &sheet)
{
    EntrySheetScreen *screen = entryScreen();
    if (!screen)
        throw Abort();
    // The rule compares the quantity done for this model, process and order with xs times the
    // order's zsl, and unless the clerk confirms, it removes or zeroes the row.
    const QuantityCheck check = quantityCheck(EntryScreenId);
    // A row without a quantity adds nothing to the order, whatever the order already holds.
    if (sheet.asString(check.keyField).isEmpty() || MaxQtyReminder != QStringLiteral("是") ||
        sheet.asFloat("sl") == 0)
        return;
    // Screen 4 reads the model from header Edit1 and the others from the row; the order number
    // comes from Edit3 except on screen 3.
    const QString hh = check.modelComponent.isEmpty() ? sheet.asString("hh") : screen->headerText(check.modelComponent);
    const QString gxbh = sheet.asString("gxbh");
    const QString djh =
        check.orderComponent.isEmpty() ? sheet.asString("djh") : screen->headerText(check.orderComponent);

    qcountgx->close();
    qcountgx->clearSql();
    qcountgx->addSql(
        QStringLiteral("select sum(sl) as expr1001 from jjgzbak where hh= :hh and gxbh= :gxbh and djh= :djh "));
    qcountgx->setParam("hh", hh);
    qcountgx->setParam("gxbh", gxbh);
    qcountgx->setParam("djh", djh);
    // The quantity already saved to jjgzbak for the same model, process and order, or 0 when no
    // row matches.
    const double saved = firstFloat(qcountgx, QStringLiteral("expr1001"));

    // The row is not written yet: the other sheet rows come from the table, this row from the dataset.
    qhdgx->close();
    qhdgx->clearSql();
    qhdgx->addSql(
        QStringLiteral("select sum(sl) as expr1001 from jjgz_sgk where hh= :hh and gxbh= :gxbh and djh= :djh "));
    // This excludes the row's stored copy; when iid is null, as for a row not yet stored, it keeps
    // every row whose iid is not null.
    qhdgx->addSql(QStringLiteral(" and iid is not :iid "));
    qhdgx->setParam("hh", hh);
    qhdgx->setParam("gxbh", gxbh);
    qhdgx->setParam("djh", djh);
    qhdgx->setParam("iid", sheet.value("iid"));
    double onSheet = firstFloat(qhdgx, QStringLiteral("expr1001"));
    // The row's pending quantity is added only when its own model, process and order equal the
    // values checked, ignoring case; a null field never matches.
    const auto same = [&sheet](const char *field, const QString &value) {
        return !sheet.isNull(field) && sheet.asString(field).compare(value, Qt::CaseInsensitive) == 0;
    };
    if (same("hh", hh) && same("gxbh", gxbh) && same("djh", djh))
        onSheet += sheet.asFloat("sl");
    const double done = saved + onSheet;

    qxs->close();
    qxs->clearSql();
    qxs->addSql(QStringLiteral("select * from sgkgx where hh= :hh and gxbh= :gxbh "));
    qxs->setParam("hh", hh);
    qxs->setParam("gxbh", gxbh);
    // xs comes from the first matching sgkgx row and zsl from the order in x_ddb; when either is
    // missing it reads 0, which makes the limit 0.
    const double xs = firstFloat(qxs, QStringLiteral("xs"));
    qhdgx->close();
    qhdgx->clearSql();
    qhdgx->addSql(QStringLiteral("select * from x_ddb where htbh= :htbh  "));
    qhdgx->setParam("htbh", djh);
    // qhdgx is rebuilt here for the order lookup after its sum was read above.
    const double zsl = firstFloat(qhdgx, QStringLiteral("zsl"));

    // For example, xs 1.2 and zsl 500 give a limit of 600; done at 650 is 50 over, and the clerk
    // is prompted.
    const double limit = xs * zsl;
    if (limit >= done)
        return;
    const QString line1 =
        QStringLiteral("产品名称:") + hh + QStringLiteral(" ") + QStringLiteral("工序名称:") + sheet.asString("gxmc");
    const QString line2 = QStringLiteral("超过数量为：") + TextFormat::numberText(done - limit) + QStringLiteral("  ") +
                          QStringLiteral("是否还要保存，如果要保存请点击 继续保存 按钮！");
    // Confirming keeps the row as posted.
    if (screen->confirmOverQuantity(line1, line2))
        return;
    try {
        // Screens 1, 3 and 4 delete the refused row, while screen 2 keeps it with quantity 0.
        if (check.dropRefusedRow)
            sheet.deleteCurrent(); // drops the pending edit and the stored row; the cursor moves to the next row
        else
            sheet.setValue(QStringLiteral("sl"), 0);
    } catch (const AppError &) {
        // the refusal stands whether or not the row could be removed
    }
    // The focus moves before Abort is thrown, so the clerk lands on the column to correct.
    screen->focusSheetColumn(check.focusPosition);
    throw Abort();
}

void Tdbhouse::qsgCalcFields(Dataset &sheet)
{
    // je2 is worked out for display from the current values, while je is stored only by
    // qsgBeforePost.
    sheet.setCalculated(QStringLiteral("je2"), sheet.asFloat("gxdj") * sheet.asFloat("sl"));
}

void Tdbhouse::qsgcxCalcFields(Dataset &saved)
{
    saved.setCalculated(QStringLiteral("je2"), saved.asFloat("gxdj") * saved.asFloat("sl"));
}

void Tdbhouse::AddBlankSheetRows(int count, bool emptyRemark)
{
    // All count inserts run inside one Transaction and are committed together only after the loop
    // finishes.
    Transaction transaction;
    qin->close();
    qin->clearSql();
    // With emptyRemark the insert also sets bzsm to an empty string; without it bzsm is left out
    // of the insert.
    if (emptyRemark) {
        qin->addSql(QStringLiteral(
            "insert into jjgz_sgk(ygbh,ygxm,pyzjh,hh,gxbh,gxmc,gxdj,sl,je,nf,yf,rq,bmmc,czy,dw,djh,bzsm)"));
        qin->addSql(QStringLiteral(
            " values(:ygbh,:ygxm,:pyzjh,:hh,:gxbh,:gxmc,:gxdj,:sl,:je,:nf,:yf,:rq,:bmmc,:czy,:dw,:djh,:bzsm )"));
        qin->setParam(QStringLiteral("bzsm"), QStringLiteral(""));
    } else {
        qin->addSql(
            QStringLiteral("insert into jjgz_sgk(ygbh,ygxm,pyzjh,hh,gxbh,gxmc,gxdj,sl,je,nf,yf,rq,bmmc,czy,dw,djh)"));
        qin->addSql(QStringLiteral(
            " values(:ygbh,:ygxm,:pyzjh,:hh,:gxbh,:gxmc,:gxdj,:sl,:je,:nf,:yf,:rq,:bmmc,:czy,:dw,:djh )"));
    }
    // Text fields start empty and numeric and date fields null; the same bound values serve every
    // one of the count rows.
    for (const char *name : {"ygbh", "ygxm", "pyzjh", "hh", "gxbh", "gxmc", "bmmc", "djh", "dw"})
        qin->setParam(QString::fromLatin1(name), QStringLiteral(""));
    for (const char *name : {"gxdj", "sl", "je", "nf", "yf", "rq"})
        qin->setParamNull(QString::fromLatin1(name));
    // Each blank row carries CurrentUserCode in czy.
    qin->setParam("czy", CurrentUserCode);
    for (int i = 0; i < count; ++i)
        qin->exec();
    transaction.commit();
}

void Tdbhouse::ReopenSheet(const QString &order)
{
    qsg->close();
    qsg->clearSql();
    qsg->addSql(QStringLiteral("select * from jjgz_sgk "));
    // order is appended verbatim after the select, so it may hold any clause that follows the
    // table name; after opening, the cursor moves to the first row.
    qsg->addSql(order);
    qsg->open();
    qsg->first();
}

void Tdbhouse::RefreshSheetTotals(PanelStatusBar *bar)
{
    qsum->close();
    qsum->clearSql();
    // The totals cover all of jjgz_sgk: panel 1 gets the quantity sum and panel 3 the sum of
    // quantity times unit price.
    qsum->addSql(QStringLiteral("select sum(sl) as expr1001, sum(sl*gxdj) as expr1002 from jjgz_sgk "));
    qsum->open();
    bar->setPanelText(1, TextFormat::numberText(qsum->asFloat("expr1001")));
    bar->setPanelText(3, TextFormat::numberText(qsum->asFloat("expr1002")));
    qsum->close();
}

void Tdbhouse::FillSheetRow(Dataset *process, const QList<QPair<QString, QString>> &headerFields)
{
    // This is checked before editing, so no row enters edit state when there is no header to copy.
    if (!entryScreen())
        throw Abort();
    // The current qsg row takes the process's code, name, price and unit and then the header
    // fields; it stays in edit state and is not posted here.
    qsg->edit();
    qsg->setValue(QStringLiteral("gxbh"), process->asString("gxbh"));
    qsg->setValue(QStringLiteral("gxmc"), process->asString("gxmc"));
    qsg->setValue(QStringLiteral("gxdj"), process->asFloat("gxdj"));
    qsg->setValue(QStringLiteral("dw"), process->asString("dw"));
    CopySheetHeader(headerFields);
}

void Tdbhouse::CopySheetHeader(const QList<QPair<QString, QString>> &headerFields)
{
    EntrySheetScreen *screen = entryScreen();
    if (!screen)
        throw Abort();
    // edit() is called again so CopySheetHeader also works when called on its own.
    qsg->edit();
    for (const auto &[field, component] : headerFields)
        setFromHeader(*qsg, field, screen->headerText(component));
}
