/*
 * Runs the attendance screen over x_kqjlb in two tabs. The entry tab adds one record per employee,
 * year and month. It lists that month's records through qygkqcx with their count and bonus total,
 * and can delete, export or import records. The query tab filters records by year, optional month,
 * employee number or name, department and date range through m_query, which fills qkq2 and takes
 * its total from qsum; rows there can be edited in TFormxgkq or deleted. An event filter moves the
 * focus on Enter between the entry edits, and the bonus edit follows the attendance days through
 * AttendanceBonusText.
 */
#include "pay/tformygkqcx.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/apperror.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/messageservice.h"
#include "core/requiredfields.h"
#include "core/text/numerickeyfilter.h"
#include "core/text/textformat.h"
#include "core/widgets/comboboxfill.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "pay/attendanceemployeelookup.h"
#include "pay/attendancerecordfields.h"
#include "pay/attendancerule.h"
#include "pay/payfieldvalues.h"
#include "pay/tformdrkq.h"
#include "pay/tformxgkq.h"

namespace {

// Both grids show these columns in the same order, one list for both.
QList<GridColumn> attendanceColumns()
{
    return {
        {QStringLiteral("nf"), QStringLiteral("年份")},        {QStringLiteral("yf"), QStringLiteral("月份")},
        {QStringLiteral("ygbh"), QStringLiteral("员工编号")},  {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
        {QStringLiteral("bmmc"), QStringLiteral("部门名称")},  {QStringLiteral("kqts"), QStringLiteral("实出勤天数")},
        {QStringLiteral("ycqts"), QStringLiteral("全勤天数")}, {QStringLiteral("je"), QStringLiteral("全勤奖")},
        {QStringLiteral("czy"), QStringLiteral("操作员")},     {QStringLiteral("rq"), QStringLiteral("日期")},
        {QStringLiteral("bzsm"), QStringLiteral("备注")},
    };
}

// Names the date edit and its button. The caller places the button in the layout on its own.
DateEdit *dateEdit(const QString &name, const QString &buttonName)
{
    auto *edit = new DateEdit;
    edit->setObjectName(name);
    edit->button()->setObjectName(buttonName);
    return edit;
}

// Today's year as four digits and month as two digits, so months below October carry a leading
// zero.
QString todayYear() { return QDate::currentDate().toString(QStringLiteral("yyyy")); }
QString todayMonth() { return QDate::currentDate().toString(QStringLiteral("MM")); }

} // namespace

// m_query pairs the query list qkq2 with qsum, whose expr1001 column carries the total of the same
// selection.
TFormygkqcx::TFormygkqcx(QWidget *parent)
    : PayScreen(QStringLiteral("Formygkqcx"), QStringLiteral("员工考勤管理"), {dbhouse->qygkqcx, dbhouse->qkq2},
                parent),
      m_query(dbhouse->qkq2, dbhouse->qsum, QStringLiteral("expr1001"))
{
    // Tab "考勤录入".
    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    Edit4 = NamedEdit(QStringLiteral("Edit4"));
    Edit5 = NamedEdit(QStringLiteral("Edit5"));
    Edit6 = dateEdit(QStringLiteral("Edit6"), QStringLiteral("BitBtn14"));
    Edit6->setButtonAlwaysShown(true);
    // Once a date is chosen, the focus goes back to the employee number, ready for the next
    // record.
    Edit6->setNextFocus(Edit1);
    Edit7 = NamedEdit(QStringLiteral("Edit7"));
    Edit8 = NamedEdit(QStringLiteral("Edit8"));
    Edit9 = NamedEdit(QStringLiteral("Edit9"));
    // Edit9 receives the department from the employee lookup. Though hidden, it supplies bmmc when
    // a record is saved.
    Edit9->hide();
    // Year, month and attendance days take only the keys NumericKeyEventFilter lets through.
    for (QLineEdit *numeric : {Edit3, Edit4, Edit5})
        NumericKeyEventFilter::install(numeric);
    Edit3->setMaximumWidth(80);
    Edit4->setMaximumWidth(60);
    // Installed after the key filter, so it sees Enter first.
    m_enterMoves = {{Edit1, Edit2}, {Edit2, Edit5}, {Edit3, Edit4}, {Edit4, Edit1}};
    // The map sets the Enter route: number to name to days, and year to month to number. Edits
    // outside the map keep their default Enter handling.
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4})
        edit->installEventFilter(this);

    QPushButton *save = CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    QPushButton *remove = CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("删除"));
    QPushButton *exportXls = CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("导出Excel"));
    QPushButton *back = CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("返回"));
    QPushButton *add = CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("新增"));
    QPushButton *pick = CommandButton(QStringLiteral("BitBtn6"), QStringLiteral("选择"));
    QPushButton *import = CommandButton(QStringLiteral("BitBtn11"), QStringLiteral("导入考勤记录"));

    auto *entryFields = new QGridLayout;
    // Puts a caption in the given column and its field in the next one.
    const auto place = [&](int row, int column, const QString &label, QWidget *field) {
        entryFields->addWidget(new QLabel(label), row, column);
        entryFields->addWidget(field, row, column + 1);
    };
    place(0, 0, QStringLiteral("员工编号"), Edit1);
    entryFields->addWidget(pick, 0, 2);
    place(0, 3, QStringLiteral("员工姓名"), Edit2);
    place(0, 5, QStringLiteral("年份"), Edit3);
    place(0, 7, QStringLiteral("月份"), Edit4);
    place(1, 0, QStringLiteral("出勤天数"), Edit5);
    place(1, 3, QStringLiteral("登记日期"), Edit6);
    entryFields->addWidget(Edit6->button(), 1, 5);
    place(1, 6, QStringLiteral("全勤奖"), Edit7);
    place(2, 0, QStringLiteral("备注"), Edit8);
    entryFields->addWidget(Edit9, 2, 3);
    // The stretch on the empty column 9 keeps the fields packed to the left.
    entryFields->setColumnStretch(9, 1);
    // DBGrid1 shows qygkqcx, which reopenEntryList fills again after every save, delete, new entry
    // and import.
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"), dbhouse->qygkqcx, attendanceColumns());
    // reopenEntryList writes the record count into panel 1 and the bonus total into panel 3.
    StatusBar1 =
        CountAndTotalBar(QStringLiteral("StatusBar1"), QStringLiteral("总记录数："), QStringLiteral("合计金额："));
    addListTab(QStringLiteral("TabSheet1"), QStringLiteral("考勤录入"), entryFields,
               HintLabel(QStringLiteral("提示：直接输入好考勤数据后，再点保存按钮！")),
               {save, add, remove, exportXls, import, back}, DBGrid1, StatusBar1);

    // Tab "考勤查询".
    auto *conditions = new QGroupBox(QStringLiteral("查询条件"));
    conditions->setObjectName(QStringLiteral("GroupBox1"));
    Edit10 = NamedEdit(QStringLiteral("Edit10"));
    Edit11 = NamedEdit(QStringLiteral("Edit11"));
    Edit12 = NamedEdit(QStringLiteral("Edit12"));
    Edit10->setMaximumWidth(80);
    Edit11->setMaximumWidth(60);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The combo is editable, so any department text can be typed. An empty text means BitBtn7Click
    // adds no department filter.
    ComboBox1->setEditable(true);
    ComboBox1->setMaxVisibleItems(30);
    ComboBox1->setMinimumWidth(120);
    Edit13 = dateEdit(QStringLiteral("Edit13"), QStringLiteral("BitBtn12"));
    Edit14 = dateEdit(QStringLiteral("Edit14"), QStringLiteral("BitBtn13"));
    // After a date is chosen, the focus goes from the start date to the end date and then to the
    // department.
    Edit13->setNextFocus(Edit14);
    Edit14->setNextFocus(ComboBox1);
    QPushButton *find = CommandButton(QStringLiteral("BitBtn7"), QStringLiteral("查询"));
    QPushButton *exportQuery = CommandButton(QStringLiteral("BitBtn8"), QStringLiteral("导出Excel"));
    QPushButton *backQuery = CommandButton(QStringLiteral("BitBtn9"), QStringLiteral("返回"));
    QPushButton *removeQuery = CommandButton(QStringLiteral("BitBtn10"), QStringLiteral("删除"));
    QPushButton *edit = CommandButton(QStringLiteral("BitBtn15"), QStringLiteral("修改"));

    auto *conditionFields = new QGridLayout(conditions);
    conditionFields->addWidget(new QLabel(QStringLiteral("年份")), 0, 0);
    conditionFields->addWidget(Edit10, 0, 1);
    conditionFields->addWidget(new QLabel(QStringLiteral("月份")), 0, 2);
    conditionFields->addWidget(Edit11, 0, 3);
    conditionFields->addWidget(new QLabel(QStringLiteral("员工编号或姓名")), 0, 4);
    conditionFields->addWidget(Edit12, 0, 5);
    conditionFields->addWidget(new QLabel(QStringLiteral("所属部门")), 0, 6);
    conditionFields->addWidget(ComboBox1, 0, 7);
    conditionFields->addWidget(new QLabel(QStringLiteral("日期从")), 1, 0);
    conditionFields->addWidget(Edit13, 1, 1);
    conditionFields->addWidget(Edit13->button(), 1, 2);
    conditionFields->addWidget(new QLabel(QStringLiteral("到")), 1, 3);
    conditionFields->addWidget(Edit14, 1, 4);
    conditionFields->addWidget(Edit14->button(), 1, 5);
    conditionFields->setColumnStretch(8, 1);
    DBGrid2 = addGrid(QStringLiteral("DBGrid2"), dbhouse->qkq2, attendanceColumns());
    StatusBar2 =
        CountAndTotalBar(QStringLiteral("StatusBar2"), QStringLiteral("总记录数："), QStringLiteral("合计金额："));
    auto *queryTop = new QVBoxLayout;
    queryTop->addWidget(conditions);
    addListTab(QStringLiteral("TabSheet2"), QStringLiteral("考勤查询"), queryTop, nullptr,
               {find, edit, removeQuery, exportQuery, backQuery}, DBGrid2, StatusBar2);

    auto *layout = new QVBoxLayout(this);
    // pg1 holds both tabs added by addListTab; its index 1 is the query tab.
    layout->addWidget(pg1);
    finishGrids();
    // Tab goes number, name, year, month, days, matching the order of the entry grid.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);

    connectCommand(save, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(remove, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connectCommand(exportXls, &QPushButton::clicked, this, [this] { ExportGridToXlsAll(DBGrid1); });
    connectCommand(back, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(add, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connectCommand(pick, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connectCommand(import, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    // Every change of the days recomputes the bonus, so a bonus typed by hand is overwritten by
    // the next change of the days.
    connectCommand(Edit5, &QLineEdit::textChanged, this, [this] { Edit5Change(); });
    // Each time the query tab is entered, its year and month are reset to today and the name
    // filter is cleared, while the department and dates keep their values.
    connectCommand(pg1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            TabSheet2Show();
    });
    connectCommand(find, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connectCommand(exportQuery, &QPushButton::clicked, this, [this] { ExportGridToXlsAll(DBGrid2); });
    connectCommand(backQuery, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(removeQuery, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connectCommand(edit, &QPushButton::clicked, this, [this] { BitBtn15Click(); });
    // Clicking a row stores its iid in CurRecordId, which BitBtn15Click uses to find the row again
    // after an edit.
    connectCommand(DBGrid2, &ListGridView::clicked, this, [this] { DBGrid2CellClick(); });
}

void TFormygkqcx::FormShow()
{
    placeScreen();
    Edit3->setText(todayYear());
    Edit4->setText(todayMonth());
    for (QLineEdit *edit : {Edit1, Edit2, Edit5})
        edit->clear();
    // reopenEntryList reads the year and month just written, so the list opens on the current
    // month.
    reopenEntryList();
    // Departments come from ryk without duplicates, sorted by their pinyin.
    FillComboBox(ComboBox1, dbhouse->qcx, QStringLiteral("select distinct bmmc from ryk order by bmmc collate pinyin "),
                 QStringLiteral("bmmc"));
    // The combo text is emptied after filling, so the first query has no department filter.
    ComboBox1->setEditText(QString());
    const QString today = TextFormat::dateText(QDate::currentDate());
    for (DateEdit *date : {Edit6, Edit13, Edit14})
        date->setText(today);
    // The query tab's date buttons show until their edits first lose the focus.
    Edit13->button()->show();
    Edit14->button()->show();
}

bool TFormygkqcx::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a mapped edit only moves the focus and is consumed; every other event goes on to
    // PayScreen. For example, Enter in the month edit Edit4 moves to the employee number Edit1.
    if (event->type() == QEvent::KeyPress && m_enterMoves.contains(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_enterMoves.value(watched)->setFocus();
            return true;
        }
    }
    return PayScreen::eventFilter(watched, event);
}

// "保存": every typed value is converted before the duplicate check, so a bad one writes nothing.
void TFormygkqcx::BitBtn1Click()
{
    if (!RequiredFilled({{Edit3, QStringLiteral("年份不能为空！")},
                         {Edit4, QStringLiteral("月份不能为空！")},
                         {Edit1, QStringLiteral("员工编号不能为空！")},
                         {Edit2, QStringLiteral("员工姓名不能为空！")},
                         {Edit5, QStringLiteral("出勤天数为空！")},
                         {Edit6, QStringLiteral("日期不能为空！")}}))
        return;
    // An empty bonus is taken as 0 before it is converted.
    if (Edit7->text().isEmpty())
        Edit7->setText(QStringLiteral("0"));
    // typed holds the converted year, month, days, bonus and date, and both the duplicate check
    // and the insert use it.
    const AttendanceRecordFields typed = AttendanceRecordFields::read(Edit3, Edit4, Edit5, Edit7, Edit6);

    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    // One record per employee, year and month: any existing count stops the save with a message
    // and writes nothing.
    q->addSql(QStringLiteral("select count(*) as expr1001 from x_kqjlb where nf= :nf and yf= :yf and ygbh= :ygbh "));
    q->setParam(QStringLiteral("nf"), typed.nf);
    q->setParam(QStringLiteral("yf"), typed.yf);
    q->setParam(QStringLiteral("ygbh"), Edit1->text());
    q->open();
    const int existing = q->asInteger(QStringLiteral("expr1001"));
    q->close();
    if (existing != 0) {
        messages().showMessage(QStringLiteral("此员工在本年月记录已录入了！"));
        return;
    }

    // ycqts takes the full-attendance days from the rule as it stands at save time, not from an
    // edit.
    const AttendanceRule rule = AttendanceRule::read();
    Dataset *ins = dbhouse->qins;
    ins->close();
    ins->clearSql();
    ins->addSql(QStringLiteral("insert into x_kqjlb(ygbh,ygxm,nf,yf,kqts,ycqts,je,czy,bmmc,rq,bzsm)"));
    ins->addSql(QStringLiteral(" values(:ygbh,:ygxm,:nf,:yf,:kqts,:ycqts,:je,:czy,:bmmc,:rq,:bzsm)"));
    ins->setParam(QStringLiteral("ygbh"), Edit1->text());
    ins->setParam(QStringLiteral("ygxm"), Edit2->text());
    ins->setParam(QStringLiteral("nf"), typed.nf);
    ins->setParam(QStringLiteral("yf"), typed.yf);
    ins->setParam(QStringLiteral("kqts"), typed.kqts);
    ins->setParam(QStringLiteral("ycqts"), rule.qqts);
    ins->setParam(QStringLiteral("je"), typed.je);
    ins->setParam(QStringLiteral("czy"), dbhouse->CurrentUserCode);
    ins->setParam(QStringLiteral("bmmc"), TextFormat::nonNullText(Edit9->text()));
    ins->setParam(QStringLiteral("rq"), typed.rq);
    ins->setParam(QStringLiteral("bzsm"), TextFormat::nonNullText(Edit8->text()));
    ins->exec();
    // Empties the edits and reloads the list, which then shows the new record.
    BitBtn5Click();
}

// "删除"
void TFormygkqcx::BitBtn2Click()
{
    // The edits are reset only when the row was actually deleted.
    if (DeleteRowAfterAsking(dbhouse->qygkqcx, QStringLiteral("x_kqjlb"), QStringLiteral("您确定要删除此条记录吗？")))
        BitBtn5Click();
}

// "新增": empties the record's edits; year, month and date stay for the next record.
void TFormygkqcx::BitBtn5Click()
{
    // Edit9 is cleared as well, so a department from the last lookup does not carry over to the
    // next employee.
    for (QLineEdit *edit : {Edit1, Edit2, Edit5, Edit9, Edit8})
        edit->clear();
    Edit7->setText(QStringLiteral("0"));
    reopenEntryList();
}

void TFormygkqcx::reopenEntryList()
{
    // The list follows the entry tab's year and month edits, not the query tab's.
    const int nf = FieldYear(Edit3, QStringLiteral("年份"));
    const int yf = FieldMonth(Edit4, QStringLiteral("月份"));
    Dataset *list = dbhouse->qygkqcx;
    list->close();
    list->clearSql();
    list->addSql(QStringLiteral("select * from x_kqjlb where nf= :nf and yf= :yf "));
    list->setParam(QStringLiteral("nf"), nf);
    list->setParam(QStringLiteral("yf"), yf);
    list->open();
    StatusBar1->setPanelText(1, QString::number(list->recordCount()));
    Dataset *sum = dbhouse->qsum;
    sum->close();
    sum->clearSql();
    // The total uses the same year and month as the list, so count and total describe the same
    // rows.
    sum->addSql(QStringLiteral("select sum(je) as expr1001 from x_kqjlb where nf= :nf and yf= :yf "));
    sum->setParam(QStringLiteral("nf"), nf);
    sum->setParam(QStringLiteral("yf"), yf);
    sum->open();
    StatusBar1->setPanelText(3, TextFormat::numberText(sum->asFloat(QStringLiteral("expr1001"))));
    sum->close();
}

// "选择"
void TFormygkqcx::BitBtn6Click()
{
    // The focus moves on to the days only when the lookup copied an employee into the edits.
    if (PickAttendanceEmployee(this, Edit1->text(), Edit1, Edit2, Edit9) == PickResult::Copied)
        Edit5->setFocus();
}

// "导入考勤记录": the entry list is reloaded however the dialog ended.
void TFormygkqcx::BitBtn11Click()
{
    {
        // The inner scope destroys the dialog before the list is reloaded.
        TFormdrkq dialog(this);
        dialog.exec();
    }
    BitBtn5Click();
}

void TFormygkqcx::Edit5Change() { Edit7->setText(AttendanceBonusText(Edit5)); }

void TFormygkqcx::TabSheet2Show()
{
    Edit10->setText(todayYear());
    Edit11->setText(todayMonth());
    Edit12->clear();
}

// "查询": with a month, the name, department and date filters; without one, the whole year by name and department.
void TFormygkqcx::BitBtn7Click()
{
    if (Edit10->text().isEmpty()) {
        messages().showMessage(QStringLiteral("年份不能为空！"));
        return;
    }
    const int nf = FieldYear(Edit10, QStringLiteral("年份"));
    // Dates count only together with a month. Without a month they are not even converted, so a
    // bad date text does not stop a query for the whole year.
    const bool byMonth = !Edit11->text().isEmpty();
    const int yf = byMonth ? FieldMonth(Edit11, QStringLiteral("月份")) : 0;
    const QDateTime from =
        byMonth && !Edit13->text().isEmpty() ? FieldDate(Edit13, QStringLiteral("日期从")) : QDateTime();
    const QDateTime to = byMonth && !Edit14->text().isEmpty() ? FieldDate(Edit14, QStringLiteral("到")) : QDateTime();

    // The list and the sum share one where clause and the same filters, so the count and total in
    // StatusBar2 match the rows shown.
    const QString where = byMonth ? QStringLiteral(" where nf= :nf and yf= :yf ") : QStringLiteral(" where nf= :nf  ");
    m_query.start(QStringLiteral("select * from x_kqjlb") + where,
                  QStringLiteral("select sum(je) as expr1001 from x_kqjlb") + where);
    m_query.setParam(QStringLiteral("nf"), nf);
    if (byMonth)
        m_query.setParam(QStringLiteral("yf"), yf);
    if (!Edit12->text().isEmpty()) {
        // A prefix match on either column: the text 10 finds every number or name that starts with
        // 10.
        m_query.addFilter(QStringLiteral(" and (ygbh like :ygbh or ygxm like :ygxm )"), QStringLiteral("ygbh"),
                          Edit12->text() + QLatin1Char('%'));
        // addFilter sets one parameter, so the name's copy of the pattern is set separately.
        m_query.setParam(QStringLiteral("ygxm"), Edit12->text() + QLatin1Char('%'));
    }
    if (!ComboBox1->currentText().isEmpty())
        m_query.addFilter(QStringLiteral(" and  bmmc= :bmmc "), QStringLiteral("bmmc"), ComboBox1->currentText());
    if (from.isValid())
        m_query.addFilter(QStringLiteral(" and  rq>= :rq0 "), QStringLiteral("rq0"), from);
    if (to.isValid())
        m_query.addFilter(QStringLiteral(" and  rq<= :rq1 "), QStringLiteral("rq1"), to);
    m_query.endList(QStringLiteral(" order by ygbh "));
    m_query.open(StatusBar2);
}

// "删除" of the query tab: the query and the entry list both lose the record.
void TFormygkqcx::BitBtn10Click()
{
    if (!DeleteRowAfterAsking(dbhouse->qkq2, QStringLiteral("x_kqjlb"), QStringLiteral("您确定要删除此条记录吗？")))
        return;
    // Running the query again drops the deleted row from the query tab.
    BitBtn7Click();
    try {
        // qygkqcx is opened again with its current SQL, so the entry list keeps its year and
        // month.
        dbhouse->qygkqcx->close();
        dbhouse->qygkqcx->open();
    } catch (const AppError &) {
        // The entry list shows again at its next reload.
    }
}

// "修改"
void TFormygkqcx::BitBtn15Click()
{
    Dataset *list = dbhouse->qkq2;
    // With an empty result there is no record to edit.
    if (!list->hasRows())
        return;
    {
        // The inner scope destroys the dialog before the list is refreshed.
        TFormxgkq dialog(this);
        dialog.setRecord(list);
        dialog.exec();
    }
    // The count and the total follow the edit, as after a delete.
    m_query.refresh(StatusBar2);
    // The edited row is found again by CurRecordId, which the last row click set.
    list->locate(QStringLiteral("iid"), dbhouse->CurRecordId, {true, true});
}

void TFormygkqcx::DBGrid2CellClick()
{
    // An empty result leaves the previously stored id unchanged.
    if (!dbhouse->qkq2->hasRows())
        return;
    dbhouse->CurRecordId = dbhouse->qkq2->asInteger(QStringLiteral("iid"));
}
