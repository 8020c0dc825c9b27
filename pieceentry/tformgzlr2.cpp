#include "tformgzlr2.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/apperror.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/pick/recordlookups.h"
#include "core/pick/tformdcddcx.h"
#include "core/requiredfields.h"
#include "core/text/pinyininitials.h"
#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/movefocus.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/sheetgridview.h"
#include "pieceentry/monthbox.h"

namespace {

// Grid positions of DBGrid1 (hidden columns count).
constexpr int ModelColumn = 3;
constexpr int ProcessColumn = 4;
constexpr int QuantityColumn = 8;

const QColor Aqua(0, 255, 255);

} // namespace

TFormgzlr2::TFormgzlr2(QWidget *parent)
    : EntryScreen(1, QStringLiteral("Formgzlr2"), QStringLiteral("计件工资录入方式1"), parent)
{

    Edit1 = new ButtonEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->button()->setObjectName(QStringLiteral("BitBtn5"));
    Edit1->setStyleSheet(QStringLiteral("background-color: aqua"));
    Edit10 = NamedEdit(QStringLiteral("Edit10"));
    Edit11 = NamedEdit(QStringLiteral("Edit11"));
    Edit3 = new ButtonEdit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->button()->setObjectName(QStringLiteral("BitBtn6"));
    Edit3->setStyleSheet(QStringLiteral("background-color: aqua"));
    Edit4 = new DateEdit;
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit5 = NamedEdit(QStringLiteral("Edit5"));
    Edit4->setNextFocus(Edit5);
    ComboBox1 = MonthBox(QStringLiteral("ComboBox1"));

    auto *group = new QGroupBox(QStringLiteral("数据录入"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *header = new QGridLayout(group);
    header->addWidget(new QLabel(QStringLiteral("员工号\n或姓名")), 0, 0);
    header->addWidget(Edit1->withButton(nullptr, 2), 0, 1);
    header->addWidget(new QLabel(QStringLiteral("姓名")), 0, 2);
    header->addWidget(Edit10, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("车间")), 0, 4);
    header->addWidget(Edit11, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("合同/订单号")), 0, 6);
    header->addWidget(Edit3->withButton(nullptr, 2), 0, 7);
    header->addWidget(new QLabel(QStringLiteral("填单日期")), 1, 0);
    header->addWidget(Edit4->withButton(nullptr, 2), 1, 1);
    header->addWidget(new QLabel(QStringLiteral("工资所属年份")), 1, 2);
    header->addWidget(Edit5, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("工资所属月份")), 1, 4);
    header->addWidget(ComboBox1, 1, 5);
    for (int column : {1, 3, 5, 7})
        header->setColumnStretch(column, 1);

    QWidget *page = buildSheetPage(
        group, header, 8,
        {QStringLiteral("提示：输入好型号和单据号后，点新增，在下面列表中把光标"),
         QStringLiteral(
             "放到货号/型号栏直接回车，光标自动往后移动到工序编号处，在工序编号处可以直接回车，比如你工序编号有1001,"
             "1002,2001等，可以输入1直接回车，也可以输入工序名称拼音助记符"),
         QStringLiteral(
             "回车，软件会自动带出所有为1打头的工序编号(支持模糊查询功能),光标移动到数量栏后，在数量处输入好数量！")},
        QStringLiteral("作废"),
        {{QStringLiteral("ygbh"), QStringLiteral("员工编(工)号"), false, false, true},
         {QStringLiteral("ygxm"), QStringLiteral("员工姓名"), false, false, true},
         {QStringLiteral("bmmc"), QStringLiteral("车间"), false},
         {QStringLiteral("hh"), QStringLiteral("型号/产品名称"), true, false, true, Aqua, 160},
         {QStringLiteral("gxbh"), QStringLiteral("工序编号"), true, false, true, Aqua, 100},
         {QStringLiteral("gxmc"), QStringLiteral("工序名称"), true, false, false, {}, 200},
         {QStringLiteral("dw"), QStringLiteral("单位")},
         {QStringLiteral("gxdj"), QStringLiteral("工序单价")},
         {QStringLiteral("sl"), QStringLiteral("数量")},
         {QStringLiteral("je"), QStringLiteral("金额")},
         {QStringLiteral("bzsm"), QStringLiteral("备注"), true, false, false, {}, 160}});

    SheetRules rules;
    rules.required = Edit1;
    rules.requiredMessage = QStringLiteral("员工编号不能为空！");
    rules.copied = {{QStringLiteral("rq"), Edit4},   {QStringLiteral("nf"), Edit5},   {QStringLiteral("yf"), ComboBox1},
                    {QStringLiteral("djh"), Edit3},  {QStringLiteral("ygbh"), Edit1}, {QStringLiteral("ygxm"), Edit10},
                    {QStringLiteral("bmmc"), Edit11}};
    rules.order = Edit3;
    rules.refusalColumn = ModelColumn;
    finishScreen(page, SavedRecordsOptions{}, QStringLiteral("插入50行空白记录"), {Edit4, Edit5, ComboBox1}, rules);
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

    setGridSteps({{ModelColumn, [this] { modelLookup(); }},
                  {ProcessColumn, [this] { processLookup(); }},
                  {QuantityColumn, [this] { acceptQuantity(QuantityColumn, ModelColumn); }}},
                 {5, 6, 7});

    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] { BitBtn5Click(); });
    connectCommand(Edit1->button(), &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connectCommand(Edit10, &QLineEdit::returnPressed, this, [this] { MoveFocusTo(Edit11); });
    connectCommand(Edit11, &QLineEdit::returnPressed, this, [this] { MoveFocusTo(Edit3); });
    connectCommand(Edit3, &QLineEdit::returnPressed, this, [this] { BitBtn6Click(); });
    connectCommand(Edit3->button(), &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connectCommand(Edit4, &QLineEdit::returnPressed, this, [this] { Edit4KeyPress(); });
}

// The sheet is emptied, whatever another entry screen left in it, and gets its blank rows.
void TFormgzlr2::FormShow()
{
    takeSheet();
    move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
    emptySheet(100);
    Edit1->clear();
    Edit3->clear();
    presetDate();
    savedRecords->presets();
    reopenSheet();
    Edit10->clear();
    Edit11->clear();
    pg1->setCurrentIndex(0);
}

// Employee lookup by number, name or initials (contains).
void TFormgzlr2::BitBtn5Click()
{
    PickEmployee(
        this, QStringLiteral("%") + Edit1->text() + QStringLiteral("%"),
        [this, q = dbhouse->qdcry] {
            Edit1->setText(q->asString(QStringLiteral("ygbh")));
            Edit10->setText(q->asString(QStringLiteral("ygxm")));
            Edit11->setText(q->asString(QStringLiteral("bmmc")));
            MoveFocusTo(Edit3);
            // After a pick dialog the edit sees no focus leaving it: Enter took it straight to the dialog.
            Edit1->button()->hide();
        },
        Edit1);
}

// The picked order's number goes to the header and its model into every sheet row.
void TFormgzlr2::BitBtn6Click()
{
    if (!postPendingRow())
        return;
    QString order;
    QString model;
    const bool picked = TFormdcddcx::PickOrder(this, [&order, &model] {
        order = dbhouse->qdcdd->asString(QStringLiteral("htbh"));
        model = dbhouse->qdcdd->asString(QStringLiteral("hh"));
    });
    Edit3->button()->hide(); // also when Enter, not the button, opened the picker
    if (!picked)
        return;
    Edit3->setText(order);
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update jjgz_sgk set hh= :hh "));
    q->setParam(QStringLiteral("hh"), TextFormat::nonNullText(model));
    q->exec();
    reopenSheet();
    MoveFocusTo(Edit4);
}

bool TFormgzlr2::startChecks() { return headerFilled(Edit1, QStringLiteral("员工号不能为空！")); }

// The order number must name an order while the over-quantity reminder is on.
bool TFormgzlr2::orderChecks()
{
    return EntryScreen::orderChecks(Edit3->text(), [this] { MoveFocusTo(Edit3); });
}

// "新增": nothing is inserted, the sheet already holds its blank rows.
void TFormgzlr2::spSkinButton1Click()
{
    if (!startChecks() || !orderChecks() || !postPendingRow())
        return;
    reopenSheet();
    focusSheetColumn(ModelColumn);
}

void TFormgzlr2::Edit4KeyPress()
{
    if (!startChecks() || !postPendingRow())
        return;
    reopenSheet();
    focusSheetColumn(ModelColumn);
}

// What Enter or the ellipsis does depends on the column.
bool TFormgzlr2::gridReady()
{
    if (Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工号不能为空！"));
        MoveFocusTo(Edit1);
        return false;
    }
    if (Edit10->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工姓名不能为空！"));
        MoveFocusTo(Edit10);
        return false;
    }
    return dbhouse->qsg->hasRows();
}

// The model typed in the row, matched anywhere in the model's name. The row is not posted here.
void TFormgzlr2::modelLookup()
{
    if (!orderChecks())
        return;
    const PickResult result =
        lookUpRowModel(QStringLiteral("select * from x_hhb  where hh like :hh  order by hh collate pinyin "),
                       QStringLiteral("没有您需要查询的数据(产品名称/型号记录没有找到)!"));
    focusSheetColumn(result == PickResult::NoRow ? ModelColumn : ProcessColumn);
}

void TFormgzlr2::fillProcess(Dataset *process)
{
    Dataset *qsg = dbhouse->qsg;
    fillRowFromProcess(process, rules().copied);
    // A row that holds no model takes the process's own.
    if (qsg->asString(QStringLiteral("hh")).isEmpty())
        qsg->setValue(QStringLiteral("hh"), process->asString(QStringLiteral("hh")));
}

// The process typed in the row (number, name or initials, contains) among the processes of the row's model.
void TFormgzlr2::processLookup()
{
    lookUpProcess({dbhouse->qsg->asString(QStringLiteral("hh")), QStringLiteral("   order by hh collate pinyin,gxbh "),
                   QStringLiteral("没有您需要查询的数据(请先添加好型号/名称的工序)!"), ProcessColumn, QuantityColumn,
                   [this](Dataset *process, bool) { fillProcess(process); }});
}

// A click in the grid, or leaving it, posts the row when it has a model.
bool TFormgzlr2::readyToPostOnLeave() const
{
    return !Edit1->text().isEmpty() && !dbhouse->qsg->asString(QStringLiteral("hh")).isEmpty();
}

// Save: the rows that carry an employee and a process become saved records of the header's employee and
// order, all in one transaction.
void TFormgzlr2::N1Click()
{
    if (Edit4->text().isEmpty()) {
        messages().showMessage(QStringLiteral("日期不能为空！"));
        return;
    }
    if (Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工号不能为空！"));
        MoveFocusTo(Edit1);
        return;
    }
    if (Edit10->text().isEmpty()) {
        messages().showMessage(QStringLiteral("姓名不能为空！"));
        MoveFocusTo(Edit10);
        return;
    }
    if (!RequiredFilled({{Edit5, QStringLiteral("年份不能为空！")}, {ComboBox1, QStringLiteral("月份不能为空！")}}))
        return;
    SheetSave save;
    save.fromHeader = {{QStringLiteral("ygbh"), Edit1->text()},
                       {QStringLiteral("ygxm"), Edit10->text()},
                       {QStringLiteral("pyzjh"), TextFormat::nonNullText(PinyinInitials(Edit10->text()))},
                       {QStringLiteral("bmmc"), TextFormat::nonNullText(Edit11->text())},
                       {QStringLiteral("djh"), TextFormat::nonNullText(Edit3->text())}};
    if (!saveSheet(save))
        return;
    sb2->setPanelText(1, QString());
    sb2->setPanelText(3, QString());
    clearHeader();
    messages().showMessage(QStringLiteral("数据保存成功！"));
    MoveFocusTo(Edit1);
}

void TFormgzlr2::clearHeader()
{
    Edit1->clear();
    Edit10->clear();
    Edit11->clear();
    Edit3->clear();
}

// Voids the sheet: 100 blank rows again and an empty header, date, year and month kept.
void TFormgzlr2::spSkinButton5Click()
{
    if (!messages().ask(QStringLiteral("您确定要作废此次录入的数据吗"), QStringLiteral("询问")))
        return;
    dbhouse->qsg->cancel();
    emptySheet(100);
    showTotals();
    reopenSheet();
    sb2->setPanelText(1, QString());
    sb2->setPanelText(3, QString());
    clearHeader();
}
