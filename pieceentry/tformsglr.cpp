#include "tformsglr.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/apperror.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/sheetgridview.h"

TFormsglr::TFormsglr(QWidget *parent) : EntryScreen(QStringLiteral("Formsglr"), QStringLiteral("计件工资录入2"), parent)
{
    Edit1 = ModelEdit();
    Edit3 = LookupEdit(QStringLiteral("Edit3"), QStringLiteral("BitBtn7"));
    eygbh = NamedEdit(QStringLiteral("eygbh"));
    eygxm = NamedEdit(QStringLiteral("eygxm"));
    ebmmc = NamedEdit(QStringLiteral("ebmmc"));
    QList<HeaderCell> cells{{QStringLiteral("型号/名称"), Edit1, 0, 0},
                            {QStringLiteral("单据号/订单号"), Edit3->withButton(nullptr, 2), 0, 2}};
    cells << dateCells({0, 4}, {1, 0}, {1, 2});
    for (QLineEdit *hidden : {eygbh, eygxm, ebmmc}) {
        hidden->hide();
        cells << HeaderCell{QString(), hidden, 1, 4};
    }

    QWidget *page = buildSheetPage(
        cells,
        {QStringLiteral("提示：输入好款式和单据号后，点新增，在下面列表中把光标"),
         QStringLiteral("放到员工编号栏直接回车，光标自动往后移动,表格数量那一列，输好数量后，直接回车,"
                        "光标自动跳到下一行,整张单据录入后，点“保存按钮”！"),
         QStringLiteral("为了加快输入速度,建议直接用键盘操作就可以了!")},
        QStringLiteral("作废"),
        QList<GridColumn>{
            {QStringLiteral("ygbh"), QStringLiteral("员工编(工)号"), true, false, true, LookupColour, 100},
            {QStringLiteral("ygxm"), QStringLiteral("员工姓名"), true, false, true, {}, 100},
            {QStringLiteral("bmmc"), QStringLiteral("车间")},
        } + ProcessColumns() +
            QList<GridColumn>{{QStringLiteral("hh"), QStringLiteral("产品名称/型号"), true, false, false, {}, 160},
                              RemarkColumn()});

    SavedRecordsOptions saved = ModelSheetRecords();
    saved.nameContains = true;
    saved.orderLabel = QStringLiteral("单据号/订单号");
    saved.dateFromName = QStringLiteral("Edit10");
    saved.dateToName = QStringLiteral("Edit11");
    saved.modelName = QStringLiteral("Edit12");
    saved.modelButtonName = QStringLiteral("BitBtn6");
    saved.clearWages = false;
    SheetRules rules;
    rules.required = Edit1;
    rules.requiredMessage = QStringLiteral("型号/名称不能为空！");
    // Every saved record keeps its row's employee and model, under the header's order.
    rules.copied = {{QStringLiteral("hh"), Edit1},
                    {QStringLiteral("rq"), Edit4},
                    {QStringLiteral("nf"), Edit5},
                    {QStringLiteral("yf"), ComboBox1},
                    {QStringLiteral("djh"), Edit3, HeaderField::WrittenAndSaved}};
    rules.stampOperator = true;
    rules.keyField = QStringLiteral("ygbh");
    rules.model = Edit1;
    rules.order = Edit3;
    rules.refusalField = QStringLiteral("sl");
    // The header stays for the next sheet.
    HeaderRole header;
    header.key = Edit1;
    header.keyMessage = QStringLiteral("货号不能为空！");
    header.startField = QStringLiteral("ygbh");
    header.emptied = {Edit1, Edit3};
    header.model = Edit1;
    SheetSave save;
    save.blankRemark = true;
    rules.orderOfRowsModel = true;
    finishScreen(page, saved, QStringLiteral("插入50行空白行"), rules, header, save);

    Edit4->installEventFilter(this);
    setGridSteps({{QStringLiteral("ygbh"), [this] { employeeLookup(); }},
                  {QStringLiteral("gxbh"), [this] { processLookup(); }},
                  {QStringLiteral("sl"), [this] { acceptQuantity(QStringLiteral("ygbh")); }}},
                 {QStringLiteral("ygxm"), QStringLiteral("bmmc"), QStringLiteral("gxmc"), QStringLiteral("dw"),
                  QStringLiteral("gxdj")});

    // The sheet's model, starting with what the edit holds (the empty edit lists every model).
    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] {
        lookUpHeaderModel(Edit1, QStringLiteral("select * from x_hhb where hh like :hh  "),
                          Edit1->text() + QStringLiteral("%"), Edit3);
    });
    // Rows already posted keep their model until written again, when they take the new model's process.
    setHeaderOrder(Edit3, Edit1, Edit4);
    headerPathToGrid(QStringLiteral("ygbh"), false);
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

bool TFormsglr::gridReady()
{
    return Filled(Edit1, QStringLiteral("型号/名称不能为空！"), Edit3) && headerOrderChecks() &&
           dbhouse->qsg->hasRows();
}

// The row's employee by number, name or initials (contains); remembered for the rows filled after it.
void TFormsglr::employeeLookup()
{
    Dataset *q = dbhouse->qdcry;
    lookUpRowEmployee(QStringLiteral("bmmc"), [this, q] {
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
}

// The remembered employee goes only into a row that has none yet: a row corrected by the lookup keeps its own
// employee, name and workshop.
void TFormsglr::fillProcess(Dataset *process)
{
    const bool hasEmployee = !dbhouse->qsg->asString(QStringLiteral("ygbh")).isEmpty();
    fillRowFromProcess(process, hasEmployee ? QList<HeaderField>{}
                                            : QList<HeaderField>{{QStringLiteral("ygbh"), eygbh},
                                                                 {QStringLiteral("ygxm"), eygxm},
                                                                 {QStringLiteral("bmmc"), ebmmc}});
}

// The process typed in the row among the processes of the sheet's model.
void TFormsglr::processLookup()
{
    // After a multi-select the remembered employee is forgotten.
    if (lookUpProcess({Edit1->text(), QStringLiteral("order by hh collate pinyin,gxbh,gxmc collate pinyin  "),
                       QStringLiteral("没有您需要查询的数据(请先添加好型号/名称的工序记录)!"),
                       [this](Dataset *process, bool) { fillProcess(process); }})) {
        eygbh->clear();
        eygxm->clear();
        ebmmc->clear();
    }
}

bool TFormsglr::readyToPostOnLeave() const
{
    return !Edit1->text().isEmpty() && !dbhouse->qsg->asString(QStringLiteral("ygbh")).isEmpty();
}
