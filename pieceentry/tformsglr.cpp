#include "tformsglr.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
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

// Grid positions of DBGrid1.
constexpr int EmployeeColumn = 0;
constexpr int WorkshopColumn = 2;
constexpr int ProcessColumn = 3;
constexpr int QuantityColumn = 7;

const QColor Aqua(0, 255, 255);

} // namespace

TFormsglr::TFormsglr(QWidget *parent)
    : EntryScreen(4, QStringLiteral("Formsglr"), QStringLiteral("计件工资录入2"), parent)
{

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    Edit1->setStyleSheet(QStringLiteral("background-color: palette(light)"));
    Edit3 = new ButtonEdit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->button()->setObjectName(QStringLiteral("BitBtn7"));
    Edit3->setStyleSheet(QStringLiteral("background-color: aqua"));
    Edit4 = new DateEdit;
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit5 = NamedEdit(QStringLiteral("Edit5"));
    Edit4->setNextFocus(Edit5);
    ComboBox1 = MonthBox(QStringLiteral("ComboBox1"));
    eygbh = NamedEdit(QStringLiteral("eygbh"));
    eygxm = NamedEdit(QStringLiteral("eygxm"));
    ebmmc = NamedEdit(QStringLiteral("ebmmc"));

    auto *group = new QGroupBox(QStringLiteral("数据录入"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *header = new QGridLayout(group);
    header->addWidget(new QLabel(QStringLiteral("型号/名称")), 0, 0);
    header->addWidget(Edit1, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("单据号/订单号")), 0, 2);
    header->addWidget(Edit3->withButton(nullptr, 2), 0, 3);
    header->addWidget(new QLabel(QStringLiteral("填单日期")), 0, 4);
    header->addWidget(Edit4->withButton(nullptr, 2), 0, 5);
    header->addWidget(new QLabel(QStringLiteral("工资所属年份")), 1, 0);
    header->addWidget(Edit5, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("工资所属月份")), 1, 2);
    header->addWidget(ComboBox1, 1, 3);
    for (QLineEdit *hidden : {eygbh, eygxm, ebmmc}) {
        hidden->hide();
        header->addWidget(hidden, 1, 4);
    }
    for (int column : {1, 3, 5})
        header->setColumnStretch(column, 1);

    QWidget *page =
        buildSheetPage(group, header, 6,
                       {QStringLiteral("提示：输入好款式和单据号后，点新增，在下面列表中把光标"),
                        QStringLiteral("放到员工编号栏直接回车，光标自动往后移动,表格数量那一列，输好数量后，直接回车,"
                                       "光标自动跳到下一行,整张单据录入后，点“保存按钮”！"),
                        QStringLiteral("为了加快输入速度,建议直接用键盘操作就可以了!")},
                       QStringLiteral("作废"),
                       {{QStringLiteral("ygbh"), QStringLiteral("员工编(工)号"), true, false, true, Aqua, 100},
                        {QStringLiteral("ygxm"), QStringLiteral("员工姓名"), true, false, true, {}, 100},
                        {QStringLiteral("bmmc"), QStringLiteral("车间")},
                        {QStringLiteral("gxbh"), QStringLiteral("工序编号"), true, false, true, Aqua, 100},
                        {QStringLiteral("gxmc"), QStringLiteral("工序名称"), true, false, false, {}, 200},
                        {QStringLiteral("dw"), QStringLiteral("单位")},
                        {QStringLiteral("gxdj"), QStringLiteral("工序单价")},
                        {QStringLiteral("sl"), QStringLiteral("数量")},
                        {QStringLiteral("je"), QStringLiteral("金额")},
                        {QStringLiteral("hh"), QStringLiteral("产品名称/型号"), true, false, false, {}, 160},
                        {QStringLiteral("bzsm"), QStringLiteral("备注"), true, false, false, {}, 160}});

    SavedRecordsOptions saved;
    saved.nameContains = true;
    saved.prefixFilters = true;
    saved.orderLabel = QStringLiteral("单据号/订单号");
    saved.orderPicker = false;
    saved.dateFromName = QStringLiteral("Edit10");
    saved.dateToName = QStringLiteral("Edit11");
    saved.modelName = QStringLiteral("Edit12");
    saved.modelButtonName = QStringLiteral("BitBtn6");
    saved.modelSort = QStringLiteral(" order by hh collate pinyin,iid ");
    saved.clearWages = false;
    saved.hiddenDateEdit = true;
    SheetRules rules;
    rules.required = Edit1;
    rules.requiredMessage = QStringLiteral("型号/名称不能为空！");
    rules.copied = {{QStringLiteral("hh"), Edit1},
                    {QStringLiteral("rq"), Edit4},
                    {QStringLiteral("nf"), Edit5},
                    {QStringLiteral("yf"), ComboBox1},
                    {QStringLiteral("djh"), Edit3}};
    rules.stampOperator = true;
    rules.keyField = QStringLiteral("ygbh");
    rules.model = Edit1;
    rules.order = Edit3;
    rules.refusalColumn = QuantityColumn;
    finishScreen(page, saved, QStringLiteral("插入50行空白行"), {Edit4, Edit5, ComboBox1}, rules);

    Edit4->installEventFilter(this);
    setGridSteps({{EmployeeColumn, [this] { employeeLookup(); }},
                  {ProcessColumn, [this] { processLookup(); }},
                  {QuantityColumn, [this] { acceptQuantity(QuantityColumn, EmployeeColumn); }}},
                 {1, 2, 4, 5, 6});

    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyPress(); });
    connectCommand(Edit3, &QLineEdit::returnPressed, this, [this] { BitBtn7Click(); });
    connectCommand(Edit3->button(), &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connectCommand(Edit4, &QLineEdit::returnPressed, this, [this] { MoveFocusTo(Edit5); });
    connectCommand(Edit5, &QLineEdit::returnPressed, this, [this] { MoveFocusTo(ComboBox1); });
    connectCommand(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this,
                   [this] { focusSheetColumn(EmployeeColumn); });
}

// Leaving the date edit ends the typing of the date and takes the wage year and month from it, unless a click on
// its picker took the focus (the picked date leaves them). Tab passes the picker on its way and ends the typing.
bool TFormsglr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit4 && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const bool toPicker = QApplication::focusWidget() == Edit4->button() && reason != Qt::TabFocusReason &&
                              reason != Qt::BacktabFocusReason;
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !toPicker)
            runCommand([this] { Edit4Exit(); });
    }
    return EntryScreen::eventFilter(watched, event);
}

void TFormsglr::Edit4Exit()
{
    if (Edit4->text().isEmpty())
        return;
    const QDateTime date = TextFormat::parseDateTime(Edit4->text());
    Edit5->setText(date.toString(QStringLiteral("yyyy")));
    ComboBox1->setEditText(date.toString(QStringLiteral("MM")));
}

void TFormsglr::FormShow()
{
    takeSheet();
    move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
    emptySheet(100);
    reopenSheet();
    Edit1->clear();
    Edit3->clear();
    presetDate();
    savedRecords->presets();
    pg1->setCurrentIndex(0);
}

// The sheet's model, starting with what the edit holds (the empty edit lists every model).
void TFormsglr::Edit1KeyPress()
{
    if (PickModelName(this, QStringLiteral("select * from x_hhb where hh like :hh  "),
                      Edit1->text() + QStringLiteral("%"), Edit1) != PickResult::NoRow)
        MoveFocusTo(Edit3);
}

// The picked order gives the sheet its order number and model; rows already posted keep theirs until posted again.
void TFormsglr::BitBtn7Click()
{
    const bool picked = TFormdcddcx::PickOrder(this, [this] {
        Edit3->setText(dbhouse->qdcdd->asString(QStringLiteral("htbh")));
        Edit1->setText(dbhouse->qdcdd->asString(QStringLiteral("hh")));
    });
    Edit3->button()->hide(); // also when Enter, not the button, opened the picker
    if (picked)
        MoveFocusTo(Edit4);
}

void TFormsglr::spSkinButton1Click()
{
    if (!headerFilled(Edit1, QStringLiteral("货号不能为空！")))
        return;
    if (!orderChecks(Edit3->text(), [this] { MoveFocusTo(Edit3); }))
        return;
    if (!postPendingRow())
        return;
    reopenSheet();
    focusSheetColumn(EmployeeColumn);
}

bool TFormsglr::gridReady()
{
    if (Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("型号/名称不能为空！"));
        MoveFocusTo(Edit3);
        return false;
    }
    return orderChecks(Edit3->text(), [this] { MoveFocusTo(Edit3); }) && dbhouse->qsg->hasRows();
}

// The row's employee by number, name or initials (contains); remembered for the rows filled after it.
void TFormsglr::employeeLookup()
{
    Dataset *q = dbhouse->qdcry;
    const PickResult result = lookUpRowEmployee([this, q] {
        dbhouse->qsg->setValue(QStringLiteral("czy"), dbhouse->CurrentUserCode);
        try {
            SheetRules::copyHeader(*dbhouse->qsg, rules().copied);
        } catch (const AppError &) {
            // the post says what does not convert
        }
        eygbh->setText(q->asString(QStringLiteral("ygbh")));
        eygxm->setText(q->asString(QStringLiteral("ygxm")));
        ebmmc->setText(q->asString(QStringLiteral("bmmc")));
    });
    focusSheetColumn(result == PickResult::NoRow ? EmployeeColumn : WorkshopColumn);
}

void TFormsglr::fillProcess(Dataset *process, bool single)
{
    fillRowFromProcess(process, {{QStringLiteral("hh"), Edit1},
                                 {QStringLiteral("ygbh"), eygbh},
                                 {QStringLiteral("ygxm"), eygxm},
                                 {QStringLiteral("bmmc"), ebmmc}});
    if (single)
        dbhouse->qsg->setValue(QStringLiteral("hh"), process->asString(QStringLiteral("hh")));
}

// The process typed in the row among the processes of the sheet's model.
void TFormsglr::processLookup()
{
    // After a multi-select the remembered employee is forgotten.
    if (lookUpProcess({Edit1->text(), QStringLiteral("order by hh collate pinyin,gxbh,gxmc collate pinyin  "),
                       QStringLiteral("没有您需要查询的数据(请先添加好型号/名称的工序记录)!"), ProcessColumn,
                       QuantityColumn, [this](Dataset *process, bool single) { fillProcess(process, single); }})) {
        eygbh->clear();
        eygxm->clear();
        ebmmc->clear();
    }
}

bool TFormsglr::readyToPostOnLeave() const
{
    return !Edit1->text().isEmpty() && !dbhouse->qsg->asString(QStringLiteral("ygbh")).isEmpty();
}

// The rows that carry an employee and a process become saved records under the header's order, date and month;
// the header and the focus stay for the next sheet.
void TFormsglr::N1Click()
{
    if (!headerFilled(Edit1, QStringLiteral("货号不能为空！")))
        return;
    SheetSave save;
    save.fromHeader = {{QStringLiteral("djh"), TextFormat::nonNullText(Edit3->text())}};
    save.blankRemark = true;
    if (!saveSheet(save))
        return;
    sb2->setPanelText(1, QString());
    sb2->setPanelText(3, QString());
    messages().showMessage(QStringLiteral("数据保存成功！"));
}

// "作废": 100 blank rows again; the header and the remembered employee stay.
void TFormsglr::spSkinButton5Click()
{
    if (!messages().ask(QStringLiteral("您确定要作废此次录入的数据吗"), QStringLiteral("询问")))
        return;
    dbhouse->qsg->cancel();
    emptySheet(100);
    showTotals();
    reopenSheet();
}
