#include "tformgzlr3.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include "core/apperror.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/pick/picklookup.h"
#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/sheetgridview.h"
#include "pieceentry/entrysheet.h"
#include "pieceentry/tformdcgx.h"

TFormgzlr3::TFormgzlr3(QWidget *parent)
    : EntryScreen(QStringLiteral("Formgzlr3"), QStringLiteral("计件工资录入(方式3)"), parent)
{
    Edit1 = ModelEdit();
    BitBtn5 = CommandButton(QStringLiteral("BitBtn5"), QStringLiteral(">>>"));
    BitBtn5->hide();
    BitBtn6 = CommandButton(QStringLiteral("BitBtn6"), QStringLiteral("列出工序"));
    Edit3 = LookupEdit(QStringLiteral("Edit3"), QStringLiteral("BitBtn7"));

    QWidget *page = buildSheetPage(
        QList<HeaderCell>{{QStringLiteral("型号/名称"), Edit1, 0, 0},
                          {QString(), BitBtn5, 0, 2},
                          {QString(), BitBtn6, 0, 2},
                          {QStringLiteral("合同/订单号"), Edit3->withButton(nullptr, 2), 0, 3}} +
            dateCells({1, 0}, {1, 3}, {1, 5}),
        {QStringLiteral("提示：输入好款式和单据号后，点新增，在下面列表中把光标"),
         QStringLiteral(
             "放到员工编号栏直接回车，光标自动往后移动(输入好数据后直接回车，在下面网格数量列，输入好数量！")},
        QStringLiteral("整张作废"),
        {{QStringLiteral("hh"), QStringLiteral("型号/名称"), true, false, true, {}, 160},
         {QStringLiteral("gxbh"), QStringLiteral("工序编号"), true, false, true, {}, 100},
         {QStringLiteral("gxmc"), QStringLiteral("工序名称"), true, false, false, {}, 200},
         {QStringLiteral("dw"), QStringLiteral("单位")},
         {QStringLiteral("gxdj"), QStringLiteral("工序单价")},
         {QStringLiteral("ygbh"), QStringLiteral("员工编(工)号"), true, false, true, LookupColour, 100},
         {QStringLiteral("ygxm"), QStringLiteral("员工姓名"), true, false, true, {}, 100},
         {QStringLiteral("bmmc"), QStringLiteral("车间")},
         {QStringLiteral("sl"), QStringLiteral("数量")},
         {QStringLiteral("je2"), QStringLiteral("金额")}});

    SavedRecordsOptions saved = ModelSheetRecords();
    saved.orderLabel = QStringLiteral("单据号");
    saved.modelName = QStringLiteral("Edit11");
    saved.modelLabel = QStringLiteral("型号/货号");
    saved.modelTitle = QStringLiteral("型号/款式");
    saved.monthNote = false;
    // The listed rows carry their header values from the listing: a row's write copies nothing, and the save takes
    // the header's order.
    SheetRules rules;
    rules.copied = {{QStringLiteral("djh"), Edit3, HeaderField::Saved}};
    rules.amount = false;
    rules.order = Edit3;
    rules.dropRefused = false;
    rules.refusalField = QStringLiteral("sl");
    // Only rows with an amount are saved, and only they count towards their order.
    rules.onlyWithAmount = true;
    // The sheet starts empty and "列出工序" fills it; the header stays for the next sheet.
    HeaderRole header;
    header.key = Edit1;
    header.keyMessage = QStringLiteral("货号不能为空！");
    header.emptied = {Edit1, Edit3};
    header.model = Edit1;
    header.blankRows = 0;
    header.reorderedBy = QStringLiteral("order by hh collate pinyin,gxbh ");
    // Only rows with an amount become saved records, each under its own model (the header's it was listed under,
    // unless its model cell was looked up since) and the header's order.
    SheetSave save;
    save.remark = false;
    rules.orderOfRowsModel = true;
    finishScreen(page, saved, QString(), rules, header, save);

    setGridSteps({{QStringLiteral("hh"), [this] { modelLookup(); }},
                  {QStringLiteral("gxbh"), [this] { processLookup(); }},
                  {QStringLiteral("ygbh"), [this] { lookUpRowEmployee(QStringLiteral("sl")); }},
                  {QStringLiteral("sl"), [this] { quantityStep(); }}},
                 {});

    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] { BitBtn5->click(); });
    connectCommand(BitBtn5, &QPushButton::clicked, this, [this] {
        lookUpHeaderModel(Edit1, QStringLiteral("select * from x_hhb where hh like :hh order by hh collate pinyin   "),
                          QStringLiteral("%") + Edit1->text() + QStringLiteral("%"), Edit3);
    });
    connectCommand(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    setHeaderOrder(Edit3, Edit1, BitBtn6);
    headerPathToGrid(QStringLiteral("ygbh"), false);
}

int TFormgzlr3::sheetRowCount()
{
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from  jjgz_sgk "));
    q->open();
    const int count = q->asInteger(QStringLiteral("expr1001"));
    q->close();
    return count;
}

// Any row on the sheet makes the close ask first.
bool TFormgzlr3::FormCloseQuery()
{
    int rows = 1; // also when the sheet cannot be counted
    runCommand([this, &rows] { rows = sheetRowCount(); });
    return rows == 0 || messages().ask(QStringLiteral("数据还没有保存，你确定要退出吗？"), QStringLiteral("询问"));
}

void TFormgzlr3::FormClose()
{
    runCommand([this] { emptySheet(0); });
    EntryScreen::FormClose();
}

void TFormgzlr3::spSkinButton1Click() { BitBtn6->click(); }

bool TFormgzlr3::sheetHoldsRows() { return sheetRowCount() > 0 || dbhouse->qsg->isModified(); }

// The header model of a listed sheet changes only by listing the new model's processes, so that the header names
// the model the rows were listed under (a row's own model changes only by its lookup). Kept, the header goes on
// naming the model and the order the rows were listed under.
bool TFormgzlr3::changeHeaderModel(QLineEdit *edit, const QString &model)
{
    const QString listed = Edit1->text();
    if (model == listed || !sheetHoldsRows())
        return EntryScreen::changeHeaderModel(edit, model);
    if (messages().ask(QStringLiteral("已经列出了型号“%1”的工序，换成型号“%2”要重新列出工序，刚才录入的数据不保存。"
                                      "确定重新列出工序吗？(选“否”则保留型号“%1”)")
                           .arg(listed, model),
                       QStringLiteral("询问"))) {
        Edit1->setText(model);
        if (listProcesses(false))
            return true;
        Edit1->setText(listed);
    }
    Edit3->setText(m_listedOrder);
    return false;
}

void TFormgzlr3::BitBtn6Click() { listProcesses(true); }

// "列出工序": one row per process of the header model, replacing whatever the sheet holds (after the question, when
// `askFirst`). The header is converted before anything goes, and the sheet is emptied and refilled as one: a bad
// header leaves the sheet as it was. True when the sheet was listed.
bool TFormgzlr3::listProcesses(bool askFirst)
{
    if (!headerOrderChecks())
        return false;
    const QDate today = QDate::currentDate();
    if (ComboBox1->currentText().isEmpty())
        ComboBox1->setEditText(today.toString(QStringLiteral("MM")));
    if (Edit5->text().isEmpty())
        Edit5->setText(today.toString(QStringLiteral("yyyy")));
    if (!headerConverts())
        return false;
    const QDateTime rq = TextFormat::parseDateTime(Edit4->text());
    const int nf = TextFormat::parseInteger(Edit5->text());
    const int yf = TextFormat::parseInteger(ComboBox1->currentText());
    if (askFirst && sheetHoldsRows() &&
        !messages().ask(QStringLiteral("刚才录入的数据还没有保存(建议先点击保存按钮)，你确定要新增吗？"),
                        QStringLiteral("询问")))
        return false;
    dbhouse->qsg->cancel();
    {
        Transaction transaction;
        emptySheet(0);
        Dataset *processes = dbhouse->qcx;
        processes->close();
        processes->clearSql();
        processes->addSql(QStringLiteral("select * from sgkgx where hh= :hh order by gxbh,gxmc collate pinyin "));
        processes->setParam(QStringLiteral("hh"), Edit1->text());
        processes->open();
        Dataset *qin = EntrySheet::PrepareRowInsert();
        qin->setParam(QStringLiteral("sl"), 0.0); // the clerk types the quantities of the processes done
        qin->setParam(QStringLiteral("nf"), nf);
        qin->setParam(QStringLiteral("yf"), yf);
        qin->setParam(QStringLiteral("rq"), rq);
        qin->setParam(QStringLiteral("djh"), TextFormat::nonNullText(Edit3->text()));
        for (processes->first(); !processes->eof(); processes->next()) {
            for (const char *name : {"hh", "gxbh", "gxmc", "dw"})
                qin->setParam(QLatin1String(name), TextFormat::nonNullText(processes->asString(QLatin1String(name))));
            qin->setParam(QStringLiteral("gxdj"), processes->asFloat(QStringLiteral("gxdj")));
            qin->exec();
        }
        processes->close();
        transaction.commit();
    }
    m_listedOrder = Edit3->text();
    reopenSheet();
    showTotals();
    dbhouse->qsg->edit();
    focusSheetField(QStringLiteral("ygbh"));
    return true;
}

bool TFormgzlr3::gridReady() { return Filled(Edit1, QStringLiteral("型号/名称不能为空！")); }

// The row's own model (contains): the row is saved under it, the over-quantity check reads it, and the row takes
// its process of the number it holds.
void TFormgzlr3::modelLookup()
{
    lookUpRowModel(QStringLiteral("select * from x_hhb  where hh like :hh  "),
                   QStringLiteral("没有您需要查询的数据(产品名称/型号记录没有找到)!"));
}

// One process of the row's own model, the model it is saved under (the header's, unless its model lookup changed
// it); the multi-select dialog serves as a plain one-row pick here.
void TFormgzlr3::processLookup()
{
    const QString model = RowModelOr(Edit1->text());
    queryProcesses(model, QStringLiteral("   order by hh collate pinyin,gxbh "));
    Dataset *q = dbhouse->qdcgx;
    const PickResult result = PickLookup(
        q, [this, model] { return new TFormdcgx(this, model); },
        [this, q] {
            try {
                fillRowFromProcess(q, {});
            } catch (const AppError &) {
            }
        },
        {.noRowMessage = QStringLiteral("没有您需要查询的数据(请先录入好产品名称/型号的工序记录)!")});
    q->close();
    focusSheetField(result == PickResult::NoRow ? QStringLiteral("gxbh") : QStringLiteral("ygbh"));
}

// With the reminder on, a quantity needs an order number (whether the order exists is not asked here).
void TFormgzlr3::quantityStep()
{
    if (headerOrderChecks(false))
        acceptQuantity(QStringLiteral("ygbh"));
}

bool TFormgzlr3::readyToPostOnLeave() const { return !dbhouse->qsg->asString(QStringLiteral("hh")).isEmpty(); }
