/*
 * Manages time wages in x_jsgzb on two tabs. The entry tab shows, through m_entry on qjscx, the
 * month set in the fields' year and month edits. On that tab a row and its remark phrase are
 * inserted in one transaction, the current row is edited in TFormxgjs, and rows are deleted. The
 * query tab filters through m_query on qxscx by an optional year, an optional month and an
 * employee code or name prefix. Each PayQuery pairs its list with a sum on qsum whose expr1001
 * total goes to the tab's status bar. The last saved remark is kept in Global->strjbzsm and
 * offered again, while remark phrases are kept in x_bzb.
 */
#include "tformjsgzcx.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/files/gridexport.h"
#include "core/modalresult.h"
#include "core/requiredfields.h"
#include "core/text/textformat.h"
#include "core/text/tglobal.h"
#include "core/widgets/comboboxfill.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "pay/payfieldvalues.h"
#include "pay/tformjshz.h"
#include "pay/tformxgjs.h"
#include "pay/timewagefields.h"

namespace {

// The leading 序号 column has no field and a width of 50. withDepartment adds bmmc after the name,
// and only the entry grid passes true.
QList<GridColumn> timeWageColumns(bool withDepartment)
{
    QList<GridColumn> columns{
        {QString(), QStringLiteral("序号"), true, true, false, {}, 50},
        {QStringLiteral("nf"), QStringLiteral("年份")},
        {QStringLiteral("yf"), QStringLiteral("月份")},
        {QStringLiteral("ygbh"), QStringLiteral("员工编号")},
        {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
    };
    if (withDepartment)
        columns << GridColumn{QStringLiteral("bmmc"), QStringLiteral("部门名称")};
    columns << GridColumn{QStringLiteral("jsdj"), QStringLiteral("计时单价")}
            << GridColumn{QStringLiteral("xss"), QStringLiteral("工作小时")}
            << GridColumn{QStringLiteral("jsje"), QStringLiteral("计时金额")}
            << GridColumn{QStringLiteral("drq"), QStringLiteral("日期")}
            << GridColumn{QStringLiteral("bzsm"), QStringLiteral("备注")};
    return columns;
}

// Binds every column except iid, so one function serves both the insert and the update; the update
// binds iid itself.
void bindTimeWage(Dataset *q, const TimeWageValues &v)
{
    q->setParam(QStringLiteral("nf"), v.nf);
    q->setParam(QStringLiteral("yf"), v.yf);
    q->setParam(QStringLiteral("ygbh"), v.ygbh);
    q->setParam(QStringLiteral("ygxm"), v.ygxm);
    q->setParam(QStringLiteral("xss"), v.xss);
    q->setParam(QStringLiteral("jsdj"), v.jsdj);
    q->setParam(QStringLiteral("jsje"), v.jsje);
    q->setParam(QStringLiteral("drq"), v.drq);
    q->setParam(QStringLiteral("bmmc"), v.bmmc);
    q->setParam(QStringLiteral("bzsm"), v.bzsm);
}

// Writes one remark phrase to x_bzb exactly once.
void keepRemark(const QString &bzsm)
{
    // Deleting any copies of the phrase and then inserting it leaves exactly one row, with no
    // lookup needed. BitBtn2Click calls this inside its transaction, so the phrase is committed
    // together with the time-wage row.
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from x_bzb where bzsm= :bzsm "));
    q->setParam(QStringLiteral("bzsm"), bzsm);
    q->exec();
    Dataset *ins = dbhouse->qins;
    ins->close();
    ins->clearSql();
    ins->addSql(QStringLiteral("insert into x_bzb(bzsm) values(:bzsm)"));
    ins->setParam(QStringLiteral("bzsm"), bzsm);
    ins->exec();
}

} // namespace

// Both PayQuery objects share qsum for their totals and read its expr1001 column. The tabs are
// built and finishGrids runs before the tab widget pg1 is placed in the layout.
TFormjsgzcx::TFormjsgzcx(QWidget *parent)
    : PayScreen(QStringLiteral("Formjsgzcx"), QStringLiteral("计时工资管理"), {dbhouse->qjscx, dbhouse->qxscx}, parent),
      m_entry(dbhouse->qjscx, dbhouse->qsum, QStringLiteral("expr1001")),
      m_query(dbhouse->qxscx, dbhouse->qsum, QStringLiteral("expr1001"))
{
    buildEntryTab();
    buildQueryTab();
    finishGrids();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pg1);
    // Switching to the query tab resets its filters to the current year and month.
    connectCommand(pg1, &QTabWidget::currentChanged, this, [this](int index) { pg1Change(index); });
}

void TFormjsgzcx::buildEntryTab()
{
    fields = new TimeWageFields;
    QPushButton *BitBtn13 = CommandButton(QStringLiteral("BitBtn13"), QStringLiteral("删除备注"));
    // Index 2 places the delete-remark button inside the remark row that TimeWageFields lays out.
    fields->remarkRow()->insertWidget(2, BitBtn13);

    QPushButton *BitBtn1 = CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("新增"));
    BitBtn2 = CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("保存"));
    QPushButton *BitBtn14 = CommandButton(QStringLiteral("BitBtn14"), QStringLiteral("修改"));
    QPushButton *BitBtn3 = CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("删除"));
    QPushButton *BitBtn4 = CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("导出Excel"));
    QPushButton *BitBtn5 = CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("返回"));
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"), dbhouse->qjscx, timeWageColumns(true));
    sb1 = CountAndTotalBar(QStringLiteral("sb1"), QStringLiteral("记录数："), QStringLiteral("总金额："));
    auto *top = new QVBoxLayout;
    top->addWidget(fields);
    addListTab(QStringLiteral("TabSheet1"), QStringLiteral("工资录入"), top,
               HintLabel(QStringLiteral("提示：回车光标自动移后移动！")),
               {BitBtn1, BitBtn2, BitBtn14, BitBtn3, BitBtn4, BitBtn5}, DBGrid1, sb1);

    // Enter steps through these edits in this order and ends on the 保存 button.
    enterMovesOn({fields->Edit1, fields->Edit2, fields->Edit3, fields->Edit4, fields->Edit5, fields->Edit6,
                  fields->Edit7, fields->Edit10, BitBtn2});

    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connectCommand(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
    connectCommand(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connectCommand(BitBtn4, &QPushButton::clicked, this, [this] { ExportGridToXls(DBGrid1); });
    connectCommand(BitBtn5, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    connectCommand(DBGrid1, &ListGridView::clicked, this, [this] { DBGrid1CellClick(); });
}

void TFormjsgzcx::buildQueryTab()
{
    Edit17 = NamedEdit(QStringLiteral("Edit17"));
    Edit18 = NamedEdit(QStringLiteral("Edit18"));
    Edit19 = NamedEdit(QStringLiteral("Edit19"));
    Edit17->setMaximumWidth(70);
    Edit18->setMaximumWidth(70);
    auto *conditions = new QGroupBox(QStringLiteral("查询条件"));
    auto *filters = new QHBoxLayout(conditions);
    filters->addWidget(new QLabel(QStringLiteral("工资年份")));
    filters->addWidget(Edit17);
    filters->addWidget(new QLabel(QStringLiteral("工资月份")));
    filters->addWidget(Edit18);
    filters->addWidget(new QLabel(QStringLiteral("员工编号或姓名")));
    filters->addWidget(Edit19);
    filters->addStretch();

    QPushButton *BitBtn9 = CommandButton(QStringLiteral("BitBtn9"), QStringLiteral("查询"));
    QPushButton *BitBtn10 = CommandButton(QStringLiteral("BitBtn10"), QStringLiteral("导出Excel"));
    QPushButton *BitBtn8 = CommandButton(QStringLiteral("BitBtn8"), QStringLiteral("删除"));
    QPushButton *BitBtn11 = CommandButton(QStringLiteral("BitBtn11"), QStringLiteral("返回"));
    QPushButton *BitBtn12 = CommandButton(QStringLiteral("BitBtn12"), QStringLiteral("计时工资汇总"));
    DBGrid2 = addGrid(QStringLiteral("DBGrid2"), dbhouse->qxscx, timeWageColumns(false));
    sb2 = CountAndTotalBar(QStringLiteral("sb2"), QStringLiteral("总记录数："), QStringLiteral("总金额："));

    auto *top = new QVBoxLayout;
    top->addWidget(conditions);
    addListTab(QStringLiteral("TabSheet2"), QStringLiteral("工资查询"), top, nullptr,
               {BitBtn9, BitBtn10, BitBtn8, BitBtn11, BitBtn12}, DBGrid2, sb2);

    connectCommand(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connectCommand(BitBtn10, &QPushButton::clicked, this, [this] { ExportGridToXls(DBGrid2); });
    connectCommand(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connectCommand(BitBtn11, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // The summary dialog is modal and fills its own list, qjstj, so the query tab's qxscx is left
    // as it is.
    connectCommand(BitBtn12, &QPushButton::clicked, this, [this] {
        TFormjshz dialog(this);
        dialog.exec();
    });
}

void TFormjsgzcx::FormShow()
{
    // The year and month edits are set to today before openMonth reads them, so the first list is
    // the current month.
    placeScreen();
    const QDate today = QDate::currentDate();
    fields->Edit1->setText(today.toString(QStringLiteral("yyyy")));
    fields->Edit2->setText(today.toString(QStringLiteral("MM")));
    fields->Edit3->setText(TextFormat::dateText(today));
    openMonth(m_entry, sb1);
    // The department combo is filled from ryk, sorted by pinyin. Its text is then emptied, so no
    // department is preselected.
    FillComboBox(fields->ComboBox1, dbhouse->qcx,
                 QStringLiteral("select distinct bmmc from ryk order by bmmc collate pinyin "), QStringLiteral("bmmc"));
    fields->ComboBox1->setEditText(QString());
    fields->loadRemarks(Global->strjbzsm);
}

void TFormjsgzcx::openMonth(PayQuery &query, PanelStatusBar *bar)
{
    // Both fields come from the entry tab's Edit1 and Edit2, whichever query and bar are passed.
    // The captions name the field in any conversion message.
    const int nf = FieldYear(fields->Edit1, QStringLiteral("工资年份"));
    const int yf = FieldMonth(fields->Edit2, QStringLiteral("工资月份"));
    query.start(QStringLiteral("select * from x_jsgzb where nf= :nf and yf= :yf order by iid "),
                QStringLiteral("select sum(jsje) as expr1001 from x_jsgzb where nf= :nf and yf= :yf  "));
    query.setParam(QStringLiteral("nf"), nf);
    query.setParam(QStringLiteral("yf"), yf);
    query.open(bar);
}

void TFormjsgzcx::pg1Change(int index)
{
    // Index 1 is the query tab; the other tabs leave the filters alone.
    if (index != 1)
        return;
    const QDate today = QDate::currentDate();
    Edit17->setText(today.toString(QStringLiteral("yyyy")));
    Edit18->setText(today.toString(QStringLiteral("MM")));
    Edit19->clear();
}

// "新增": a new employee on the same year, month, date and department.
void TFormjsgzcx::BitBtn1Click()
{
    // The year, month and date (Edit1 to Edit3) and the department combo are kept, so several
    // employees can be entered for one month.
    for (QLineEdit *edit : {fields->Edit4, fields->Edit5, fields->Edit6, fields->Edit7, fields->Edit10})
        edit->clear();
    fields->loadRemarks(Global->strjbzsm);
    fields->Edit1->setFocus();
}

// "保存": every value is converted first; the row and its remark phrase are written as one unit, and the remark
// becomes the one offered next only once they are.
void TFormjsgzcx::BitBtn2Click()
{
    // Only the employee code and name are required; every other field is taken as fields->read()
    // converts it.
    if (!RequiredFilled({
            {fields->Edit4, QStringLiteral("员工编号不能为空！")},
            {fields->Edit5, QStringLiteral("员工姓名不能为空！")},
        }))
        return;
    const TimeWageValues v = fields->read();
    {
        // The transaction ends at the closing brace; a throw from either exec skips commit.
        Transaction transaction;
        Dataset *q = dbhouse->qin;
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("insert into x_jsgzb(nf,yf,ygbh,ygxm,xss,jsdj,jsje,drq ,bmmc,bzsm)"));
        q->addSql(QStringLiteral(" values(:nf,:yf,:ygbh,:ygxm,:xss,:jsdj,:jsje,:drq ,:bmmc,:bzsm )"));
        bindTimeWage(q, v);
        q->exec();
        q->close();
        // An empty remark adds no phrase to x_bzb, but it is still stored on the row.
        if (!v.bzsm.isEmpty())
            keepRemark(v.bzsm);
        transaction.commit();
    }
    Global->strjbzsm = v.bzsm;
    Global->SaveSettings();
    // Reopening the month refreshes the list with its count and total, and BitBtn1Click then
    // clears the employee fields for the next entry.
    openMonth(m_entry, sb1);
    BitBtn1Click();
}

// "修改": the current row in the dialog; "确定" writes it by its iid.
void TFormjsgzcx::BitBtn14Click()
{
    Dataset *list = dbhouse->qjscx;
    // An empty list leaves nothing to edit, so no dialog opens.
    if (!list->hasRows())
        return;
    TFormxgjs dialog(this);
    dialog.showRow(list);
    if (dialog.exec() != ModalResult::mrYes)
        return;
    // This is a reference into the dialog, so it is valid only while dialog is in scope, which
    // covers its use below.
    const TimeWageValues &v = dialog.values();
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update x_jsgzb set nf= :nf,yf= :yf,ygbh= :ygbh,ygxm= :ygxm,xss= :xss,jsdj= :jsdj,"
                             "jsje= :jsje,drq= :drq ,bmmc= :bmmc,bzsm= :bzsm where iid= :iid "));
    bindTimeWage(q, v);
    // The row is identified by the list's current iid, read before refresh reopens the list.
    q->setParam(QStringLiteral("iid"), list->asInteger(QStringLiteral("iid")));
    q->exec();
    q->close();
    // The count and total follow the edited amount.
    m_entry.refresh(sb1);
    // After the refresh, the list goes back to the row whose iid DBGrid1CellClick last stored in
    // dbhouse->CurRecordId.
    list->locate(QStringLiteral("iid"), dbhouse->CurRecordId, {true, true});
}

// "删除" on the entry tab.
void TFormjsgzcx::BitBtn3Click()
{
    // The month is reopened only when a row was deleted, which also updates the count and total.
    if (DeleteRowAfterAsking(dbhouse->qjscx, QStringLiteral("x_jsgzb"), QStringLiteral("您确定要删除此条记录吗？")))
        openMonth(m_entry, sb1);
}

// "删除备注": the phrase leaves the list, not the rows that carry it.
void TFormjsgzcx::BitBtn13Click()
{
    // The current text of ComboBox2 is the phrase to remove; an empty text removes nothing.
    const QString bzsm = fields->ComboBox2->currentText();
    if (bzsm.isEmpty())
        return;
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from x_bzb where bzsm= :bzsm "));
    q->setParam(QStringLiteral("bzsm"), bzsm);
    q->exec();
    // The list is reloaded with an empty argument, not with Global->strjbzsm as elsewhere.
    fields->loadRemarks(QString());
}

// "查询"
void TFormjsgzcx::BitBtn9Click()
{
    // An empty year or month edit means no filter on it; the 0 is never bound because the matching
    // addFilter is skipped.
    const int nf = Edit17->text().isEmpty() ? 0 : FieldYear(Edit17, QStringLiteral("工资年份"));
    const int yf = Edit18->text().isEmpty() ? 0 : FieldMonth(Edit18, QStringLiteral("工资月份"));
    // Both patterns get the search text plus %, so 张 matches codes and names starting with 张. An
    // empty edit gives a bare %, which matches any non-null value.
    const QString where = QStringLiteral(" where (ygbh like :ygbh or ygxm like :ygxm) ");
    m_query.start(QStringLiteral("select * from x_jsgzb") + where,
                  QStringLiteral("select sum(jsje) as expr1001 from x_jsgzb") + where);
    m_query.setParam(QStringLiteral("ygbh"), Edit19->text() + QLatin1Char('%'));
    m_query.setParam(QStringLiteral("ygxm"), Edit19->text() + QLatin1Char('%'));
    // Each filter and its parameter are added only when its edit has text, so year and month are
    // each optional.
    if (!Edit17->text().isEmpty())
        m_query.addFilter(QStringLiteral(" and nf= :nf "), QStringLiteral("nf"), nf);
    if (!Edit18->text().isEmpty())
        m_query.addFilter(QStringLiteral(" and yf= :yf "), QStringLiteral("yf"), yf);
    m_query.endList(QStringLiteral(" order by ygbh,drq "));
    m_query.open(sb2);
}

// "删除" on the query tab: both lists then show the entry tab's month.
void TFormjsgzcx::BitBtn8Click()
{
    if (!DeleteRowAfterAsking(dbhouse->qxscx, QStringLiteral("x_jsgzb"), QStringLiteral("您确定要删除此条记录吗？")))
        return;
    openMonth(m_query, sb2);
    openMonth(m_entry, sb1);
}

void TFormjsgzcx::DBGrid1CellClick()
{
    // Stores the clicked row's iid so that BitBtn14Click can find the row again after its refresh.
    if (dbhouse->qjscx->hasRows())
        dbhouse->CurRecordId = dbhouse->qjscx->asInteger(QStringLiteral("iid"));
}
