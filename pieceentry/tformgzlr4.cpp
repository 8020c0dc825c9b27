#include "tformgzlr4.h"

#include <QComboBox>

#include "core/data/tdbhouse.h"
#include "core/pick/picklookup.h"
#include "core/pick/tformdcddcx.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/sheetgridview.h"

TFormgzlr4::TFormgzlr4(QWidget *parent) : EntryScreen(QStringLiteral("Formgzlr4"), QStringLiteral("工资录入4"), parent)
{
    Edit1 = LookupEdit(QStringLiteral("Edit1"), QStringLiteral("BitBtn5"));
    Edit10 = NamedEdit(QStringLiteral("Edit10"));
    Edit11 = NamedEdit(QStringLiteral("Edit11"));
    ehtbh = NamedEdit(QStringLiteral("ehtbh"));
    ehh = NamedEdit(QStringLiteral("ehh"));
    ehtbh->hide();
    ehh->hide();

    QWidget *page = buildSheetPage(
        EmployeeCells(Edit1, Edit10, Edit11) + dateCells({1, 0}, {1, 2}, {1, 4}) +
            QList<HeaderCell>{{QString(), ehtbh, 1, 6}, {QString(), ehh, 1, 6}},
        {QStringLiteral("提示：选择好员工后，点“新增”，在下面列表中把光标"),
         QStringLiteral(
             "放到合同/订单号栏直接回车，光标自动往后移动到工序编号处，在工序编号处可以直接回车，比如你工序编号有1001,"
             "1002,2001等，可以输入1直接回车，也可以输入工序名称拼音助记符"),
         QStringLiteral(
             "回车，软件会自动带出所有为1打头的工序编号(支持模糊查询功能),光标移动到数量栏后，在数量处输入好数量！")},
        QStringLiteral("作废"),
        QList<GridColumn>{
            {QStringLiteral("ygbh"), QStringLiteral("员工编(工)号"), false, false, true},
            {QStringLiteral("ygxm"), QStringLiteral("员工姓名"), false, false, true},
            {QStringLiteral("djh"), QStringLiteral("合同/订单号"), true, false, true, LookupColour, 120}} +
            ModelProcessColumns());

    SavedRecordsOptions saved;
    saved.recordNumbers = false;
    // Every saved record is the header's employee's, each under its own order number, with the reminder on an order
    // of its own model.
    SheetRules rules;
    rules.copied = {{QStringLiteral("rq"), Edit4},
                    {QStringLiteral("nf"), Edit5},
                    {QStringLiteral("yf"), ComboBox1},
                    {QStringLiteral("ygbh"), Edit1, HeaderField::WrittenAndSaved},
                    {QStringLiteral("ygxm"), Edit10, HeaderField::WrittenAndSaved},
                    {QStringLiteral("bmmc"), Edit11, HeaderField::WrittenAndSaved}};
    rules.refusalField = QStringLiteral("djh");
    rules.orderOfRowsModel = true;
    HeaderRole header;
    header.key = Edit1;
    header.keyMessage = QStringLiteral("员工号不能为空！");
    header.startField = QStringLiteral("djh");
    header.emptied = {Edit1, Edit10, Edit11};
    header.savedEmpties = true;
    header.placed = false;
    SheetSave save;
    save.initialsOf = Edit10;
    finishScreen(page, saved, QStringLiteral("插入50条空白记录"), rules, header, save);

    setGridSteps({{QStringLiteral("djh"), [this] { orderLookup(); }},
                  {QStringLiteral("hh"), [this] { modelLookup(); }},
                  {QStringLiteral("gxbh"), [this] { processLookup(); }},
                  // The next row starts with the remembered order number, unless it holds an order of its own.
                  {QStringLiteral("sl"),
                   [this] {
                       acceptQuantity(QStringLiteral("djh"), [this] {
                           Dataset *qsg = dbhouse->qsg;
                           if (!qsg->asString(QStringLiteral("djh")).isEmpty())
                               return;
                           qsg->edit();
                           qsg->setValue(QStringLiteral("djh"), TextFormat::nonNullText(ehtbh->text()));
                       });
                   }}},
                 {QStringLiteral("gxmc"), QStringLiteral("dw"), QStringLiteral("gxdj")});

    setEmployeeHeader(Edit1, Edit10, Edit11, Edit4);
    headerPathToGrid(QStringLiteral("djh"), true);
}

bool TFormgzlr4::gridReady()
{
    return Filled(Edit1, QStringLiteral("员工号不能为空！"), Edit1) &&
           Filled(Edit10, QStringLiteral("员工姓名不能为空！"), Edit1) && dbhouse->qsg->hasRows();
}

// The row's order by part of its number or of its customer; the order's model comes with it.
void TFormgzlr4::orderLookup()
{
    Dataset *qsg = dbhouse->qsg;
    Dataset *q = dbhouse->qdcdd;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_ddb where (htbh like :htbh or khmc like :khmc )  "));
    const QString pattern = QStringLiteral("%") + qsg->asString(QStringLiteral("djh")) + QStringLiteral("%");
    q->setParam(QStringLiteral("htbh"), pattern);
    q->setParam(QStringLiteral("khmc"), pattern);
    q->open();
    const PickResult result = PickLookup(
        q,
        [this] {
            auto *dialog = new TFormdcddcx(this);
            dialog->setRecentDates();
            return dialog;
        },
        [this, qsg, q] {
            qsg->edit();
            qsg->setValue(QStringLiteral("djh"), q->asString(QStringLiteral("htbh")));
            qsg->setValue(QStringLiteral("hh"), q->asString(QStringLiteral("hh")));
            ehtbh->setText(q->asString(QStringLiteral("htbh")));
            ehh->setText(q->asString(QStringLiteral("hh")));
        },
        {.noRowMessage = QStringLiteral("没有查询到您需要的记录(合同号/订单记录没有找到)！"),
         .noRowStyle = PickOptions::NoRowStyle::Plain});
    q->close();
    focusSheetField(result == PickResult::Copied ? QStringLiteral("gxbh") : QStringLiteral("djh"));
}

// The row's model (contains); with the reminder on, the row's order number must name an order first.
void TFormgzlr4::modelLookup()
{
    Dataset *qsg = dbhouse->qsg;
    if (!orderChecks(qsg->asString(QStringLiteral("djh")), [this] { focusSheetField(QStringLiteral("djh")); }))
        return;
    if (lookUpRowModel(QStringLiteral("select * from x_hhb  where hh like :hh  order by hh collate pinyin "),
                       QStringLiteral("没有您需要查询的数据!")) == PickResult::Copied)
        ehh->setText(qsg->asString(QStringLiteral("hh")));
}

// The remembered order goes only into a row that has none yet; the row takes the process's model.
void TFormgzlr4::fillProcess(Dataset *process)
{
    QList<HeaderField> fields{{QStringLiteral("rq"), Edit4},     {QStringLiteral("nf"), Edit5},
                              {QStringLiteral("yf"), ComboBox1}, {QStringLiteral("ygbh"), Edit1},
                              {QStringLiteral("ygxm"), Edit10},  {QStringLiteral("bmmc"), Edit11}};
    if (dbhouse->qsg->asString(QStringLiteral("djh")).isEmpty())
        fields << HeaderField{QStringLiteral("djh"), ehtbh};
    fillRowFromProcess(process, fields);
}

// The process typed in the row among the processes of the row's own model; a row without one looks among the
// remembered model's.
void TFormgzlr4::processLookup()
{
    // After a multi-select the remembered order and model are forgotten.
    if (lookUpProcess({RowModelOr(ehh->text()), QStringLiteral("   order by hh collate pinyin,gxbh "),
                       QStringLiteral("没有您需要查询的数据(请先添加好型号/名称的工序)!"),
                       [this](Dataset *process, bool) { fillProcess(process); }})) {
        ehh->clear();
        ehtbh->clear();
    }
}

bool TFormgzlr4::readyToPostOnLeave() const { return !dbhouse->qsg->asString(QStringLiteral("hh")).isEmpty(); }
