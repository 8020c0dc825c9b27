/*
 * Serves the base process catalogue x_jzgxb through the shared qjzgx dataset. It searches by
 * number, name or initials prefix, orders by number or by pinyin name, and offers add, delete,
 * edit, export and clear-all. The buttons come from NumberedButtons in caption order, and the
 * connects below address them by index. A grid click stores the row's iid in dbhouse->CurRecordId,
 * used to relocate after an edit. Deletes run through qup, after which qjzgx is reopened and shows
 * the result.
 */
#include "tformjzgxcx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "basicdata/tformxgjzgx.h"
#include "basicdata/tformxzjzgx.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/messageservice.h"
#include "core/text/tglobal.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/wheeltogridfilter.h"

TFormjzgxcx::TFormjzgxcx(QWidget *parent) : ListScreen(dbhouse->qjzgx, parent)
{
    setObjectName(QStringLiteral("Formjzgxcx"));
    setWindowTitle(QStringLiteral("基础工序信息设置"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    RadioButton1 = new QRadioButton(QStringLiteral("按工序编号排序"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("按工序名称排序"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));

    const QStringList captions = {QStringLiteral("查询"),    QStringLiteral("返回"), QStringLiteral("新增"),
                                  QStringLiteral("删除"),    QStringLiteral("修改"), QStringLiteral("导出Excel"),
                                  QStringLiteral("清空工序")};
    // The indices in the connects below depend on this caption order, so reordering captions
    // changes which action each button runs.
    const QList<QPushButton *> buttons = NumberedButtons(captions);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("工序编号或名称")));
    top->addWidget(Edit1);
    for (QPushButton *button : buttons)
        top->addWidget(button);
    top->addWidget(RadioButton1);
    top->addWidget(RadioButton2);
    top->addStretch();

    DBGrid1 = new ListGridView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(dbhouse->qjzgx,
                        {{QStringLiteral("gxbh"), QStringLiteral("工序编号"), true, true, false, {}, 130},
                         {QStringLiteral("gxmc"), QStringLiteral("工序名称"), true, true, false, {}, 200},
                         {QStringLiteral("pyzjh"), QStringLiteral("拼音助记符")},
                         {QStringLiteral("dw"), QStringLiteral("单位")},
                         {QStringLiteral("gxdj"), QStringLiteral("工序单价")}});
    StatusBar1 = new PanelStatusBar({QStringLiteral("记录数："), QString()}, 120);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);

    new WheelToGridFilter(this, {DBGrid1});

    connectCommand(buttons[0], &QPushButton::clicked, this, [this] { ListProcesses(); });
    connectCommand(buttons[1], &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(buttons[2], &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    connectCommand(buttons[3], &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(buttons[4], &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    connectCommand(buttons[5], &QPushButton::clicked, this, [this] { spSkinButton6Click(); });
    connectCommand(buttons[6], &QPushButton::clicked, this, [this] { spSkinButton7Click(); });
    // Changing the order only closes the list; the next "查询" lists in the new order.
    connectCommand(RadioButton1, &QRadioButton::clicked, this, [] { dbhouse->qjzgx->close(); });
    connectCommand(RadioButton2, &QRadioButton::clicked, this, [] { dbhouse->qjzgx->close(); });
    connectCommand(DBGrid1, &ListGridView::clicked, this, [this] { DBGrid1CellClick(); });
}

void TFormjzgxcx::FormShow()
{
    // Moves the parent frame when there is one, otherwise this screen, to the position dbhouse
    // holds for child screens.
    QWidget *frame = parentWidget() ? parentWidget() : this;
    frame->move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
    ListProcesses();
}

void TFormjzgxcx::ListProcesses()
{
    Dataset *q = dbhouse->qjzgx;
    q->close();
    q->clearSql();
    q->addSql(RadioButton1->isChecked()
                  ? QStringLiteral("select * from x_jzgxb where gxbh like :gxbh or gxmc like :gxmc or pyzjh like "
                                   ":pyzjh order by gxbh ")
                  : QStringLiteral("select * from x_jzgxb where gxbh like :gxbh or gxmc like :gxmc or pyzjh like "
                                   ":pyzjh order by gxmc collate pinyin "));
    // Only a trailing '%' is added, so each column is matched by prefix; an empty box lists every
    // process.
    const QString prefix = Edit1->text() + QLatin1Char('%');
    q->setParam(QStringLiteral("gxbh"), prefix);
    q->setParam(QStringLiteral("gxmc"), prefix);
    q->setParam(QStringLiteral("pyzjh"), prefix);
    q->open();
    // The count goes in panel 1, next to the "记录数：" caption in panel 0.
    StatusBar1->setPanelText(1, QString::number(q->recordCount()));
}

void TFormjzgxcx::DBGrid1CellClick()
{
    if (hasRows())
        dbhouse->CurRecordId = dbhouse->qjzgx->asInteger(QStringLiteral("iid"));
}

void TFormjzgxcx::spSkinButton3Click()
{
    TFormxzjzgx dialog(this);
    // prepare gets true only when Global->strautobh is exactly "Y".
    dialog.prepare(Global->strautobh == QLatin1String("Y"));
    dialog.exec();
}

void TFormjzgxcx::spSkinButton4Click()
{
    if (!hasRows())
        return;
    if (!messages().ask(QStringLiteral("您确定要删除些条记录吗？"), QStringLiteral("询问")))
        return;
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from x_jzgxb where iid= :iid "));
    // Deletes the current row by its iid, with no transaction and no further checks.
    q->setParam(QStringLiteral("iid"), dbhouse->qjzgx->asInteger(QStringLiteral("iid")));
    q->exec();
    // The list is opened again with the SQL it already holds, so the search and order stay as they
    // were.
    dbhouse->qjzgx->open();
}

void TFormjzgxcx::spSkinButton5Click()
{
    if (!hasRows())
        return;
    Dataset *list = dbhouse->qjzgx;
    {
        TFormxgjzgx dialog(this);
        dialog.fill(list->asString(QStringLiteral("gxbh")), list->asString(QStringLiteral("gxmc")),
                    list->asFloat(QStringLiteral("gxdj")), list->asString(QStringLiteral("pyzjh")),
                    list->asString(QStringLiteral("dw")));
        dialog.exec();
    }
    // iid is a number: matched whole, so that 1 does not stop at 12.
    if (list->isOpen())
        list->locate(QStringLiteral("iid"), dbhouse->CurRecordId, {true, false});
}

void TFormjzgxcx::spSkinButton6Click()
{
    // Export runs only when the grid has rows.
    if (hasRows())
        ExportGridToXlsAll(DBGrid1);
}

void TFormjzgxcx::spSkinButton7Click()
{
    if (!messages().ask(QStringLiteral("您确定要清空所有基础工序吗"), QStringLiteral("提示")))
        return;
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    // Deletes every row of the catalogue, with no filter.
    q->addSql(QStringLiteral("delete from x_jzgxb   "));
    q->exec();
    Dataset *list = dbhouse->qjzgx;
    list->close();
    list->clearSql();
    // The reload uses a plain select with neither search text nor order; the next "查询" applies
    // them again.
    list->addSql(QStringLiteral("select * from x_jzgxb   "));
    list->open();
    // The count panel is refreshed here because this path does not go through ListProcesses.
    StatusBar1->setPanelText(1, QString::number(list->recordCount()));
}
