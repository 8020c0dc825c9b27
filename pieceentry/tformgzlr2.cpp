#include "tformgzlr2.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/sheetgridview.h"
#include "pieceentry/entrysheet.h"

TFormgzlr2::TFormgzlr2(QWidget *parent)
    : EntryScreen(QStringLiteral("Formgzlr2"), QStringLiteral("计件工资录入方式1"), parent)
{
    Edit1 = LookupEdit(QStringLiteral("Edit1"), QStringLiteral("BitBtn5"));
    Edit10 = NamedEdit(QStringLiteral("Edit10"));
    Edit11 = NamedEdit(QStringLiteral("Edit11"));
    Edit3 = LookupEdit(QStringLiteral("Edit3"), QStringLiteral("BitBtn6"));

    QList<HeaderCell> cells = EmployeeCells(Edit1, Edit10, Edit11);
    cells << HeaderCell{QStringLiteral("合同/订单号"), Edit3->withButton(nullptr, 2), 0, 6}
          << dateCells({1, 0}, {1, 2}, {1, 4});
    QWidget *page = buildSheetPage(
        cells,
        {QStringLiteral("提示：输入好型号和单据号后，点新增，在下面列表中把光标"),
         QStringLiteral(
             "放到货号/型号栏直接回车，光标自动往后移动到工序编号处，在工序编号处可以直接回车，比如你工序编号有1001,"
             "1002,2001等，可以输入1直接回车，也可以输入工序名称拼音助记符"),
         QStringLiteral(
             "回车，软件会自动带出所有为1打头的工序编号(支持模糊查询功能),光标移动到数量栏后，在数量处输入好数量！")},
        QStringLiteral("作废"),
        QList<GridColumn>{{QStringLiteral("ygbh"), QStringLiteral("员工编(工)号"), false, false, true},
                          {QStringLiteral("ygxm"), QStringLiteral("员工姓名"), false, false, true},
                          {QStringLiteral("bmmc"), QStringLiteral("车间"), false}} +
            ModelProcessColumns());

    SheetRules rules;
    rules.required = Edit1;
    rules.requiredMessage = QStringLiteral("员工编号不能为空！");
    // Every saved record is the header's employee's, under its order.
    rules.copied = {{QStringLiteral("rq"), Edit4},
                    {QStringLiteral("nf"), Edit5},
                    {QStringLiteral("yf"), ComboBox1},
                    {QStringLiteral("djh"), Edit3, HeaderField::WrittenAndSaved},
                    {QStringLiteral("ygbh"), Edit1, HeaderField::WrittenAndSaved},
                    {QStringLiteral("ygxm"), Edit10, HeaderField::WrittenAndSaved},
                    {QStringLiteral("bmmc"), Edit11, HeaderField::WrittenAndSaved}};
    rules.order = Edit3;
    rules.refusalField = QStringLiteral("hh");
    HeaderRole header;
    header.key = Edit1;
    header.keyMessage = QStringLiteral("员工号不能为空！");
    header.startField = QStringLiteral("hh");
    header.emptied = {Edit1, Edit10, Edit11, Edit3};
    header.savedEmpties = true;
    header.voidEmpties = true;
    SheetSave save;
    save.initialsOf = Edit10;
    finishScreen(page, SavedRecordsOptions{}, QStringLiteral("插入50行空白记录"), rules, header, save);
    Edit6 = savedRecords->Edit6;
    Edit7 = savedRecords->Edit7;
    ComboBox3 = savedRecords->ComboBox3;
    Edit9 = savedRecords->Edit9;
    ComboBox2 = savedRecords->ComboBox2;
    Edit2 = savedRecords->Edit2;
    Edit12 = savedRecords->dateFrom;
    Edit13 = savedRecords->dateTo;
    Edit14 = savedRecords->modelEdit;
    rbb1 = savedRecords->rbb1;
    rbb2 = savedRecords->rbb2;
    rbb3 = savedRecords->rbb3;
    rbb4 = savedRecords->rbb4;
    BitBtn4 = savedRecords->BitBtn4;
    DBGrid2 = savedRecords->DBGrid2;
    sb1 = savedRecords->sb1;

    setGridSteps({{QStringLiteral("hh"), [this] { modelLookup(); }},
                  {QStringLiteral("gxbh"), [this] { processLookup(); }},
                  {QStringLiteral("sl"), [this] { acceptQuantity(QStringLiteral("hh")); }}},
                 {QStringLiteral("gxmc"), QStringLiteral("dw"), QStringLiteral("gxdj")});

    setEmployeeHeader(Edit1, Edit10, Edit11, Edit3);
    onLookup(Edit3, [this] { BitBtn6Click(); });
    connectCommand(Edit4, &QLineEdit::returnPressed, this, [this] { startEntry(false); });
}

// The order's number goes to the header and its model into every sheet row, whose processes follow it.
void TFormgzlr2::BitBtn6Click()
{
    if (!postPendingRow())
        return;
    pickHeaderOrder(
        Edit3,
        [this](const QString &model) {
            EntrySheet::GiveModel(TextFormat::nonNullText(model));
            reopenSheet();
            showTotals(); // the amounts follow the new model's prices
            return true;
        },
        Edit4);
}

// What Enter or the ellipsis does depends on the column.
bool TFormgzlr2::gridReady()
{
    return Filled(Edit1, QStringLiteral("员工号不能为空！"), Edit1) &&
           Filled(Edit10, QStringLiteral("员工姓名不能为空！"), Edit10) && dbhouse->qsg->hasRows();
}

// The model typed in the row, matched anywhere in the model's name. The row is not posted here.
void TFormgzlr2::modelLookup()
{
    if (headerOrderChecks())
        lookUpRowModel(QStringLiteral("select * from x_hhb  where hh like :hh  order by hh collate pinyin "),
                       QStringLiteral("没有您需要查询的数据(产品名称/型号记录没有找到)!"));
}

void TFormgzlr2::fillProcess(Dataset *process) { fillRowFromProcess(process, rules().copied); }

// The process typed in the row (number, name or initials, contains) among the processes of the row's model.
void TFormgzlr2::processLookup()
{
    lookUpProcess({dbhouse->qsg->asString(QStringLiteral("hh")), QStringLiteral("   order by hh collate pinyin,gxbh "),
                   QStringLiteral("没有您需要查询的数据(请先添加好型号/名称的工序)!"),
                   [this](Dataset *process, bool) { fillProcess(process); }});
}

// A click in the grid, or leaving it, posts the row when it has a model.
bool TFormgzlr2::readyToPostOnLeave() const
{
    return !Edit1->text().isEmpty() && !dbhouse->qsg->asString(QStringLiteral("hh")).isEmpty();
}

// The save also needs the employee's name, and puts the focus into an employee field it misses; a number typed
// without its lookup brings the name first.
bool TFormgzlr2::saveChecks()
{
    return Filled(Edit4, QStringLiteral("日期不能为空！")) &&
           Filled(Edit1, QStringLiteral("员工号不能为空！"), Edit1) && headerEmployeeOnFile() &&
           Filled(Edit10, QStringLiteral("姓名不能为空！"), Edit10) &&
           Filled(Edit5, QStringLiteral("年份不能为空！")) && Filled(ComboBox1, QStringLiteral("月份不能为空！"));
}
