#include "tformgzlr4.h"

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
#include "core/pick/picklookup.h"
#include "core/pick/recordlookups.h"
#include "core/pick/tformdcddcx.h"
#include "core/pick/tformdchh.h"
#include "core/text/pinyininitials.h"
#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/movefocus.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/sheetgridview.h"
#include "pieceentry/monthbox.h"

TFormgzlr4 *Formgzlr4 = nullptr;

namespace {

// Grid positions of DBGrid1 (hidden columns count).
constexpr int OrderColumn = 2;
constexpr int ModelColumn = 3;
constexpr int ProcessColumn = 4;
constexpr int QuantityColumn = 8;

const QColor Aqua(0, 255, 255);

} // namespace

TFormgzlr4::TFormgzlr4(QWidget *parent)
    : EntryScreen(3, QStringLiteral("Formgzlr4"), QStringLiteral("工资录入4"), parent)
{
    Formgzlr4 = this;

    Edit1 = new ButtonEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->button()->setObjectName(QStringLiteral("BitBtn5"));
    Edit1->setStyleSheet(QStringLiteral("background-color: aqua"));
    Edit10 = NamedEdit(QStringLiteral("Edit10"));
    Edit11 = NamedEdit(QStringLiteral("Edit11"));
    Edit4 = new DateEdit;
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit5 = NamedEdit(QStringLiteral("Edit5"));
    Edit4->setNextFocus(Edit5);
    ComboBox1 = MonthBox(QStringLiteral("ComboBox1"));
    ehtbh = NamedEdit(QStringLiteral("ehtbh"));
    ehh = NamedEdit(QStringLiteral("ehh"));

    auto *group = new QGroupBox(QStringLiteral("数据录入"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *header = new QGridLayout(group);
    header->addWidget(new QLabel(QStringLiteral("员工号\n或姓名")), 0, 0);
    header->addWidget(Edit1->withButton(nullptr, 2), 0, 1);
    header->addWidget(new QLabel(QStringLiteral("姓名")), 0, 2);
    header->addWidget(Edit10, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("车间")), 0, 4);
    header->addWidget(Edit11, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("填单日期")), 1, 0);
    header->addWidget(Edit4->withButton(nullptr, 2), 1, 1);
    header->addWidget(new QLabel(QStringLiteral("工资所属年份")), 1, 2);
    header->addWidget(Edit5, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("工资所属月份")), 1, 4);
    header->addWidget(ComboBox1, 1, 5);
    for (QLineEdit *hidden : {ehtbh, ehh}) {
        hidden->hide();
        header->addWidget(hidden, 1, 6);
    }
    for (int column : {1, 3, 5})
        header->setColumnStretch(column, 1);

    QWidget *page = buildSheetPage(
        group, header, 7,
        {QStringLiteral("提示：选择好员工后，点“新增”，在下面列表中把光标"),
         QStringLiteral(
             "放到合同/订单号栏直接回车，光标自动往后移动到工序编号处，在工序编号处可以直接回车，比如你工序编号有1001,"
             "1002,2001等，可以输入1直接回车，也可以输入工序名称拼音助记符"),
         QStringLiteral(
             "回车，软件会自动带出所有为1打头的工序编号(支持模糊查询功能),光标移动到数量栏后，在数量处输入好数量！")},
        QStringLiteral("作废"),
        {{QStringLiteral("ygbh"), QStringLiteral("员工编(工)号"), false, false, true},
         {QStringLiteral("ygxm"), QStringLiteral("员工姓名"), false, false, true},
         {QStringLiteral("djh"), QStringLiteral("合同/订单号"), true, false, true, Aqua, 120},
         {QStringLiteral("hh"), QStringLiteral("型号/产品名称"), true, false, true, Aqua, 160},
         {QStringLiteral("gxbh"), QStringLiteral("工序编号"), true, false, true, Aqua, 100},
         {QStringLiteral("gxmc"), QStringLiteral("工序名称"), true, false, false, {}, 200},
         {QStringLiteral("dw"), QStringLiteral("单位")},
         {QStringLiteral("gxdj"), QStringLiteral("工序单价")},
         {QStringLiteral("sl"), QStringLiteral("数量")},
         {QStringLiteral("je"), QStringLiteral("金额")},
         {QStringLiteral("bzsm"), QStringLiteral("备注"), true, false, false, {}, 160}});

    SavedRecordsOptions saved;
    saved.recordNumbers = false;
    SheetRules rules;
    rules.copied = {{QStringLiteral("rq"), Edit4},     {QStringLiteral("nf"), Edit5},
                    {QStringLiteral("yf"), ComboBox1}, {QStringLiteral("ygbh"), Edit1},
                    {QStringLiteral("ygxm"), Edit10},  {QStringLiteral("bmmc"), Edit11}};
    rules.refusalColumn = OrderColumn;
    finishScreen(page, saved, QStringLiteral("插入50条空白记录"), {Edit4, Edit5, ComboBox1}, rules);

    setGridSteps({{OrderColumn, [this] { orderLookup(); }},
                  {ModelColumn, [this] { modelLookup(); }},
                  {ProcessColumn, [this] { processLookup(); }},
                  // The next row starts with the remembered order number.
                  {QuantityColumn,
                   [this] {
                       acceptQuantity(QuantityColumn, OrderColumn, [this] {
                           dbhouse->qsg->edit();
                           dbhouse->qsg->setValue(QStringLiteral("djh"), TextFormat::nonNullText(ehtbh->text()));
                       });
                   }}},
                 {5, 6, 7});

    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] { BitBtn5Click(); });
    connectCommand(Edit1->button(), &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connectCommand(Edit10, &QLineEdit::returnPressed, this, [this] { MoveFocusTo(Edit11); });
    connectCommand(Edit11, &QLineEdit::returnPressed, this, [this] { MoveFocusTo(Edit4); });
    connectCommand(Edit4, &QLineEdit::returnPressed, this, [this] { MoveFocusTo(Edit5); });
    connectCommand(Edit5, &QLineEdit::returnPressed, this, [this] { MoveFocusTo(ComboBox1); });
    connectCommand(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (!postPendingRow())
            return;
        dbhouse->qsg->first();
        focusSheetColumn(OrderColumn);
    });
}

TFormgzlr4::~TFormgzlr4()
{
    if (Formgzlr4 == this)
        Formgzlr4 = nullptr;
}

void TFormgzlr4::FormShow()
{
    takeSheet();
    emptySheet(100);
    Edit1->clear();
    presetDate();
    savedRecords->presets();
    reopenSheet();
    Edit10->clear();
    Edit11->clear();
    pg1->setCurrentIndex(0);
}

// The sheet's employee by number, name or initials (contains).
void TFormgzlr4::BitBtn5Click()
{
    PickEmployee(
        this, QStringLiteral("%") + Edit1->text() + QStringLiteral("%"),
        [this, q = dbhouse->qdcry] {
            Edit1->setText(q->asString(QStringLiteral("ygbh")));
            Edit10->setText(q->asString(QStringLiteral("ygxm")));
            Edit11->setText(q->asString(QStringLiteral("bmmc")));
            MoveFocusTo(Edit4);
            // After a pick dialog the edit sees no focus leaving it: Enter took it straight to the dialog.
            Edit1->button()->hide();
        },
        Edit1);
}

void TFormgzlr4::spSkinButton1Click()
{
    if (!headerFilled(Edit1, QStringLiteral("员工号不能为空！")))
        return;
    if (!postPendingRow())
        return;
    reopenSheet();
    focusSheetColumn(OrderColumn);
}

bool TFormgzlr4::gridReady()
{
    if (Edit1->text().isEmpty() || Edit10->text().isEmpty()) {
        messages().showMessage(Edit1->text().isEmpty() ? QStringLiteral("员工号不能为空！")
                                                       : QStringLiteral("员工姓名不能为空！"));
        MoveFocusTo(Edit1);
        return false;
    }
    return dbhouse->qsg->hasRows();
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
    focusSheetColumn(result == PickResult::Copied ? ProcessColumn : OrderColumn);
}

// The row's model (contains); with the reminder on, the row's order number must name an order first.
void TFormgzlr4::modelLookup()
{
    Dataset *qsg = dbhouse->qsg;
    if (!orderChecks(qsg->asString(QStringLiteral("djh")), [this] { focusSheetColumn(OrderColumn); }))
        return;
    const PickResult result =
        lookUpRowModel(QStringLiteral("select * from x_hhb  where hh like :hh  order by hh collate pinyin "),
                       QStringLiteral("没有您需要查询的数据!"));
    if (result == PickResult::Copied)
        ehh->setText(qsg->asString(QStringLiteral("hh")));
    focusSheetColumn(result == PickResult::NoRow ? ModelColumn : ProcessColumn);
}

void TFormgzlr4::fillProcess(Dataset *process)
{
    fillRowFromProcess(process, {{QStringLiteral("hh"), ehh},
                                 {QStringLiteral("rq"), Edit4},
                                 {QStringLiteral("nf"), Edit5},
                                 {QStringLiteral("yf"), ComboBox1},
                                 {QStringLiteral("djh"), ehtbh},
                                 {QStringLiteral("ygbh"), Edit1},
                                 {QStringLiteral("ygxm"), Edit10},
                                 {QStringLiteral("bmmc"), Edit11}});
}

// The process typed in the row among the processes of the remembered model, not of the row's own text.
void TFormgzlr4::processLookup()
{
    // After a multi-select the remembered order and model are forgotten.
    if (lookUpProcess({ehh->text(), QStringLiteral("   order by hh collate pinyin,gxbh "),
                       QStringLiteral("没有您需要查询的数据(请先添加好型号/名称的工序)!"), ProcessColumn,
                       QuantityColumn, [this](Dataset *process, bool) { fillProcess(process); }})) {
        ehh->clear();
        ehtbh->clear();
    }
}

bool TFormgzlr4::readyToPostOnLeave() const { return !dbhouse->qsg->asString(QStringLiteral("hh")).isEmpty(); }

// The rows that carry an employee and a process become saved records of the header's employee, each under its
// own order number.
void TFormgzlr4::N1Click()
{
    if (!headerFilled(Edit1, QStringLiteral("员工号不能为空！")))
        return;
    SheetSave save;
    save.fromHeader = {{QStringLiteral("ygbh"), Edit1->text()},
                       {QStringLiteral("ygxm"), TextFormat::nonNullText(Edit10->text())},
                       {QStringLiteral("pyzjh"), TextFormat::nonNullText(PinyinInitials(Edit10->text()))},
                       {QStringLiteral("bmmc"), TextFormat::nonNullText(Edit11->text())}};
    if (!saveSheet(save))
        return;
    sb2->setPanelText(1, QString());
    sb2->setPanelText(3, QString());
    Edit1->clear();
    Edit10->clear();
    Edit11->clear();
    messages().showMessage(QStringLiteral("数据保存成功！"));
    MoveFocusTo(Edit1);
}

// "作废": 100 blank rows again; the header keeps the employee and the totals read 0.
void TFormgzlr4::spSkinButton5Click()
{
    if (!messages().ask(QStringLiteral("您确定要作废此次录入的数据吗"), QStringLiteral("询问")))
        return;
    dbhouse->qsg->cancel();
    emptySheet(100);
    showTotals();
    reopenSheet();
}
