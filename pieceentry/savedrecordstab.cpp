/*
 * Builds the saved-records tab: a filter group, a grid over dbhouse->qsgcx listing jjgzbak rows,
 * and a status bar showing the row count and the total amount. The constructor lays out the
 * widgets, takes their object names and optional parts from SavedRecordsOptions, and wires each
 * button through connectCommand to a handler. presets fills the filters with the current year and
 * month. BitBtn4Click rebuilds two queries, the list and its sum, with the same where clauses, so
 * the total covers exactly the listed rows. Each delete reruns BitBtn4Click so the grid and the
 * totals show the removal.
 */
#include "savedrecordstab.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "basicdata/departmentlist.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/pick/recordlookups.h"
#include "core/pick/tformdcddcx.h"
#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "pieceentry/monthbox.h"
#include "pieceentry/tformmthzcx.h"
#include "pieceentry/tformqczd.h"

SavedRecordsTab::SavedRecordsTab(const SavedRecordsOptions &options, QWidget *parent)
    : QWidget(parent), m_options(options)
{
    setObjectName(QStringLiteral("TabSheet2"));

    Edit6 = NamedEdit(QStringLiteral("Edit6"));
    Edit7 = NamedEdit(QStringLiteral("Edit7"));
    ComboBox3 = MonthBox(QStringLiteral("ComboBox3"));
    Edit9 = NamedEdit(QStringLiteral("Edit9"));
    ComboBox2 = new QComboBox;
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Editable with NoInsert: a typed department name filters the search, because BitBtn4Click
    // reads currentText, but it is never added to the list.
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setMaxVisibleItems(30);
    ComboBox2->setMinimumWidth(120);
    // orderEdit stays null without a picker; that null later selects the plain Edit2 for the
    // layout and skips wiring BitBtn7.
    ButtonEdit *orderEdit = nullptr;
    if (options.orderPicker) {
        orderEdit = new ButtonEdit;
        orderEdit->setObjectName(QStringLiteral("Edit2"));
        orderEdit->button()->setObjectName(QStringLiteral("BitBtn7"));
        Edit2 = orderEdit;
    } else {
        Edit2 = NamedEdit(QStringLiteral("Edit2"));
    }
    dateFrom = new DateEdit;
    dateFrom->setObjectName(options.dateFromName);
    dateFrom->button()->setObjectName(QStringLiteral("BitBtn2"));
    dateTo = new DateEdit;
    dateTo->setObjectName(options.dateToName);
    dateTo->button()->setObjectName(QStringLiteral("BitBtn3"));
    dateFrom->setNextFocus(dateTo);
    modelEdit = new ButtonEdit;
    modelEdit->setObjectName(options.modelName);
    modelEdit->button()->setObjectName(options.modelButtonName);

    rbb1 = new QRadioButton(QStringLiteral("按姓名排序"));
    rbb1->setObjectName(QStringLiteral("rbb1"));
    rbb2 = new QRadioButton(QStringLiteral("按型号排序"));
    rbb2->setObjectName(QStringLiteral("rbb2"));
    rbb3 = new QRadioButton(QStringLiteral("按日期排序"));
    rbb3->setObjectName(QStringLiteral("rbb3"));
    rbb4 = new QRadioButton(QStringLiteral("按输入顺序"));
    rbb4->setObjectName(QStringLiteral("rbb4"));
    // Name order is preselected, so a search run before any radio is touched sorts by ygxm in
    // pinyin collation.
    rbb1->setChecked(true);

    auto *group = new QGroupBox(QStringLiteral("查询条件"));
    group->setObjectName(QStringLiteral("GroupBox2"));
    auto *filters = new QGridLayout(group);
    filters->addWidget(new QLabel(QStringLiteral("员工姓名或拼音助记符")), 0, 0);
    filters->addWidget(Edit6, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("工资所属年份")), 0, 2);
    filters->addWidget(Edit7, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("工资所属月份")), 0, 4);
    filters->addWidget(ComboBox3, 0, 5);
    // The red note spans the two remaining columns of the first row, 6 and 7.
    if (options.monthNote) {
        auto *note = new QLabel(QStringLiteral("(月份为空，则查询所有月份数据)"));
        note->setObjectName(QStringLiteral("Label15"));
        note->setStyleSheet(QStringLiteral("color: red"));
        filters->addWidget(note, 0, 6, 1, 2);
    }
    filters->addWidget(new QLabel(QStringLiteral("工序编号")), 1, 0);
    filters->addWidget(Edit9, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("所属部门")), 1, 2);
    filters->addWidget(ComboBox2, 1, 3);
    filters->addWidget(new QLabel(options.orderLabel), 1, 4);
    filters->addWidget(orderEdit ? orderEdit->withButton(nullptr, 2) : Edit2, 1, 5);
    filters->addWidget(new QLabel(options.modelLabel), 1, 6);
    filters->addWidget(modelEdit->withButton(nullptr, 2), 1, 7);
    filters->addWidget(new QLabel(QStringLiteral("填单日期从")), 2, 0);
    filters->addWidget(dateFrom->withButton(nullptr, 2), 2, 1);
    filters->addWidget(new QLabel(QStringLiteral("到")), 2, 2);
    filters->addWidget(dateTo->withButton(nullptr, 2), 2, 3);
    auto *sorts = new QHBoxLayout;
    for (QRadioButton *radio : {rbb1, rbb2, rbb3, rbb4})
        sorts->addWidget(radio);
    sorts->addStretch();
    filters->addLayout(sorts, 2, 4, 1, 4);
    // Only the input columns stretch, so the labels in columns 0, 2, 4 and 6 keep their natural
    // width.
    for (int column : {1, 3, 5, 7})
        filters->setColumnStretch(column, 1);
    // Edit8 exists only with this option and otherwise stays nullptr, which presets checks before
    // writing to it.
    if (options.hiddenDateEdit) {
        Edit8 = NamedEdit(QStringLiteral("Edit8"));
        Edit8->hide();
        filters->addWidget(Edit8, 3, 0);
    }

    // BitBtn4 stays hidden but keeps its handler; the visible "查询" button clicks it, so both paths
    // run the search through the same connection.
    BitBtn4 = CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("查询"));
    BitBtn4->hide();
    QPushButton *spSkinButton6 = CommandButton(QStringLiteral("spSkinButton6"), QStringLiteral("查询"));
    QPushButton *spSkinButton7 = CommandButton(QStringLiteral("spSkinButton7"), QStringLiteral("删除"));
    QPushButton *spSkinButton8 = CommandButton(QStringLiteral("spSkinButton8"), QStringLiteral("导出Excel"));
    spSkinButton11 = CommandButton(QStringLiteral("spSkinButton11"), QStringLiteral("工资核对"));
    spSkinButton9 = CommandButton(QStringLiteral("spSkinButton9"), QStringLiteral("返回"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {BitBtn4, spSkinButton6, spSkinButton7, spSkinButton8, spSkinButton11})
        buttons->addWidget(button);
    // The clear-wages button is only built, placed and connected when the option asks for it; no
    // member keeps it.
    if (options.clearWages) {
        QPushButton *spSkinButton12 = CommandButton(QStringLiteral("spSkinButton12"), QStringLiteral("清除工资"));
        buttons->addWidget(spSkinButton12);
        connectCommand(spSkinButton12, &QPushButton::clicked, this, [this] { spSkinButton12Click(); });
    }
    // spSkinButton9 gets no connection in this file; it is a public member.
    buttons->addWidget(spSkinButton9);
    buttons->addStretch();
    filters->addLayout(buttons, 4, 0, 1, 8);

    DBGrid2 = new ListGridView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // The leading "序号" column binds to no field (empty name); recordNumber decides whether it
    // shows the record number.
    GridColumn numbers{QString(), QStringLiteral("序号"), true, true, false, {}, 50};
    numbers.recordNumber = options.recordNumbers;
    // The grid is bound to qsgcx, the dataset that BitBtn4Click closes and reopens, so each search
    // refills it directly; bmmc is listed twice, under two titles.
    DBGrid2->setDataset(dbhouse->qsgcx, {numbers,
                                         {QStringLiteral("hh"), options.modelTitle},
                                         {QStringLiteral("djh"), QStringLiteral("合同/订单号")},
                                         {QStringLiteral("ygbh"), QStringLiteral("员工编号")},
                                         {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
                                         {QStringLiteral("bmmc"), QStringLiteral("部门")},
                                         {QStringLiteral("gxbh"), QStringLiteral("工序编号")},
                                         {QStringLiteral("gxmc"), QStringLiteral("工序名称")},
                                         {QStringLiteral("dw"), QStringLiteral("单位")},
                                         {QStringLiteral("gxdj"), QStringLiteral("工序单价")},
                                         {QStringLiteral("sl"), QStringLiteral("数量")},
                                         {QStringLiteral("je2"), QStringLiteral("金额")},
                                         {QStringLiteral("rq"), QStringLiteral("日期")},
                                         {QStringLiteral("bzsm"), QStringLiteral("备注")},
                                         {QStringLiteral("czy"), QStringLiteral("操作员")},
                                         {QStringLiteral("nf"), QStringLiteral("工资年份")},
                                         {QStringLiteral("yf"), QStringLiteral("月份")},
                                         {QStringLiteral("bmmc"), QStringLiteral("所属部门")}});

    // Four panels: labels at 0 and 2, with the values at 1 (record count) and 3 (amount total)
    // written by BitBtn4Click.
    sb1 = new PanelStatusBar({QStringLiteral("总记录数："), QString(), QStringLiteral("合计金额："), QString()}, 160);
    sb1->setObjectName(QStringLiteral("sb1"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(sb1);

    connectCommand(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // Clicks BitBtn4 instead of calling BitBtn4Click, so the hidden button's connection does the
    // work.
    connectCommand(spSkinButton6, &QPushButton::clicked, this, [this] { BitBtn4->click(); });
    connectCommand(spSkinButton7, &QPushButton::clicked, this, [this] { spSkinButton7Click(); });
    connectCommand(spSkinButton8, &QPushButton::clicked, this, [this] { spSkinButton8Click(); });
    connectCommand(spSkinButton11, &QPushButton::clicked, this, [this] { spSkinButton11Click(); });
    // Each grid click records the clicked row's iid in dbhouse.
    connectCommand(DBGrid2, &ListGridView::clicked, this, [this] { DBGrid2CellClick(); });
    if (orderEdit)
        connectCommand(orderEdit->button(), &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connectCommand(modelEdit->button(), &QPushButton::clicked, this, [this] { modelButtonClick(); });
}

void SavedRecordsTab::presets()
{
    // The year is written as four digits and the month as two, e.g. "03" in March; BitBtn4Click
    // turns both into integers through TextFormat::parseInteger.
    const QDate today = QDate::currentDate();
    Edit6->clear();
    Edit7->setText(today.toString(QStringLiteral("yyyy")));
    ComboBox3->setEditText(today.toString(QStringLiteral("MM")));
    Edit9->clear();
    if (Edit8)
        Edit8->setText(TextFormat::dateText(today));
    // The department list is refilled on every call, so departments added since the last show
    // appear.
    FillDepartmentList(ComboBox2);
}

// The list and its total, under the same filters.
void SavedRecordsTab::BitBtn4Click()
{
    Dataset *list = dbhouse->qsgcx;
    Dataset *sum = dbhouse->qsum;
    // Both queries are closed and emptied first, because addSql appends: without clearSql, the
    // previous search's clauses would stack onto this one.
    list->close();
    sum->close();
    list->clearSql();
    sum->clearSql();
    list->addSql(QStringLiteral("select * from jjgzbak where (ygxm like :ygxm or pyzjh like :pyzjh )"));
    // The sum column is aliased expr1001, the name read back for panel 3; Tdbhouse::RowAmountSql
    // supplies the per-row amount expression.
    sum->addSql(QStringLiteral("select sum(%1) as expr1001 from jjgzbak where (ygxm like :ygxm or pyzjh like :pyzjh )")
                    .arg(Tdbhouse::RowAmountSql()));
    // Each optional clause goes with its parameter to both queries, so the list and the total
    // never disagree on which rows count.
    const auto both = [list, sum](const QString &clause, const QString &param, const QVariant &value) {
        list->addSql(clause);
        sum->addSql(clause);
        list->setParam(param, value);
        sum->setParam(param, value);
    };
    // With nameContains, "张" becomes "%张%" and matches anywhere; otherwise it becomes "张%" and
    // matches only a prefix. An empty Edit6 gives a pattern that matches any non-null name, so
    // rows whose ygxm and pyzjh are both NULL are never listed.
    const QString name =
        (m_options.nameContains ? QStringLiteral("%") : QString()) + Edit6->text() + QStringLiteral("%");
    // The same pattern goes to both parameters, so the text may match either the name or the
    // pinyin initials.
    for (Dataset *query : {list, sum}) {
        query->setParam(QStringLiteral("ygxm"), name);
        query->setParam(QStringLiteral("pyzjh"), name);
    }
    const bool prefix = m_options.prefixFilters;
    // An empty filter adds no clause at all; the year text is parsed as an integer to compare with
    // nf.
    if (!Edit7->text().isEmpty())
        both(QStringLiteral(" and nf= :rq0 "), QStringLiteral("rq0"), TextFormat::parseInteger(Edit7->text()));
    if (!ComboBox3->currentText().isEmpty())
        both(QStringLiteral(" and yf= :rq1 "), QStringLiteral("rq1"),
             TextFormat::parseInteger(ComboBox3->currentText()));
    if (!Edit9->text().isEmpty()) {
        // prefixFilters decides between a prefix match ("10" finds "101") and an exact match for
        // the process number; the model filter below follows the same rule.
        if (prefix)
            both(QStringLiteral(" and gxbh like :gxbh "), QStringLiteral("gxbh"), Edit9->text() + QStringLiteral("%"));
        else
            both(QStringLiteral(" and gxbh= :gxbh "), QStringLiteral("gxbh"), Edit9->text());
    }
    if (!ComboBox2->currentText().isEmpty())
        both(QStringLiteral(" and bmmc= :bmmc "), QStringLiteral("bmmc"), ComboBox2->currentText());
    // The order filter is always a prefix match, whatever prefixFilters says.
    if (!Edit2->text().isEmpty())
        both(QStringLiteral(" and djh like :djh "), QStringLiteral("djh"), Edit2->text() + QStringLiteral("%"));
    // Both date bounds are inclusive; each is applied only when its edit holds text, so one open
    // end is allowed.
    if (!dateFrom->text().isEmpty())
        both(QStringLiteral(" and rq>= :rq5 "), QStringLiteral("rq5"), TextFormat::parseDateTime(dateFrom->text()));
    if (!dateTo->text().isEmpty())
        both(QStringLiteral(" and rq<= :rq6 "), QStringLiteral("rq6"), TextFormat::parseDateTime(dateTo->text()));
    if (!modelEdit->text().isEmpty()) {
        if (prefix)
            both(QStringLiteral(" and hh like :hh "), QStringLiteral("hh"), modelEdit->text() + QStringLiteral("%"));
        else
            both(QStringLiteral(" and hh= :hh "), QStringLiteral("hh"), modelEdit->text());
    }
    // Only the list is ordered, since the sum returns one row; the last branch, "按输入顺序", orders by
    // iid.
    if (rbb1->isChecked())
        list->addSql(QStringLiteral(" order by ygxm collate pinyin,iid "));
    else if (rbb2->isChecked())
        list->addSql(m_options.modelSort);
    else if (rbb3->isChecked())
        list->addSql(QStringLiteral(" order by rq,iid "));
    else
        list->addSql(QStringLiteral(" order by iid "));
    list->open();
    sum->open();
    // The count is the list's record count; the total comes from the separate sum query.
    sb1->setPanelText(1, QString::number(list->recordCount()));
    sb1->setPanelText(3, TextFormat::numberText(sum->asFloat(QStringLiteral("expr1001"))));
}

// Deletes the current saved record.
void SavedRecordsTab::spSkinButton7Click()
{
    Dataset *list = dbhouse->qsgcx;
    // An empty list has no current row, so there is nothing to delete and no question is asked.
    if (!list->hasRows())
        return;
    // The question names the current row's process number; declining leaves everything as it is.
    if (!messages().ask(QStringLiteral("您确定要删除工序编号为：") + list->asString(QStringLiteral("gxbh")) +
                            QStringLiteral("的记录吗？"),
                        QStringLiteral("询问")))
        return;
    Dataset *qc = dbhouse->qc;
    qc->close();
    qc->clearSql();
    // The delete keys on the current row's iid, so only that record goes even when several share
    // the process number.
    qc->addSql(QStringLiteral("delete from jjgzbak  where iid= :iid "));
    qc->setParam(QStringLiteral("iid"), list->value(QStringLiteral("iid")));
    qc->exec();
    // The search reruns under the unchanged filters to refresh the grid and both status panels.
    BitBtn4Click();
}

// The clicked record, for the lists that find it again after an edit.
void SavedRecordsTab::DBGrid2CellClick()
{
    Dataset *list = dbhouse->qsgcx;
    // On an empty list, CurRecordId keeps its previous value.
    if (list->hasRows())
        dbhouse->CurRecordId = list->asInteger(QStringLiteral("iid"));
}

void SavedRecordsTab::spSkinButton8Click() { ExportGridToXls(DBGrid2); }

// "工资核对": the wage-check summary, over the entry screen.
void SavedRecordsTab::spSkinButton11Click() { TFormmthzcx(this).exec(); }

// Deletes one employee's saved records of one wage month, whatever screen entered them.
void SavedRecordsTab::spSkinButton12Click()
{
    TFormqczd dialog(this);
    const QDate today = QDate::currentDate();
    // The dialog opens on the current year and month, as two-digit text for the month.
    dialog.Edit3->setText(today.toString(QStringLiteral("yyyy")));
    dialog.Edit4->setText(today.toString(QStringLiteral("MM")));
    // Only mrYes goes on; any other close of the dialog deletes nothing.
    if (dialog.exec() != ModalResult::mrYes)
        return;
    // Year and month come from the dialog's nf and yf members, not from its edits' text.
    const int nf = dialog.nf;
    const int yf = dialog.yf;
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    // The delete ignores the tab's search filters and removes every jjgzbak row of that wage year,
    // month and employee code, the code being Edit1's text as typed.
    q->addSql(QStringLiteral("delete from jjgzbak where nf= :nf and yf= :yf and ygbh= :ygbh "));
    q->setParam(QStringLiteral("nf"), nf);
    q->setParam(QStringLiteral("yf"), yf);
    q->setParam(QStringLiteral("ygbh"), dialog.Edit1->text());
    q->exec();
    // The search reruns before the success message, so the grid already reflects the deletion when
    // the message shows.
    BitBtn4Click();
    messages().showMessage(QStringLiteral("数据清除成功！"));
}

void SavedRecordsTab::BitBtn7Click()
{
    // The callback only fills Edit2 with the picked order's htbh; the list is filtered by it at
    // the next search.
    TFormdcddcx::PickOrder(this, [this] { Edit2->setText(dbhouse->qdcdd->asString(QStringLiteral("htbh"))); });
}

void SavedRecordsTab::modelButtonClick()
{
    // The typed model text becomes a prefix pattern, e.g. "A1" gives "A1%", for the lookup over
    // x_hhb; modelEdit is passed along with it.
    PickModelName(this, QStringLiteral("select * from x_hhb where hh like :hh  "),
                  modelEdit->text() + QStringLiteral("%"), modelEdit);
}
