/*
 * Lists model names from x_hhb through the shared qhhcx dataset, with search, add, delete, export
 * and rename. "查询", FormShow and a successful delete all click the hidden spSkinButton7, which
 * runs the LIKE query. A grid click stores the row's iid in dbhouse->CurRecordId, and the rename
 * path repositions the list on that value after reopening it. Rename first checks that the new
 * name is used neither by another x_hhb row nor by processes in sgkgx, then changes both tables
 * inside one transaction.
 */
#include "tformhhgl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/tformxghh.h"
#include "basicdata/tformxzhh.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/files/gridexport.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/wheeltogridfilter.h"

TFormhhgl::TFormhhgl(QWidget *parent) : ListScreen(dbhouse->qhhcx, parent)
{
    setObjectName(QStringLiteral("Formhhgl"));
    setWindowTitle(QStringLiteral("产品名称/型号设置"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    Edit1 = NamedEdit(QStringLiteral("Edit1"));

    QPushButton *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("查询"));
    QPushButton *spSkinButton2 = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("新增"));
    QPushButton *spSkinButton3 = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("删除"));
    QPushButton *spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("导出Excel"));
    QPushButton *spSkinButton5 = CommandButton(QStringLiteral("spSkinButton5"), QStringLiteral("修改"));
    QPushButton *spSkinButton6 = CommandButton(QStringLiteral("spSkinButton6"), QStringLiteral("返回"));
    // This hidden, captionless button is the single path to the list query; the other actions
    // reach it through click().
    spSkinButton7 = CommandButton(QStringLiteral("spSkinButton7"), QString());
    spSkinButton7->hide();

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("产品名称/型号")));
    filter->addWidget(Edit1);
    for (QPushButton *button :
         {spSkinButton1, spSkinButton2, spSkinButton3, spSkinButton4, spSkinButton5, spSkinButton6, spSkinButton7})
        filter->addWidget(button);
    auto *hint = new QLabel(QStringLiteral("提示：请先点击“新增”按钮！"));
    hint->setStyleSheet(QStringLiteral("color: red"));
    filter->addWidget(hint);
    filter->addStretch();

    DBGrid1 = new ListGridView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(dbhouse->qhhcx,
                        {
                            {QString(), QStringLiteral("序号"), true, true, false, {}, 50},
                            {QStringLiteral("hh"), QStringLiteral("产品名称/型号"), true, true, false, {}, 300},
                        });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(DBGrid1, 1);

    new WheelToGridFilter(this, {DBGrid1});

    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton7->click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connectCommand(spSkinButton3, &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    connectCommand(spSkinButton4, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(spSkinButton5, &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    connectCommand(spSkinButton6, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(spSkinButton7, &QPushButton::clicked, this, [this] { spSkinButton7Click(); });
    connectCommand(DBGrid1, &ListGridView::clicked, this, [this] { DBGrid1CellClick(); });
}

void TFormhhgl::FormShow() { spSkinButton7->click(); }

void TFormhhgl::spSkinButton7Click()
{
    Dataset *q = dbhouse->qhhcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_hhb where hh like :hh order by hh collate pinyin "));
    // The '%' on both sides makes a contains match, and an empty box lists every model.
    q->setParam(QStringLiteral("hh"), QLatin1Char('%') + Edit1->text() + QLatin1Char('%'));
    q->open();
}

void TFormhhgl::spSkinButton2Click()
{
    TFormxzhh dialog(this);
    // The list is not requeried after the add dialog closes.
    dialog.exec();
}

void TFormhhgl::spSkinButton3Click()
{
    // The list is requeried only when the delete went ahead.
    if (!deleteCurrentAfterAsking(QStringLiteral("x_hhb")))
        return;
    spSkinButton7->click();
}

void TFormhhgl::spSkinButton4Click()
{
    if (!hasRows())
        return;
    ExportGridToXls(DBGrid1);
}

void TFormhhgl::spSkinButton5Click()
{
    if (!hasRows())
        return;
    Dataset *list = dbhouse->qhhcx;
    // Both values are taken before the dialog opens, while the list still stands on the row being
    // renamed.
    const QString oldName = list->asString(QStringLiteral("hh"));
    const int iid = list->asInteger(QStringLiteral("iid"));
    {
        TFormxghh dialog(this);
        dialog.setModelName(oldName);
        // The list is reopened and positioned whatever the dialog or the rename ended with.
        if (dialog.exec() == ModalResult::mrYes && !dialog.modelName().isEmpty())
            runCommand([&] { rename(oldName, dialog.modelName(), iid); });
    }
    list->close();
    list->open();
    // Positions on CurRecordId, which the last grid click stored, not on the iid read above.
    list->locate(QStringLiteral("iid"), dbhouse->CurRecordId, {true, true});
}

void TFormhhgl::rename(const QString &oldName, const QString &newName, int iid)
{
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    // The row itself is excluded by iid, so keeping the same name counts zero here.
    q->addSql(QStringLiteral("select count(*) as expr1001 from x_hhb where hh= :hh and iid<> :iid "));
    q->setParam(QStringLiteral("hh"), newName);
    q->setParam(QStringLiteral("iid"), iid);
    q->open();
    int taken = q->asInteger(QStringLiteral("expr1001"));
    q->close();
    // A deleted model leaves its processes behind: its name is still taken by them.
    q->clearSql();
    // hh<> :t1 leaves out the model's own processes; when the new name equals the old one this
    // count is also zero.
    q->addSql(QStringLiteral("select count(*) as expr1001 from sgkgx where hh= :t0 and hh<> :t1 "));
    q->setParam(QStringLiteral("t0"), newName);
    q->setParam(QStringLiteral("t1"), oldName);
    q->open();
    taken += q->asInteger(QStringLiteral("expr1001"));
    q->close();
    // Two rows of one name would merge both models' processes under it.
    if (taken != 0) {
        messages().showMessage(QStringLiteral("产品名称/型号“%1”已经存在，不能修改！").arg(newName));
        return;
    }

    Transaction t;
    q = dbhouse->qup;
    q->close();
    q->clearSql();
    // The processes are moved before the model row. Both updates share the transaction and become
    // durable together at the commit.
    q->addSql(QStringLiteral("update sgkgx set hh= :t0 where hh= :t1 "));
    q->setParam(QStringLiteral("t0"), newName);
    q->setParam(QStringLiteral("t1"), oldName);
    q->exec();
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update x_hhb set hh= :hh where iid= :iid "));
    q->setParam(QStringLiteral("hh"), newName);
    q->setParam(QStringLiteral("iid"), iid);
    q->exec();
    t.commit();
}

void TFormhhgl::DBGrid1CellClick()
{
    if (!hasRows())
        return;
    // The grid position is stored in CurRecordId, which the rename path uses to find this row
    // after the list reopens.
    dbhouse->CurRecordId = dbhouse->qhhcx->asInteger(QStringLiteral("iid"));
}
