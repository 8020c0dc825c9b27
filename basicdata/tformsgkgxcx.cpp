/*
 * A screen listing models from x_hhb (dbhouse->qxzhh) beside the process rows of sgkgx
 * (dbhouse->qsgkgx), with a price sum in the footer. Clicking a model lists its processes, and 查询
 * filters by fuzzy model text plus optional process number or name. Toolbar buttons open the add,
 * edit, copy, batch-add, wage-recalculation and rename dialogs, delete one row or every row of a
 * model, and export the grid; after each, the model list or the process list is reopened. Footer
 * sums are switched off around every reopen of qsgkgx and on again after. The clicked process
 * row's iid is kept in dbhouse->CurRecordId so the edit button can find the row again.
 */
#include "tformsgkgxcx.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "basicdata/modelregistry.h"
#include "basicdata/tformgxcopy.h"
#include "basicdata/tformgxgzsgk.h"
#include "basicdata/tformplxzgx.h"
#include "basicdata/tformxghhts.h"
#include "basicdata/tformxgsgkgx.h"
#include "basicdata/tformxzsgkgx.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/files/gridpackexport.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/pick/recordlookups.h"
#include "core/requiredfields.h"
#include "core/text/pinyininitials.h"
#include "core/text/textformat.h"
#include "core/text/tglobal.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/gridpackfooter.h"
#include "core/widgets/gridpackview.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/wheeltogridfilter.h"

namespace {
// Index 0 in DBGrid1's column list is hh, where the footer shows "合计：".
const int HhColumn = 0;
// Index 4 is gxdj (hh 0, gxbh 1, gxmc 2, dw 3, gxdj 4), so the footer sums the process prices.
const int PriceColumn = 4;
} // namespace

TFormsgkgxcx::TFormsgkgxcx(QWidget *parent) : ListScreen(dbhouse->qsgkgx, parent)
{
    setObjectName(QStringLiteral("Formsgkgxcx"));
    setWindowTitle(QStringLiteral("型号/名称工序设置"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // closes through "返回" only
    setWindowState(Qt::WindowMaximized);

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    auto *pick = new QPushButton(QStringLiteral("选择"));
    pick->setObjectName(QStringLiteral("Button1"));
    pick->setAutoDefault(false);

    const QStringList captions = {QStringLiteral("查询"),
                                  QStringLiteral("返回"),
                                  QStringLiteral("新增"),
                                  QStringLiteral("删除"),
                                  QStringLiteral("修改"),
                                  QStringLiteral("导出Excel"),
                                  QStringLiteral("工序单价有变动重新计算工资"),
                                  QStringLiteral("清空工序"),
                                  QStringLiteral("复制型号工序"),
                                  QStringLiteral("复制新增一条记录"),
                                  QStringLiteral("批量添加工序")};
    // The buttons come back in caption order, and the connects below rely on that order.
    const QList<QPushButton *> buttons = NumberedButtons(captions);
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("型号/名称")));
    filters->addWidget(Edit1);
    filters->addWidget(pick);
    filters->addWidget(new QLabel(QStringLiteral("工序编号或名称")));
    filters->addWidget(Edit2);
    // The first six, 查询 to 导出Excel, sit on the filter row; indexes 6 to 10 go on the second row.
    for (int i = 0; i < 6; ++i)
        filters->addWidget(buttons[i]);
    filters->addStretch();
    auto *tools = new QHBoxLayout;
    for (int i = 6; i < buttons.size(); ++i)
        tools->addWidget(buttons[i]);
    tools->addStretch();
    const auto hint = [](const QString &text) {
        auto *label = new QLabel(text);
        label->setStyleSheet(QStringLiteral("color: red"));
        return label;
    };

    DBGrid2 = new ListGridView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataset(dbhouse->qxzhh,
                        {{QStringLiteral("hh"), QStringLiteral("型号/名称"), true, true, false, {}, 160}});
    auto *modelGroup = new QGroupBox(QStringLiteral("型号/名称"));
    modelGroup->setObjectName(QStringLiteral("GroupBox1"));
    (new QVBoxLayout(modelGroup))->addWidget(DBGrid2);

    DBGrid1 = new GridPackView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(dbhouse->qsgkgx,
                        {{QStringLiteral("hh"), QStringLiteral("型号/名称"), true, true},
                         {QStringLiteral("gxbh"), QStringLiteral("工序编号"), true, true, false, {}, 130},
                         {QStringLiteral("gxmc"), QStringLiteral("工序名称"), true, true, false, {}, 200},
                         {QStringLiteral("dw"), QStringLiteral("单位"), true, true},
                         {QStringLiteral("gxdj"), QStringLiteral("工序单价"), true, true},
                         {QStringLiteral("xs"), QStringLiteral("工序系数")},
                         {QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"), true, true}});
    // The footer is shown as its own widget under the grid, added to processLayout below.
    DBGrid1->setFooterText(HhColumn, QStringLiteral("合计："));
    DBGrid1->setFooterSum(PriceColumn);
    DBGrid1->footer()->show();
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *N1 = PopupMenu1->addAction(QStringLiteral("批量修改型号/名称"));
    N1->setObjectName(QStringLiteral("N1"));
    auto *processGroup = new QGroupBox(QStringLiteral("型号/名称工序明细记录"));
    processGroup->setObjectName(QStringLiteral("GroupBox2"));
    auto *processLayout = new QVBoxLayout(processGroup);
    processLayout->setSpacing(0);
    processLayout->addWidget(DBGrid1, 1);
    processLayout->addWidget(DBGrid1->footer());

    auto *splitter = new QSplitter;
    splitter->addWidget(modelGroup);
    splitter->addWidget(processGroup);
    splitter->setStretchFactor(1, 1);

    StatusBar1 = new PanelStatusBar({QStringLiteral("记录数："), QString()}, 120);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(tools);
    layout->addWidget(
        hint(QStringLiteral("提示：“重新计算工资”主要用于工序单价有变动时重新计算已经录入好的员工工序单价,"
                            "并重新计算工资！")));
    layout->addWidget(
        hint(QStringLiteral("系统支持模糊查询比如“工序名称”四个字输入“工”则以工打头的记录都能查询出来！")));
    layout->addWidget(splitter, 1);
    layout->addWidget(StatusBar1);

    new WheelToGridFilter(this, {DBGrid2});

    // buttons[i] is handled by spSkinButton(i+1)Click, except buttons[1] (返回), which closes the
    // screen; e.g. buttons[2], 新增, runs spSkinButton3Click.
    connectCommand(pick, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectCommand(buttons[0], &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(buttons[1], &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(buttons[2], &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    connectCommand(buttons[3], &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(buttons[4], &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    connectCommand(buttons[5], &QPushButton::clicked, this, [this] { spSkinButton6Click(); });
    connectCommand(buttons[6], &QPushButton::clicked, this, [this] { spSkinButton7Click(); });
    connectCommand(buttons[7], &QPushButton::clicked, this, [this] { spSkinButton8Click(); });
    connectCommand(buttons[8], &QPushButton::clicked, this, [this] { spSkinButton9Click(); });
    connectCommand(buttons[9], &QPushButton::clicked, this, [this] { spSkinButton10Click(); });
    connectCommand(buttons[10], &QPushButton::clicked, this, [this] { spSkinButton11Click(); });
    connectCommand(DBGrid2, &ListGridView::clicked, this, [this] { DBGrid2CellClick(); });
    connectCommand(DBGrid1, &GridPackView::clicked, this, [this] { DBGrid1CellClick(); });
    // The menu position arrives in the grid viewport's coordinates and is mapped to the screen for
    // popup.
    connect(DBGrid1, &GridPackView::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    connectCommand(N1, &QAction::triggered, this, [this] { N1Click(); });
}

void TFormsgkgxcx::closeEvent(QCloseEvent *event)
{
    // Sums are turned off and the model list closed before ListScreen's own close handling runs.
    DBGrid1->setSumListActive(false);
    dbhouse->qxzhh->close();
    ListScreen::closeEvent(event);
}

void TFormsgkgxcx::FormShow()
{
    // When the screen sits inside a parent widget, that parent is moved instead of the screen
    // itself.
    QWidget *frame = parentWidget() ? parentWidget() : this;
    frame->move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
    ListFirstModel();
}

void TFormsgkgxcx::ReopenModels()
{
    Dataset *models = dbhouse->qxzhh;
    models->close();
    models->clearSql();
    models->addSql(QStringLiteral("select * from x_hhb  order by hh collate pinyin  "));
    models->open();
    // Leaves qxzhh on its first row, which ListFirstModel then reads.
    models->first();
}

void TFormsgkgxcx::ListFirstModel()
{
    ReopenModels();
    ListModel(dbhouse->qxzhh->asString(QStringLiteral("hh")));
}

void TFormsgkgxcx::ListModel(const QString &hh)
{
    DBGrid1->setSumListActive(false);
    Dataset *q = dbhouse->qsgkgx;
    q->close();
    q->clearSql();
    // Exact match on hh, unlike the 查询 filter, which matches any part of the name.
    q->addSql(QStringLiteral("select * from sgkgx where hh= :hh order by hh collate pinyin,gxbh,gxmc collate pinyin "));
    q->setParam(QStringLiteral("hh"), hh);
    q->open();
    DBGrid1->setSumListActive(true);
}

void TFormsgkgxcx::ReopenProcesses()
{
    DBGrid1->setSumListActive(false);
    dbhouse->qsgkgx->open();
    DBGrid1->setSumListActive(true);
}

// Panel 0 holds the "记录数：" label; panel 1 gets the row count of qsgkgx.
void TFormsgkgxcx::ShowCount() { StatusBar1->setPanelText(1, QString::number(dbhouse->qsgkgx->recordCount())); }

void TFormsgkgxcx::DBGrid2CellClick()
{
    Dataset *models = dbhouse->qxzhh;
    // Lists the model the model grid is on; an empty model list does nothing.
    if (models->hasRows())
        ListModel(models->asString(QStringLiteral("hh")));
}

void TFormsgkgxcx::DBGrid1CellClick()
{
    // Kept for spSkinButton5Click, which moves back to this iid after the edit dialog closes.
    if (hasRows())
        dbhouse->CurRecordId = dbhouse->qsgkgx->asInteger(QStringLiteral("iid"));
}

void TFormsgkgxcx::Button1Click()
{
    // Only a trailing % is added, so "A1" matches "A1-B" but not "XA1".
    PickModelName(this, QStringLiteral("select *  from x_hhb where hh like :hh order by hh collate pinyin  "),
                  Edit1->text() + QLatin1Char('%'), Edit1);
}

void TFormsgkgxcx::spSkinButton1Click()
{
    DBGrid1->setSumListActive(false);
    Dataset *q = dbhouse->qsgkgx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from sgkgx where hh like :hh "));
    // An empty Edit1 gives the pattern "%%", which matches every model.
    q->setParam(QStringLiteral("hh"), QLatin1Char('%') + Edit1->text() + QLatin1Char('%'));
    // With Edit2 set to "切", a row matches if either its process number or its process name
    // contains "切".
    if (!Edit2->text().isEmpty()) {
        q->addSql(QStringLiteral(" and (gxbh like :gxbh or gxmc like :gxmc )"));
        q->setParam(QStringLiteral("gxbh"), QLatin1Char('%') + Edit2->text() + QLatin1Char('%'));
        q->setParam(QStringLiteral("gxmc"), QLatin1Char('%') + Edit2->text() + QLatin1Char('%'));
    }
    q->addSql(QStringLiteral(" order by  hh collate pinyin,gxbh,gxmc collate pinyin  "));
    q->open();
    DBGrid1->setSumListActive(true);
    ShowCount();
}

void TFormsgkgxcx::OpenAddDialog(bool copyCurrent)
{
    {
        TFormxzsgkgx dialog(this);
        // Passes whether the global strautobh setting is exactly "Y".
        dialog.prepare(Global->strautobh == QLatin1String("Y"));
        // A copy takes the current row's model, name, unit, price and coefficient; the pinyin
        // initials are computed again from the name, and the process number is left blank.
        if (copyCurrent) {
            Dataset *q = dbhouse->qsgkgx;
            dialog.Edit1->setText(q->asString(QStringLiteral("hh")));
            dialog.Edit3->setText(q->asString(QStringLiteral("gxmc")));
            dialog.Edit6->setText(q->asString(QStringLiteral("dw")));
            dialog.Edit4->setText(TextFormat::numberText(q->asFloat(QStringLiteral("gxdj"))));
            dialog.Edit5->setText(PinyinInitials(q->asString(QStringLiteral("gxmc"))));
            dialog.exs->setText(TextFormat::numberText(q->asFloat(QStringLiteral("xs"))));
        }
        dialog.exec();
    }
    // Only the model list is reopened afterwards, at its first model; the process list keeps its
    // rows until it is reopened.
    ReopenModels();
}

void TFormsgkgxcx::spSkinButton3Click() { OpenAddDialog(false); }

void TFormsgkgxcx::spSkinButton10Click()
{
    // Copying needs a current row to copy from.
    if (hasRows())
        OpenAddDialog(true);
}

void TFormsgkgxcx::spSkinButton4Click()
{
    if (!hasRows())
        return;
    Dataset *list = dbhouse->qsgkgx;
    // The question names the process, and the row is deleted by its iid, so only that one row
    // goes.
    if (!messages().ask(QStringLiteral("您确定要删除工序名称为：") + list->asString(QStringLiteral("gxmc")) +
                            QStringLiteral("记录吗？"),
                        QStringLiteral("询问")))
        return;
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from sgkgx where iid= :iid "));
    q->setParam(QStringLiteral("iid"), list->asInteger(QStringLiteral("iid")));
    q->exec();
    ReopenProcesses();
    ShowCount();
}

void TFormsgkgxcx::spSkinButton5Click()
{
    if (!hasRows())
        return;
    Dataset *list = dbhouse->qsgkgx;
    {
        TFormxgsgkgx dialog(this);
        dialog.Edit1->setText(list->asString(QStringLiteral("hh")));
        dialog.Edit2->setText(list->asString(QStringLiteral("gxbh")));
        dialog.Edit3->setText(list->asString(QStringLiteral("gxmc")));
        dialog.Edit4->setText(
            TextFormat::formatNumber(list->asFloat(QStringLiteral("gxdj")), QStringLiteral("0.00000")));
        dialog.Edit5->setText(list->asString(QStringLiteral("pyzjh")));
        dialog.Edit6->setText(list->asString(QStringLiteral("dw")));
        dialog.exs->setText(TextFormat::numberText(list->asFloat(QStringLiteral("xs"))));
        dialog.exec();
    }
    // iid is a number: matched whole, so that 1 does not stop at 12.
    if (list->isOpen())
        list->locate(QStringLiteral("iid"), dbhouse->CurRecordId, {true, false});
}

void TFormsgkgxcx::spSkinButton6Click()
{
    // With no rows there is nothing to export.
    if (hasRows())
        GridPackExport::ExportGridEh(DBGrid1);
}

void TFormsgkgxcx::spSkinButton7Click()
{
    if (!hasRows())
        return;
    TFormgxgzsgk dialog(this);
    // The recalculation dialog starts on the current row's model.
    dialog.Edit3->setText(dbhouse->qsgkgx->asString(QStringLiteral("hh")));
    dialog.exec();
}

void TFormsgkgxcx::spSkinButton8Click()
{
    // The message text keeps its original wording.
    if (Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("型号不以为空！"));
        Edit1->setFocus();
        return;
    }
    if (!messages().ask(QStringLiteral("你确定要全部删除货号为") + Edit1->text() + QStringLiteral("数据吗？"),
                        QStringLiteral("提示")))
        return;
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    // Deletes by exact hh equal to Edit1, unlike 查询, which matches any part of the name.
    q->addSql(QStringLiteral("delete from sgkgx where hh= :hh  "));
    q->setParam(QStringLiteral("hh"), Edit1->text());
    q->exec();
    DBGrid1->setSumListActive(false);
    Dataset *list = dbhouse->qsgkgx;
    list->close();
    list->clearSql();
    // The list is reopened unfiltered on all of sgkgx.
    list->addSql(QStringLiteral("select * from sgkgx   "));
    list->open();
    DBGrid1->setSumListActive(true);
    ShowCount();
}

void TFormsgkgxcx::spSkinButton9Click()
{
    // The copy dialog is parented to the top-level window, not to this screen.
    TFormgxcopy copy(window());
    copy.exec();
    ReopenProcesses();
}

void TFormsgkgxcx::spSkinButton11Click()
{
    {
        TFormplxzgx dialog(this);
        dialog.exec();
    }
    // Whether or not the batch dialog saved, the model list is reopened and its first model
    // listed.
    ListFirstModel();
}

void TFormsgkgxcx::N1Click()
{
    TFormxghhts dialog(this);
    // Only 确定 (mrYes) goes on; the name checks below run after the dialog has closed.
    if (dialog.exec() != ModalResult::mrYes)
        return;
    if (!RequiredFilled({
            {dialog.Edit1, QStringLiteral("原型号/名称不能为空！")},
            {dialog.Edit3, QStringLiteral("修改后的型号/名称不能为空！")},
        }))
        return;
    const QString oldName = dialog.Edit1->text();
    const QString newName = dialog.Edit3->text();
    // A name that has processes already would give that model a second row for the same process number.
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from sgkgx where hh= :hh "));
    q->setParam(QStringLiteral("hh"), newName);
    q->open();
    // Renaming a model to its own name is refused too when that model has processes, since the
    // count then finds its own rows.
    const bool taken = q->asInteger(QStringLiteral("expr1001")) > 0;
    q->close();
    if (taken) {
        messages().showMessage(QStringLiteral("修改后的型号/名称已经存在，不能修改！"));
        return;
    }
    // The rename and RegisterModel run in one transaction, committed only after both.
    Transaction transaction;
    Dataset *up = dbhouse->qup;
    up->close();
    up->clearSql();
    up->addSql(QStringLiteral("update sgkgx set hh= :t0 where hh= :t1 "));
    up->setParam(QStringLiteral("t0"), newName);
    up->setParam(QStringLiteral("t1"), oldName);
    up->exec();
    RegisterModel(newName);
    transaction.commit();
    // Re-runs whichever select qsgkgx last had, so a list filtered to the old name comes back
    // without the renamed rows.
    ReopenProcesses();
}
