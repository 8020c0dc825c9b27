/*
 * The order management screen: a ListScreen over the shared qddcx list, with the order filters, a
 * command row and a grid. Every query goes through the hidden spSkinButton8, which the visible 查询
 * button and FormShow both click, and which opens qddcx from the filters. Clicking a grid row
 * stores its iid in dbhouse->CurRecordId. After a state change the list is reopened and relocated
 * on that id. Add, edit and state change run modal dialogs, and delete asks before it removes the
 * row from x_ddb.
 */
#include "tformddgl.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/orderlist.h"
#include "basicdata/tformddzt.h"
#include "basicdata/tformxzdd.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/modalresult.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/wheeltogridfilter.h"

TFormddgl::TFormddgl(QWidget *parent) : ListScreen(dbhouse->qddcx, parent)
{
    setObjectName(QStringLiteral("Formddgl"));
    setWindowTitle(QStringLiteral("订单管理"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    QPushButton *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("查询"));
    QPushButton *spSkinButton2 = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("新增"));
    QPushButton *spSkinButton3 = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("删除"));
    QPushButton *spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("导出Excel"));
    QPushButton *spSkinButton5 = CommandButton(QStringLiteral("spSkinButton5"), QStringLiteral("修改"));
    QPushButton *spSkinButton6 = CommandButton(QStringLiteral("spSkinButton6"), QStringLiteral("订单状态修改"));
    QPushButton *spSkinButton7 = CommandButton(QStringLiteral("spSkinButton7"), QStringLiteral("返回"));
    // Hidden and without a caption; clicking it is the one route to the list query.
    spSkinButton8 = CommandButton(QStringLiteral("spSkinButton8"), QString());
    spSkinButton8->hide();

    QHBoxLayout *filter = m_filters.row(QStringLiteral("合同编号"));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {spSkinButton1, spSkinButton2, spSkinButton3, spSkinButton4, spSkinButton5,
                                spSkinButton6, spSkinButton7, spSkinButton8})
        buttons->addWidget(button);
    auto *hint = new QLabel(QStringLiteral("提示：请先点击“新增”按钮！"));
    hint->setStyleSheet(QStringLiteral("color: red"));
    buttons->addWidget(hint);
    buttons->addStretch();

    DBGrid1 = new ListGridView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The first column is bound to no field. Only it and bzsm spell out the optional settings; the
    // other columns take the defaults.
    DBGrid1->setDataset(dbhouse->qddcx,
                        {
                            {QString(), QStringLiteral("序号"), true, true, false, {}, 50},
                            {QStringLiteral("htbh"), QStringLiteral("订单号/合同号")},
                            {QStringLiteral("khmc"), QStringLiteral("客户名称")},
                            {QStringLiteral("hh"), QStringLiteral("产品名称/型号")},
                            {QStringLiteral("zsl"), QStringLiteral("总数量")},
                            {QStringLiteral("drq"), QStringLiteral("登记日期")},
                            {QStringLiteral("jhrq"), QStringLiteral("交货日期")},
                            {QStringLiteral("sfwc"), QStringLiteral("订单完成否")},
                            {QStringLiteral("bzsm"), QStringLiteral("备注说明"), true, true, false, {}, 300},
                        });

    StatusBar1 = new PanelStatusBar({QStringLiteral("总记录数"), QString()}, 120);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 1 is the empty panel beside the 总记录数 caption.
    showRowCount(StatusBar1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);

    new WheelToGridFilter(this, {DBGrid1});

    // 查询 does not open the list itself; it clicks spSkinButton8, so the query is written in one
    // place.
    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton8->click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connectCommand(spSkinButton3, &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    connectCommand(spSkinButton4, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(spSkinButton5, &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    connectCommand(spSkinButton6, &QPushButton::clicked, this, [this] { spSkinButton6Click(); });
    connectCommand(spSkinButton7, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(spSkinButton8, &QPushButton::clicked, this, [this] { spSkinButton8Click(); });
    connectCommand(DBGrid1, &ListGridView::clicked, this, [this] { DBGrid1CellClick(); });
}

void TFormddgl::FormShow()
{
    const QDate today = QDate::currentDate();
    // The dates are set to today less 90 days through today. They must be filled before the click,
    // because the click reads them to open the list.
    m_filters.Edit3->setText(TextFormat::dateText(today.addDays(-90)));
    m_filters.Edit4->setText(TextFormat::dateText(today));
    spSkinButton8->click();
}

void TFormddgl::spSkinButton8Click() { m_filters.open(); }

void TFormddgl::spSkinButton2Click()
{
    TFormxzdd dialog(this);
    dialog.ini();
    dialog.exec();
}

void TFormddgl::spSkinButton3Click()
{
    // A false result leaves the list as it was. Otherwise qddcx is closed and reopened with its
    // statement, so the removed row leaves the grid while the filters stay in force.
    if (!deleteCurrentAfterAsking(QStringLiteral("x_ddb")))
        return;
    dbhouse->qddcx->close();
    dbhouse->qddcx->open();
}

void TFormddgl::spSkinButton4Click()
{
    // Export, edit and state change all return quietly when the list is empty.
    if (!hasRows())
        return;
    ExportGridToXls(DBGrid1);
}

void TFormddgl::spSkinButton5Click()
{
    if (!hasRows())
        return;
    TFormxzdd dialog(this);
    // The edit path runs ini() before editOrder, so the dialog starts out prepared the same way as
    // for a new order.
    dialog.ini();
    dialog.editOrder(*dbhouse->qddcx);
    dialog.exec();
}

void TFormddgl::spSkinButton6Click()
{
    if (!hasRows())
        return;
    Dataset *list = dbhouse->qddcx;
    TFormddzt dialog(this);
    dialog.setOrder(list->asString(QStringLiteral("htbh")), list->asString(QStringLiteral("hh")),
                    list->asString(QStringLiteral("sfwc")));
    // Any result but mrYes, closing the window included, leaves the order unchanged.
    if (dialog.exec() != ModalResult::mrYes)
        return;
    // The update runs on the shared qup dataset, by the current row's iid. It stores the combo box
    // text, which is editable and can hold any text.
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update x_ddb set sfwc= :sfwc where iid= :iid "));
    q->setParam(QStringLiteral("sfwc"), dialog.state());
    q->setParam(QStringLiteral("iid"), list->asInteger(QStringLiteral("iid")));
    q->exec();
    // Reopening loses the current row, so the list is relocated on CurRecordId, the iid stored by
    // the last grid click.
    list->close();
    list->open();
    list->locate(QStringLiteral("iid"), dbhouse->CurRecordId, {true, true});
}

void TFormddgl::DBGrid1CellClick()
{
    if (!hasRows())
        return;
    // The iid is kept in dbhouse, so it outlives the reopen in spSkinButton6Click.
    dbhouse->CurRecordId = dbhouse->qddcx->asInteger(QStringLiteral("iid"));
}
