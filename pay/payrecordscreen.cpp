/*
 * Builds one deductions-shaped pay screen from a PayRecordKind. Its entry tab inserts rows and
 * lists the last eight days, and its query tab runs a filtered list and total through a PayQuery.
 * A summary tab sums the amount per employee for one wage month. The employee lookups copy number,
 * name and department into Edit1, Edit2 and the hidden Edit8, and 保存 writes them with the name's
 * pinyin initials. Edits made from the query tab go through PayRecordDialog by iid, after which
 * the kept query reruns.
 */
#include "payrecordscreen.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "basicdata/departmentlist.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/files/gridexport.h"
#include "core/requiredfields.h"
#include "core/text/numerickeyfilter.h"
#include "core/text/pinyininitials.h"
#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "pay/amountrule.h"
#include "pay/payemployeelookup.h"
#include "pay/payfieldvalues.h"
#include "pay/payrecorddialog.h"

namespace {

// Editable, so a department can be typed as well as picked; FormShow fills the list through
// FillDepartmentList.
QComboBox *departmentBox(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->setMinimumWidth(120);
    return box;
}

// The button gets its own objectName because the layouts place it as a separate widget beside the
// edit.
DateEdit *dateEdit(const QString &name, const QString &buttonName)
{
    auto *edit = new DateEdit;
    edit->setObjectName(name);
    edit->button()->setObjectName(buttonName);
    return edit;
}

// Today in dateText form, used for the form date and the end of the query range.
const QString today() { return TextFormat::dateText(QDate::currentDate()); }

} // namespace

// PayScreen gets the datasets of the query, summary and entry tabs; m_query's total is expr1001 of
// the shared dbhouse->qsum.
PayRecordScreen::PayRecordScreen(PayRecordKind kind, QWidget *parent)
    : PayScreen(kind.formName, kind.caption, {kind.queryList, kind.summaryList, kind.entryList}, parent),
      m_kind(std::move(kind)), m_query(m_kind.queryList, dbhouse->qsum, QStringLiteral("expr1001"))
{
    // The entry tab is built first, the one FormShow selects with index 0.
    buildEntryTab();
    buildQueryTab();
    buildSummaryTab();
    finishGrids();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pg1);
}

void PayRecordScreen::buildEntryTab()
{
    const QString &w = m_kind.word;
    Edit1 = new ButtonEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->button()->setObjectName(QStringLiteral("BitBtn4"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    Edit4 = NamedEdit(QStringLiteral("Edit4"));
    Edit4->setMaxLength(200);
    Edit4->setMinimumWidth(240);
    // With datePicker the form date is a DateEdit that this screen's eventFilter watches, so
    // leaving it sets year and month; otherwise it is a plain edit.
    if (m_kind.datePicker) {
        auto *date = dateEdit(QStringLiteral("Edit5"), QStringLiteral("BitBtn1"));
        Edit5 = date;
        Edit5->installEventFilter(this);
    } else {
        Edit5 = NamedEdit(QStringLiteral("Edit5"));
    }
    Edit6 = NamedEdit(QStringLiteral("Edit6"));
    Edit7 = NamedEdit(QStringLiteral("Edit7"));
    // Edit8 holds the looked-up department for the insert's bmmc; no layout takes it, so it is
    // created hidden with the screen as parent.
    Edit8 = NamedEdit(QStringLiteral("Edit8"), this);
    Edit8->hide();
    // A hidden button: 重填 clicks it, so reset and opening share bitiniClick.
    bitini = CommandButton(QStringLiteral("bitini"), QStringLiteral("bitini"), this);
    bitini->hide();
    NumericKeyEventFilter::install(Edit3);
    for (QLineEdit *edit : {Edit3, Edit5})
        edit->setMaximumWidth(120);
    for (QLineEdit *edit : {Edit6, Edit7})
        edit->setMaximumWidth(70);

    auto *line1 = new QHBoxLayout;
    line1->addWidget(new QLabel(QStringLiteral("员工工号")));
    line1->addWidget(Edit1);
    line1->addWidget(Edit1->button());
    line1->addWidget(new QLabel(QStringLiteral("员工姓名")));
    line1->addWidget(Edit2);
    // Overtime puts hours and rate before the amount on the first line, and the AmountRule links
    // them to the amount edit.
    if (m_kind.hoursTimesRate) {
        Edit15 = NamedEdit(QStringLiteral("Edit15"));
        Edit16 = NamedEdit(QStringLiteral("Edit16"));
        NumericKeyEventFilter::install(Edit15);
        NumericKeyEventFilter::install(Edit16);
        new AmountRule(Edit15, Edit16, Edit3);
        Edit15->setMaximumWidth(100);
        Edit16->setMaximumWidth(100);
        line1->addWidget(new QLabel(w + QStringLiteral("时长")));
        line1->addWidget(Edit15);
        line1->addWidget(new QLabel(QStringLiteral("小时")));
        line1->addWidget(new QLabel(QStringLiteral("单价")));
        line1->addWidget(Edit16);
    }
    line1->addWidget(new QLabel(m_kind.amountCaption));
    line1->addWidget(Edit3);
    line1->addStretch();
    auto *line2 = new QHBoxLayout;
    line2->addWidget(new QLabel(w + QStringLiteral("原因")));
    line2->addWidget(Edit4);
    line2->addWidget(new QLabel(QStringLiteral("填单日期")));
    line2->addWidget(Edit5);
    // The date button is added only when Edit5 was made a DateEdit above; the cast depends on the
    // same datePicker flag.
    if (m_kind.datePicker)
        line2->addWidget(static_cast<DateEdit *>(Edit5)->button());
    line2->addWidget(new QLabel(QStringLiteral("所属年份")));
    line2->addWidget(Edit6);
    line2->addWidget(new QLabel(QStringLiteral("所属月份")));
    line2->addWidget(Edit7);
    line2->addStretch();

    QPushButton *spSkinButton2 = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("重填"));
    QPushButton *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("保存"));
    QPushButton *spSkinButton3 = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("删除一条"));
    QPushButton *spSkinButton5 = CommandButton(QStringLiteral("spSkinButton5"), QStringLiteral("返回"));
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"), m_kind.entryList, m_kind.entryColumns);
    auto *lines = new QVBoxLayout;
    lines->addLayout(line1);
    lines->addLayout(line2);
    // The hint adds the 保存 line to the kind's own first line.
    addListTab(QStringLiteral("TabSheet1"), w + QStringLiteral("金额录入"), lines,
               HintLabel(m_kind.entryHint + QStringLiteral("\n点“保存”按钮！")),
               {spSkinButton2, spSkinButton1, spSkinButton3, spSkinButton5}, DBGrid1, nullptr);

    // The Enter order comes from the kind's object names; entryEdit looks each one up among the
    // screen's children, so the names must match those set above.
    QList<QWidget *> order;
    for (const QString &name : m_kind.enterOrder)
        order << entryEdit(name);
    enterMovesOn(order);

    connectCommand(bitini, &QPushButton::clicked, this, [this] { bitiniClick(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { bitini->click(); });
    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(spSkinButton3, &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    connectCommand(spSkinButton5, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // Enter in the number runs the prefix lookup, while the button beside it lists every employee.
    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyPress(); });
    connectCommand(Edit1->button(), &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

void PayRecordScreen::buildQueryTab()
{
    const QString &w = m_kind.word;
    Edit9 = NamedEdit(QStringLiteral("Edit9"));
    auto *from = dateEdit(QStringLiteral("Edit10"), QStringLiteral("BitBtn2"));
    auto *to = dateEdit(QStringLiteral("Edit11"), QStringLiteral("BitBtn3"));
    from->setNextFocus(to);
    Edit10 = from;
    Edit11 = to;
    ComboBox1 = departmentBox(QStringLiteral("ComboBox1"));
    Edit10->setMaximumWidth(120);
    Edit11->setMaximumWidth(120);

    auto *conditions = new QGroupBox(QStringLiteral("查询条件"));
    auto *filters = new QGridLayout(conditions);
    filters->addWidget(new QLabel(QStringLiteral("员工姓名或\n拼音助记符")), 0, 0);
    filters->addWidget(Edit9, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("填单日期从")), 0, 2);
    filters->addWidget(Edit10, 0, 3);
    filters->addWidget(from->button(), 0, 4);
    filters->addWidget(new QLabel(QStringLiteral("到")), 0, 5);
    filters->addWidget(Edit11, 0, 6);
    filters->addWidget(to->button(), 0, 7);
    filters->addWidget(new QLabel(QStringLiteral("所属部门")), 0, 8);
    filters->addWidget(ComboBox1, 0, 9);
    if (!m_kind.queryHint.isEmpty())
        filters->addWidget(HintLabel(m_kind.queryHint, Qt::blue), 1, 0, 1, 10);

    QPushButton *spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("查询"));
    QPushButton *spSkinButton6 = CommandButton(QStringLiteral("spSkinButton6"), QStringLiteral("删除"));
    QPushButton *spSkinButton7 = CommandButton(QStringLiteral("spSkinButton7"), QStringLiteral("修改"));
    QPushButton *spSkinButton8 = CommandButton(QStringLiteral("spSkinButton8"), QStringLiteral("导出Excel"));
    QPushButton *spSkinButton9 = CommandButton(QStringLiteral("spSkinButton9"), QStringLiteral("返回"));
    // A numbering column without a field comes first, followed by the kind's own query columns.
    QList<GridColumn> columns{{QString(), QStringLiteral("序号"), true, true, false, {}, 50}};
    columns << m_kind.queryColumns;
    DBGrid2 = addGrid(QStringLiteral("DBGrid2"), m_kind.queryList, columns);
    // The bar's panels 1 and 3 receive the count and total that PayQuery::open writes.
    sb1 = CountAndTotalBar(QStringLiteral("sb1"), QStringLiteral("总记录数："), QStringLiteral("总%1金额：").arg(w));

    auto *top = new QVBoxLayout;
    top->addWidget(conditions);
    addListTab(QStringLiteral("TabSheet2"), w + QStringLiteral("金额查询"), top, nullptr,
               {spSkinButton4, spSkinButton6, spSkinButton7, spSkinButton8, spSkinButton9}, DBGrid2, sb1);

    connectCommand(spSkinButton4, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(spSkinButton6, &QPushButton::clicked, this, [this] { spSkinButton6Click(); });
    connectCommand(spSkinButton7, &QPushButton::clicked, this, [this] { spSkinButton7Click(); });
    connectCommand(spSkinButton8, &QPushButton::clicked, this, [this] { ExportGridToXls(DBGrid2); });
    connectCommand(spSkinButton9, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // The row click records the iid only for kinds whose list returns to that row after 修改.
    if (m_kind.locateAfterEdit)
        connectCommand(DBGrid2, &ListGridView::clicked, this, [this] { DBGrid2CellClick(); });
}

void PayRecordScreen::buildSummaryTab()
{
    const QString &w = m_kind.word;
    Edit12 = NamedEdit(QStringLiteral("Edit12"));
    Edit13 = NamedEdit(QStringLiteral("Edit13"));
    Edit14 = NamedEdit(QStringLiteral("Edit14"));
    ComboBox2 = departmentBox(QStringLiteral("ComboBox2"));
    Edit12->setMaximumWidth(70);
    Edit13->setMaximumWidth(70);
    auto *conditions = new QGroupBox(QStringLiteral("查询条件"));
    auto *filters = new QGridLayout(conditions);
    filters->addWidget(new QLabel(QStringLiteral("所属年份")), 0, 0);
    filters->addWidget(Edit12, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("所属月份")), 0, 2);
    filters->addWidget(Edit13, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("员工姓名 ")), 0, 4);
    filters->addWidget(Edit14, 0, 5);
    filters->addWidget(new QLabel(QStringLiteral("所属部门")), 0, 6);
    filters->addWidget(ComboBox2, 0, 7);
    filters->addWidget(HintLabel(QStringLiteral("提示：不输入员工姓中则统计所有员工%1金额！").arg(w)), 1, 0, 1, 8);

    QPushButton *spSkinButton10 = CommandButton(QStringLiteral("spSkinButton10"), QStringLiteral("统计"));
    QPushButton *spSkinButton11 = CommandButton(QStringLiteral("spSkinButton11"), QStringLiteral("导出Excel"));
    QPushButton *spSkinButton12 = CommandButton(QStringLiteral("spSkinButton12"), QStringLiteral("返回"));
    // The summary grid reads expr1001, the alias spSkinButton10Click gives the summed amount.
    DBGrid3 = addGrid(QStringLiteral("DBGrid3"), m_kind.summaryList,
                      {
                          {QString(), QStringLiteral("序号"), true, true, false, {}, 50},
                          {QStringLiteral("nf"), QStringLiteral("年份")},
                          {QStringLiteral("yf"), QStringLiteral("月份")},
                          {QStringLiteral("ygbh"), QStringLiteral("员工编号")},
                          {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
                          {QStringLiteral("expr1001"), w + QStringLiteral("金额")},
                      });

    auto *top = new QVBoxLayout;
    top->addWidget(conditions);
    addListTab(QStringLiteral("TabSheet3"), w + QStringLiteral("金额汇总"), top, nullptr,
               {spSkinButton10, spSkinButton11, spSkinButton12}, DBGrid3, nullptr);

    connectCommand(spSkinButton10, &QPushButton::clicked, this, [this] { spSkinButton10Click(); });
    connectCommand(spSkinButton11, &QPushButton::clicked, this, [this] { ExportGridToXls(DBGrid3); });
    connectCommand(spSkinButton12, &QPushButton::clicked, this, [this] { CloseScreen(this); });
}

// Looks up an edit by objectName among the screen's children; a name that matches none gives null.
QLineEdit *PayRecordScreen::entryEdit(const QString &name) const { return findChild<QLineEdit *>(name); }

void PayRecordScreen::FormShow()
{
    placeScreen();
    FillDepartmentList(ComboBox1);
    FillDepartmentList(ComboBox2);
    pg1->setCurrentIndex(0);
    // Resets the entry tab and reopens its list before the other tabs get their defaults.
    bitiniClick();
    // The summary defaults to the current year and month, the query range to seven days ago
    // through today, and both name filters start empty.
    const QDate now = QDate::currentDate();
    Edit12->setText(now.toString(QStringLiteral("yyyy")));
    Edit13->setText(now.toString(QStringLiteral("MM")));
    Edit14->clear();
    Edit9->clear();
    Edit10->setText(TextFormat::dateText(now.addDays(-7)));
    Edit11->setText(today());
}

// "重填", and the opening: the list of the last eight days and today's date, year and month for a new row. The
// department of the last looked-up employee stays.
void PayRecordScreen::bitiniClick()
{
    // Reopening picks up rows written since the list was last opened.
    openEntryList();
    // Edit15 and Edit16 are created only for hoursTimesRate kinds, so each edit is tested before
    // it is cleared.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(Edit1), Edit2, Edit3, Edit4, Edit15, Edit16}) {
        if (edit)
            edit->clear();
    }
    const QDate now = QDate::currentDate();
    Edit5->setText(today());
    // The year has four digits and the month two, e.g. February shows as "02"; FieldMonth converts
    // it back on save.
    Edit6->setText(now.toString(QStringLiteral("yyyy")));
    Edit7->setText(now.toString(QStringLiteral("MM")));
    Edit1->setFocus();
}

void PayRecordScreen::openEntryList()
{
    Dataset *q = m_kind.entryList;
    const QDate now = QDate::currentDate();
    q->close();
    q->clearSql();
    // Rows with rq from seven days ago through today, eight days counting both ends, in iid order.
    q->addSql(QStringLiteral("select * from %1 where rq>= :rq0 and rq<= :rq1 order by  iid ").arg(m_kind.table));
    q->setParam(QStringLiteral("rq0"), now.addDays(-7));
    q->setParam(QStringLiteral("rq1"), now);
    q->open();
    // The cursor ends on the last row, the highest iid, so 删除一条 acts on that row unless the clerk
    // moves.
    q->last();
}

// "保存": every typed value is converted before the row is written, so a bad one writes nothing.
void PayRecordScreen::spSkinButton1Click()
{
    // The reason is optional here, and so are hours and rate.
    if (!RequiredFilled({
            {Edit1, QStringLiteral("员工工号不能为空！")},
            {Edit2, QStringLiteral("员工姓名不能为空！")},
            {Edit3, m_kind.amountRequired},
            {Edit5, QStringLiteral("填单日期不能为空！")},
            {Edit6, QStringLiteral("年份不能为空！")},
            {Edit7, QStringLiteral("月份不能为空！")},
        }))
        return;
    if (m_kind.hoursTimesRate) {
        // Hours or rate left empty count as 0; the amount stays as typed.
        for (QLineEdit *edit : {Edit15, Edit16}) {
            // Example: empty hours and a rate of 20 save sl 0 and dj 20 next to the amount as
            // typed.
            if (edit->text().isEmpty())
                edit->setText(QStringLiteral("0"));
        }
    }
    // The amount is read as typed, not recomputed from hours and rate here.
    const double amount = FieldNumber(Edit3, m_kind.amountCaption);
    const double hours = m_kind.hoursTimesRate ? FieldNumber(Edit15, m_kind.word + QStringLiteral("时长")) : 0.0;
    const double rate = m_kind.hoursTimesRate ? FieldNumber(Edit16, QStringLiteral("单价")) : 0.0;
    const QDateTime rq = FieldDate(Edit5, QStringLiteral("填单日期"));
    const int nf = FieldYear(Edit6, QStringLiteral("所属年份"));
    const int yf = FieldMonth(Edit7, QStringLiteral("所属月份"));

    Dataset *q = dbhouse->qin;
    q->close();
    q->clearSql();
    const QString hoursColumns = m_kind.hoursTimesRate ? QStringLiteral(",dj,sl") : QString();
    const QString hoursParams = m_kind.hoursTimesRate ? QStringLiteral(",:dj,:sl") : QString();
    // Example: for a kind without hours, with table T and amount field A, this gives "insert into
    // T(ygbh,ygxm,pyzjh,A,nf,yf,rq,bz,yy,bmmc )".
    q->addSql(QStringLiteral("insert into %1(ygbh,ygxm,pyzjh,%2,nf,yf,rq,bz,yy,bmmc%3 )")
                  .arg(m_kind.table, m_kind.amountField, hoursColumns));
    // The placeholders follow the same order as the columns, the amount one named after its field.
    q->addSql(QStringLiteral(" values(:ygbh,:ygxm,:pyzjh,:%1,:nf,:yf,:rq,:bz,:yy,:bmmc%2 )")
                  .arg(m_kind.amountField, hoursParams));
    q->setParam(QStringLiteral("ygbh"), Edit1->text());
    q->setParam(QStringLiteral("ygxm"), Edit2->text());
    // The initials are computed from the name as it is saved, so a name typed by hand gets
    // initials too.
    q->setParam(QStringLiteral("pyzjh"), TextFormat::nonNullText(PinyinInitials(Edit2->text())));
    q->setParam(m_kind.amountField, amount);
    q->setParam(QStringLiteral("nf"), nf);
    q->setParam(QStringLiteral("yf"), yf);
    q->setParam(QStringLiteral("rq"), rq);
    // Every row this screen inserts gets bz 否; the dialog's update leaves bz unchanged.
    q->setParam(QStringLiteral("bz"), QStringLiteral("否"));
    q->setParam(QStringLiteral("yy"), TextFormat::nonNullText(Edit4->text()));
    // bmmc comes from the hidden Edit8, which only a lookup fills and a save clears.
    q->setParam(QStringLiteral("bmmc"), TextFormat::nonNullText(Edit8->text()));
    if (m_kind.hoursTimesRate) {
        q->setParam(QStringLiteral("dj"), rate);
        q->setParam(QStringLiteral("sl"), hours);
    }
    q->exec();
    q->close();

    // Date, year and month stay for the next entry; every other edit, the department included, is
    // cleared.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(Edit1), Edit2, Edit8, Edit3, Edit4, Edit15, Edit16}) {
        if (edit)
            edit->clear();
    }
    Edit1->setFocus();
    // Reopened so the list includes the row just written when its date falls within the last eight
    // days.
    openEntryList();
}

// "删除一条"
void PayRecordScreen::spSkinButton3Click()
{
    Dataset *list = m_kind.entryList;
    // An empty list asks nothing and deletes nothing.
    if (!list->hasRows())
        return;
    const QString question =
        QStringLiteral("您确定要删除姓名为：%1的记录吗？").arg(list->asString(QStringLiteral("ygxm")));
    // DeleteRowAfterAsking gets the table and the question; the list is reopened only when it
    // reports a deletion.
    if (DeleteRowAfterAsking(list, m_kind.table, question))
        openEntryList();
}

// Enter in the employee number: a prefix of number, name or initials; an empty edit lists every employee.
void PayRecordScreen::Edit1KeyPress()
{
    Dataset *q = dbhouse->qdcry;
    // The same prefix pattern is bound to number, name and initials, e.g. "zh" becomes "zh%"; with
    // no matching row the focus goes back to Edit1.
    const PickResult result = PickPayEmployee(
        this, QStringLiteral("select * from ryk where ygbh like :ygbh or ygxm like :ygxm or pyzjh like :pyzjh "),
        Edit1->text() + QLatin1Char('%'),
        [this, q] {
            Edit1->setText(q->asString(QStringLiteral("ygbh")));
            Edit2->setText(q->asString(QStringLiteral("ygxm")));
            // The department goes to the hidden Edit8 for the insert.
            Edit8->setText(q->asString(QStringLiteral("bmmc")));
        },
        {.noRowFocus = Edit1});
    // Any result other than NoRow moves on to the name, while BitBtn4Click moves only after a
    // copy.
    if (result != PickResult::NoRow)
        Edit2->setFocus();
}

// ">>>" beside the employee number: every employee.
void PayRecordScreen::BitBtn4Click()
{
    Dataset *q = dbhouse->qdcry;
    // A null pattern binds no parameters, and this select has none.
    const PickResult result = PickPayEmployee(this, QStringLiteral("select * from ryk "), QString(),
                                              [this, q] {
                                                  Edit1->setText(q->asString(QStringLiteral("ygbh")));
                                                  Edit2->setText(q->asString(QStringLiteral("ygxm")));
                                                  Edit8->setText(q->asString(QStringLiteral("bmmc")));
                                              },
                                              {.noRowFocus = Edit1});
    if (result == PickResult::Copied)
        entryEdit(m_kind.enterOrder.value(1))->setFocus();
}

bool PayRecordScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Edit5Exit runs through runCommand, as the buttons' handlers run through connectCommand.
    if (watched == Edit5 && event->type() == QEvent::FocusOut)
        runCommand([this] { Edit5Exit(); });
    // The event is always passed on, so the edit still handles losing focus as usual.
    return PayScreen::eventFilter(watched, event);
}

// Leaving the form date sets the wage year and month from it; a date that is no date leaves them as they were.
void PayRecordScreen::Edit5Exit()
{
    if (Edit5->text().isEmpty())
        return;
    // FieldDate throws before either edit changes, so year and month move only together.
    const QDate date = FieldDate(Edit5, QStringLiteral("填单日期")).date();
    Edit6->setText(date.toString(QStringLiteral("yyyy")));
    Edit7->setText(date.toString(QStringLiteral("MM")));
}

// "查询"
void PayRecordScreen::spSkinButton4Click()
{
    const QString &t = m_kind.table;
    const QString where = QStringLiteral(" where (ygxm like :ygxm or pyzjh like :pyzjh )");
    // Dates are read before the query is replaced: a bad one leaves the last result standing.
    const QDateTime rq0 = Edit10->text().isEmpty() ? QDateTime() : FieldDate(Edit10, QStringLiteral("填单日期从"));
    const QDateTime rq1 = Edit11->text().isEmpty() ? QDateTime() : FieldDate(Edit11, QStringLiteral("填单日期到"));
    // Both statements share the name filter; the total is aliased expr1001, the field m_query
    // reads.
    m_query.start(QStringLiteral("select * from %1").arg(t) + where,
                  QStringLiteral("select sum(%1) as expr1001 from %2").arg(m_kind.amountField, t) + where);
    // A prefix match on name or initials; an empty edit gives "%".
    m_query.setParam(QStringLiteral("ygxm"), Edit9->text() + QLatin1Char('%'));
    m_query.setParam(QStringLiteral("pyzjh"), Edit9->text() + QLatin1Char('%'));
    // Each date bound is added only when its edit was filled.
    if (rq0.isValid())
        m_query.addFilter(QStringLiteral(" and rq>= :rq0 "), QStringLiteral("rq0"), rq0);
    if (rq1.isValid())
        m_query.addFilter(QStringLiteral(" and rq<= :rq1 "), QStringLiteral("rq1"), rq1);
    // The department must match the box text exactly.
    if (!ComboBox1->currentText().isEmpty())
        m_query.addFilter(QStringLiteral(" and bmmc= :bmmc "), QStringLiteral("bmmc"), ComboBox1->currentText());
    // Only the list gets the kind's order; the sum needs none.
    m_query.endList(m_kind.queryOrder);
    m_query.open(sb1);
}

// "删除"
void PayRecordScreen::spSkinButton6Click()
{
    Dataset *list = m_kind.queryList;
    if (!list->hasRows())
        return;
    const QString question =
        QStringLiteral("您确定要删除员工姓名为：%1的记录吗？").arg(list->asString(QStringLiteral("ygxm")));
    // refresh reruns the same filters, so count and total reflect the deletion.
    if (DeleteRowAfterAsking(list, m_kind.table, question))
        m_query.refresh(sb1);
}

// "修改": nothing before a query or on an empty result.
void PayRecordScreen::spSkinButton7Click()
{
    Dataset *list = m_kind.queryList;
    if (!list->hasRows())
        return;
    {
        // The dialog is scoped so it is gone before the list is reopened; it reads the query
        // list's current row.
        PayRecordDialog dialog(m_kind, list, this);
        dialog.exec();
    }
    // The query reruns whether the clerk saved or cancelled.
    m_query.refresh(sb1);
    // The list goes back to the iid that DBGrid2CellClick last stored in dbhouse->CurRecordId.
    if (m_kind.locateAfterEdit)
        list->locate(QStringLiteral("iid"), dbhouse->CurRecordId, {true, true});
}

void PayRecordScreen::DBGrid2CellClick()
{
    // An empty list stores nothing, so the previous id stays.
    if (m_kind.queryList->hasRows())
        dbhouse->CurRecordId = m_kind.queryList->asInteger(QStringLiteral("iid"));
}

// "统计": the sums of one wage month per employee; the name must match exactly.
void PayRecordScreen::spSkinButton10Click()
{
    if (!RequiredFilled({
            {Edit12, QStringLiteral("年份不能为空！")},
            {Edit13, QStringLiteral("月份不能为空！")},
        }))
        return;
    // Both are converted before the summary dataset is closed, so a bad value leaves the last
    // result shown.
    const int nf = FieldYear(Edit12, QStringLiteral("所属年份"));
    const int yf = FieldMonth(Edit13, QStringLiteral("所属月份"));
    Dataset *q = m_kind.summaryList;
    q->close();
    q->clearSql();
    // Rows of the one wage month, summed per employee number and name.
    q->addSql(QStringLiteral("select nf,yf,ygbh,ygxm,sum(%1) as expr1001 from %2 where nf= :nf and yf= :yf ")
                  .arg(m_kind.amountField, m_kind.table));
    q->setParam(QStringLiteral("nf"), nf);
    q->setParam(QStringLiteral("yf"), yf);
    // An empty name or department adds no filter, so every employee of the month is summed.
    if (!Edit14->text().isEmpty()) {
        q->addSql(QStringLiteral(" and ygxm= :ygxm "));
        q->setParam(QStringLiteral("ygxm"), Edit14->text());
    }
    if (!ComboBox2->currentText().isEmpty()) {
        q->addSql(QStringLiteral(" and bmmc= :bmmc "));
        q->setParam(QStringLiteral("bmmc"), ComboBox2->currentText());
    }
    // An employee whose rows carry two spellings of the name gets one line per spelling.
    q->addSql(QStringLiteral(" group by nf,yf,ygbh,ygxm order by ygbh "));
    q->open();
}
