/*
 * Describes the overtime screen to PayRecordScreen through a PayRecordKind. The kind covers the
 * gzjb table with jbje as the amount field, the overtime entry, query and summary lists from
 * dbhouse, and grids with hours, rate and amount columns. Unlike the deduction kind, it sets
 * hoursTimesRate, a query hint and locateAfterEdit. It also orders queries by employee and date
 * and leaves datePicker unset.
 */
#include "tformjbgzlr.h"

#include "core/data/tdbhouse.h"

namespace {

// Both grids use one column list. Only the title of the sl column differs: 时长(小时) on the entry
// grid and 加班时长 on the query grid.
QList<GridColumn> overtimeColumns(const QString &hoursTitle)
{
    return {
        {QStringLiteral("ygbh"), QStringLiteral("员工工号")},
        {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
        {QStringLiteral("pyzjh"), QStringLiteral("拼音助记符")},
        {QStringLiteral("bmmc"), QStringLiteral("所属部门")},
        {QStringLiteral("sl"), hoursTitle},
        {QStringLiteral("dj"), QStringLiteral("单价")},
        {QStringLiteral("jbje"), QStringLiteral("加班金额")},
        {QStringLiteral("yy"), QStringLiteral("加班原因")},
        {QStringLiteral("rq"), QStringLiteral("填单日期")},
        {QStringLiteral("nf"), QStringLiteral("年份")},
        {QStringLiteral("yf"), QStringLiteral("月份")},
    };
}

PayRecordKind overtime()
{
    PayRecordKind kind;
    kind.formName = QStringLiteral("Formjbgzlr");
    kind.caption = QStringLiteral("加班工资录入");
    kind.word = QStringLiteral("加班");
    kind.table = QStringLiteral("gzjb");
    kind.amountField = QStringLiteral("jbje");
    kind.entryList = dbhouse->qjb;
    kind.queryList = dbhouse->qjbcx;
    kind.summaryList = dbhouse->qjbhz;
    kind.entryColumns = overtimeColumns(QStringLiteral("时长(小时)"));
    kind.queryColumns = overtimeColumns(QStringLiteral("加班时长"));
    // This kind sets hoursTimesRate and locateAfterEdit; the deduction kind sets neither.
    kind.hoursTimesRate = true;
    kind.amountCaption = QStringLiteral("加班金额");
    kind.amountRequired = QStringLiteral("金额不能为空！");
    kind.entryHint = QStringLiteral("提示：输入好员工工号，时长单价和原因后");
    kind.queryHint = QStringLiteral("提示：支持模糊查询功能，比如员工为张三，可输入“张”就可以查询！");
    // Sorting by ygbh and then rq puts one employee's entries in date order.
    kind.queryOrder = QStringLiteral(" order by  ygbh,rq ");
    // There are five edits here, against six for deductions, and the order is not numeric: Edit15
    // and Edit16 come between Edit2 and Edit3.
    kind.enterOrder = {QStringLiteral("Edit2"), QStringLiteral("Edit15"), QStringLiteral("Edit16"),
                       QStringLiteral("Edit3"), QStringLiteral("Edit4")};
    kind.locateAfterEdit = true;
    kind.dialogName = QStringLiteral("Formxgjb");
    kind.dialogCaption = QStringLiteral("修改加班");
    return kind;
}

} // namespace

TFormjbgzlr::TFormjbgzlr(QWidget *parent) : PayRecordScreen(overtime(), parent) {}
