/*
 * Describes the deductions screen to PayRecordScreen through a PayRecordKind. The kind names the
 * gzkk table, its kkje amount field, the three dbhouse lists for entry, query and summary, the
 * grid columns, captions and prompts, and the edit dialog. The constructor builds the kind and
 * hands it to the base class; TFormgzkk adds nothing else.
 */
#include "tformgzkk.h"

#include "core/data/tdbhouse.h"

namespace {

PayRecordKind deductions()
{
    PayRecordKind kind;
    kind.formName = QStringLiteral("Formgzkk");
    kind.caption = QStringLiteral("扣款");
    kind.word = QStringLiteral("扣款");
    kind.table = QStringLiteral("gzkk");
    kind.amountField = QStringLiteral("kkje");
    kind.entryList = dbhouse->qgzkk;
    kind.queryList = dbhouse->qkkcx;
    kind.summaryList = dbhouse->qkkhz;
    kind.entryColumns = {
        {QStringLiteral("ygbh"), QStringLiteral("员工工号")},    {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
        {QStringLiteral("pyzjh"), QStringLiteral("拼音助记符")}, {QStringLiteral("bmmc"), QStringLiteral("所属部门")},
        {QStringLiteral("kkje"), QStringLiteral("扣款金额")},    {QStringLiteral("yy"), QStringLiteral("扣款原因")},
        {QStringLiteral("rq"), QStringLiteral("填单日期")},      {QStringLiteral("nf"), QStringLiteral("年份")},
        {QStringLiteral("yf"), QStringLiteral("月份")},
    };
    // The query grid shows the same columns as the entry grid, unlike overtime, which retitles its
    // hours column.
    kind.queryColumns = kind.entryColumns;
    kind.amountCaption = QStringLiteral("扣款金额");
    kind.amountRequired = QStringLiteral("扣款金额不能为空！");
    kind.entryHint = QStringLiteral("提示：输入好员工工号，姓名扣款金额和原因后");
    kind.queryOrder = QStringLiteral(" order by ygbh ");
    // Edits are named by their object names as strings, so the compiler cannot catch a misspelt or
    // renamed edit.
    kind.enterOrder = {QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit4"),
                       QStringLiteral("Edit5"), QStringLiteral("Edit6"), QStringLiteral("Edit7")};
    // This kind sets datePicker but not hoursTimesRate or locateAfterEdit, so those keep whatever
    // PayRecordKind starts them at.
    kind.datePicker = true;
    kind.dialogName = QStringLiteral("Formxgkk");
    kind.dialogCaption = QStringLiteral("修改扣款");
    return kind;
}

} // namespace

TFormgzkk::TFormgzkk(QWidget *parent) : PayRecordScreen(deductions(), parent) {}
