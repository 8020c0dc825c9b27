/*
 * Employee list screen whose grid and record count work on the shared dataset dbhouse->qyg.
 * FormShow loads every ryk row ordered by ygbh and fills the department list. The query filters by
 * a name or pinyin prefix and an optional department, ordered by iid, and puts the row count in
 * the status bar. Adding opens TFormxzyg modally. Editing opens TFormxgyg with the current row's
 * values, then locates the row again by dbhouse->CurRecordId, which grid clicks set. Clearing
 * deletes every employee after a confirmation and reruns the query.
 */
#include "tformygcx.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/departmentlist.h"
#include "basicdata/tformxgyg.h"
#include "basicdata/tformxzyg.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/messageservice.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/wheeltogridfilter.h"

TFormygcx::TFormygcx(QWidget *parent) : ListScreen(dbhouse->qyg, parent)
{
    setObjectName(QStringLiteral("Formygcx"));
    setWindowTitle(QStringLiteral("员工管理"));
    // The screen is deleted when it closes, so each opening builds a new instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setMaxVisibleItems(30);
    ComboBox1->setMinimumWidth(120);

    QPushButton *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("查询"));
    QPushButton *spSkinButton2 = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("新增"));
    QPushButton *spSkinButton3 = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("导出Excel"));
    QPushButton *spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("清空员工"));
    QPushButton *spSkinButton5 = CommandButton(QStringLiteral("spSkinButton5"), QStringLiteral("修改"));
    QPushButton *spSkinButton6 = CommandButton(QStringLiteral("spSkinButton6"), QStringLiteral("返回"));

    Edit1->setMinimumWidth(160);
    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("员工姓名或拼音助记符")));
    filter->addWidget(Edit1);
    filter->addWidget(new QLabel(QStringLiteral("所属部门")));
    filter->addWidget(ComboBox1);
    filter->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button :
         {spSkinButton1, spSkinButton2, spSkinButton3, spSkinButton4, spSkinButton5, spSkinButton6})
        buttons->addWidget(button);
    buttons->addStretch();

    DBGrid1 = new ListGridView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The first column has no field name, so it is not bound to a table field; the rest map ryk
    // fields to headers.
    DBGrid1->setDataset(dbhouse->qyg, {
                                          {QString(), QStringLiteral("序号"), true, true, false, {}, 50},
                                          {QStringLiteral("ygbh"), QStringLiteral("员工编号")},
                                          {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
                                          {QStringLiteral("bmmc"), QStringLiteral("部门名称")},
                                          {QStringLiteral("jsdj"), QStringLiteral("计时单价")},
                                          {QStringLiteral("pyzjh"), QStringLiteral("拼音助记符")},
                                      });

    // Panel 1 holds the count; only spSkinButton1Click fills it, so it stays empty after FormShow.
    StatusBar1 = new PanelStatusBar({QStringLiteral("记录数："), QString()}, 120);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);

    new WheelToGridFilter(this, {DBGrid1});

    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connectCommand(spSkinButton3, &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    connectCommand(spSkinButton4, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(spSkinButton5, &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    connectCommand(spSkinButton6, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // A click records the row's iid, which spSkinButton5Click later uses to find the row again.
    connectCommand(DBGrid1, &ListGridView::clicked, this, [this] { DBGrid1CellClick(); });
}

TFormygcx::~TFormygcx() = default;

void TFormygcx::FormShow()
{
    Dataset *q = dbhouse->qyg;
    q->close();
    q->clearSql();
    // Orders by ygbh, whereas the query button orders by iid, so the two views list rows
    // differently.
    q->addSql(QStringLiteral("select * from ryk order by ygbh "));
    q->open();
    FillDepartmentList(ComboBox1);
}

void TFormygcx::spSkinButton1Click()
{
    Dataset *q = dbhouse->qyg;
    q->close();
    q->clearSql();
    // Both parameters get Edit1 plus '%', a prefix match on initials or name: "zs" matches pyzjh
    // "zs3". An empty Edit1 gives "%", which matches every non-null value.
    q->addSql(QStringLiteral("select * from ryk where (pyzjh like :pyzjh or ygxm like :ygxm )"));
    if (!ComboBox1->currentText().isEmpty())
        q->addSql(QStringLiteral(" and bmmc= :bmmc "));
    q->addSql(QStringLiteral(" order by iid "));
    q->setParam(QStringLiteral("pyzjh"), Edit1->text() + QLatin1Char('%'));
    q->setParam(QStringLiteral("ygxm"), Edit1->text() + QLatin1Char('%'));
    // Tested again so that the bmmc parameter is set only when its clause was appended.
    if (!ComboBox1->currentText().isEmpty())
        q->setParam(QStringLiteral("bmmc"), ComboBox1->currentText());
    q->open();
    StatusBar1->setPanelText(1, QString::number(q->recordCount()));
}

void TFormygcx::spSkinButton2Click()
{
    // No re-query here; the dialog reopens qyg itself after each save.
    TFormxzyg dialog(this);
    dialog.exec();
}

void TFormygcx::spSkinButton3Click()
{
    if (!hasRows())
        return;
    ExportGridToXls(DBGrid1);
}

void TFormygcx::spSkinButton4Click()
{
    if (!hasRows())
        return;
    if (!messages().ask(QStringLiteral("你确定要全部删除员工数据吗？"), QStringLiteral("提示")))
        return;
    // The delete has no filter: it removes every ryk row, not just those shown. The re-query
    // afterwards shows an empty grid and a count of 0.
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from ryk "));
    q->exec();
    spSkinButton1Click();
}

void TFormygcx::spSkinButton5Click()
{
    if (!hasRows())
        return;
    // Values come from qyg's current row before the dialog opens; a null jsdj is passed as an
    // empty string rather than 0.
    Dataset *q = dbhouse->qyg;
    {
        TFormxgyg dialog(this);
        dialog.setEmployee(
            q->asInteger(QStringLiteral("iid")), q->asString(QStringLiteral("ygbh")),
            q->asString(QStringLiteral("ygxm")), q->asString(QStringLiteral("bmmc")),
            q->isNull(QStringLiteral("jsdj")) ? QString() : TextFormat::numberText(q->asFloat(QStringLiteral("jsdj"))));
        dialog.exec();
    }
    // Locates CurRecordId, which DBGrid1CellClick sets; if no row was clicked on this screen, it
    // holds whatever was last stored there.
    q->locate(QStringLiteral("iid"), dbhouse->CurRecordId, {true, true});
}

void TFormygcx::DBGrid1CellClick()
{
    if (!hasRows())
        return;
    dbhouse->CurRecordId = dbhouse->qyg->asInteger(QStringLiteral("iid"));
}
