/*
 * Builds a monthly pay screen over the table m_table. It has an entry tab, whose edits come
 * through setEntryEdits, and a query tab with year, month and number-or-name conditions. The entry
 * list m_entryList and the query list dbhouse->qxscx open through PayQuery, with the sum of zgzje
 * shown in sb1 or sb2. A click on either grid loads its row into the entry edits and stores its
 * iid in dbhouse->CurRecordId, which saveEntry uses to select the updated row again. setEntryEdits
 * must run before payFields, saveEntry or any click, since they all read m_amounts and the entry
 * edits.
 */
#include "monthpayscreen.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/messageservice.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "pay/payemployeelookup.h"
#include "pay/payfieldvalues.h"
#include "pay/payquery.h"

MonthPayScreen::MonthPayScreen(const QString &name, const QString &caption, const QString &table, Dataset *entryList,
                               QWidget *parent)
    : PayScreen(name, caption, {entryList, dbhouse->qxscx}, parent), m_table(table), m_entryList(entryList)
{
    Edit17 = NamedEdit(QStringLiteral("Edit17"));
    Edit18 = NamedEdit(QStringLiteral("Edit18"));
    Edit19 = NamedEdit(QStringLiteral("Edit19"));
}

void MonthPayScreen::setEntryEdits(const PayEdit &year, const PayEdit &month, const PayEdit &date, QLineEdit *number,
                                   QLineEdit *name, const QList<PayEdit> &amounts, QPushButton *newButton)
{
    m_year = year;
    m_month = month;
    m_date = date;
    m_number = number;
    m_name = name;
    m_amounts = amounts;
    m_new = newButton;
}

QList<FieldDef> MonthPayScreen::payFields() const
{
    // The list is iid, year, month, number and name, then one Float per amount in m_amounts order,
    // then drq.
    QList<FieldDef> fields{
        {QStringLiteral("iid"), FieldType::AutoInc, 0, {}, false, true},
        {QStringLiteral("nf"), FieldType::SmallInt},
        {QStringLiteral("yf"), FieldType::SmallInt},
        {QStringLiteral("ygbh"), FieldType::Text, 50},
        {QStringLiteral("ygxm"), FieldType::Text, 50},
    };
    for (const PayEdit &amount : m_amounts)
        fields << FieldDef{amount.column, FieldType::Float};
    fields << FieldDef{QStringLiteral("drq"), FieldType::DateTime};
    return fields;
}

void MonthPayScreen::layOutTabs(QWidget *entryGroup, QLabel *hint, const QList<QPushButton *> &entryButtons,
                                const QList<GridColumn> &columns, const QString &countCaption)
{
    auto *entryTop = new QVBoxLayout;
    entryTop->addWidget(entryGroup);
    // The entry bar's count caption is the caller's; its total caption is fixed.
    sb1 = CountAndTotalBar(QStringLiteral("sb1"), countCaption, QStringLiteral("总金额："));
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"), m_entryList, columns);
    addListTab(QStringLiteral("TabSheet1"), QStringLiteral("工资录入"), entryTop, hint, entryButtons, DBGrid1, sb1);

    auto *conditions = new QGroupBox(QStringLiteral("查询条件"));
    auto *conditionsLayout = new QHBoxLayout(conditions);
    conditionsLayout->addWidget(new QLabel(QStringLiteral("工资年份")));
    conditionsLayout->addWidget(Edit17);
    conditionsLayout->addWidget(new QLabel(QStringLiteral("工资月份")));
    conditionsLayout->addWidget(Edit18);
    conditionsLayout->addWidget(new QLabel(QStringLiteral("员工编号或姓名")));
    conditionsLayout->addWidget(Edit19);
    conditionsLayout->addStretch();
    auto *queryTop = new QVBoxLayout;
    queryTop->addWidget(conditions);
    QPushButton *BitBtn9 = CommandButton(QStringLiteral("BitBtn9"), QStringLiteral("查询"));
    QPushButton *BitBtn10 = CommandButton(QStringLiteral("BitBtn10"), QStringLiteral("导出Excel"));
    QPushButton *BitBtn12 = CommandButton(QStringLiteral("BitBtn12"), QStringLiteral("删除"));
    QPushButton *BitBtn11 = CommandButton(QStringLiteral("BitBtn11"), QStringLiteral("返回"));

    // The query grid: the entry grid's columns with the total moved right after the name.
    QList<GridColumn> queryColumns = columns;
    // Example: columns ygbh, ygxm, jbgz, zgzje give total 3 and name 1, so zgzje moves to index 2.
    // No move happens when ygxm is missing or zgzje already comes before it.
    int total = -1, name = -1;
    for (int c = 0; c < queryColumns.size(); ++c) {
        if (queryColumns[c].field == QStringLiteral("zgzje"))
            total = c;
        else if (queryColumns[c].field == QStringLiteral("ygxm"))
            name = c;
    }
    if (total > name && name >= 0)
        queryColumns.move(total, name + 1);
    DBGrid2 = addGrid(QStringLiteral("DBGrid2"), dbhouse->qxscx, queryColumns);
    sb2 = CountAndTotalBar(QStringLiteral("sb2"), QStringLiteral("总记录数："), QStringLiteral("总金额："));
    addListTab(QStringLiteral("TabSheet2"), QStringLiteral("工资查询"), queryTop, nullptr,
               {BitBtn9, BitBtn10, BitBtn12, BitBtn11}, DBGrid2, sb2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pg1);

    // Leaving for the query tab fills its year and month with today's values.
    connectCommand(pg1, &QTabWidget::currentChanged, this, [this](int index) { pg1Change(index); });
    connectCommand(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connectCommand(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connectCommand(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connectCommand(BitBtn11, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    // Both grids share one click handler, each passing its own dataset, so either grid's row fills
    // the entry edits.
    connectCommand(DBGrid1, &ListGridView::clicked, this,
                   [this](const QModelIndex &index) { DBGrid1CellClick(m_entryList, index); });
    connectCommand(DBGrid2, &ListGridView::clicked, this,
                   [this](const QModelIndex &index) { DBGrid1CellClick(dbhouse->qxscx, index); });
}

QGroupBox *MonthPayScreen::EntryGroup(const QString &title,
                                      const QList<QList<std::pair<const char *, QWidget *>>> &rows)
{
    auto *group = new QGroupBox(title);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *lines = new QGridLayout(group);
    for (int r = 0; r < rows.size(); ++r) {
        int column = 0;
        // Each caption takes a column of its own. Example: a row with ("年份", year edit) and
        // (nullptr, button) puts the label in column 0, the edit in column 1 and the button in
        // column 2.
        for (const auto &[caption, widget] : rows[r]) {
            if (caption)
                lines->addWidget(new QLabel(QString::fromUtf8(caption)), r, column++);
            lines->addWidget(widget, r, column++);
        }
    }
    return group;
}

void MonthPayScreen::showToday()
{
    // placeScreen runs before today's values are filled in.
    placeScreen();
    const QDate today = QDate::currentDate();
    m_year.edit->setText(today.toString(QStringLiteral("yyyy")));
    // "MM" gives a two-digit month such as "03".
    m_month.edit->setText(today.toString(QStringLiteral("MM")));
    m_date.edit->setText(TextFormat::dateText(today));
}

MonthPayScreen::Month MonthPayScreen::entryMonth() const
{
    // Either conversion throws on bad text, so callers read the month before doing anything else.
    return {FieldYear(m_year.edit, m_year.caption), FieldMonth(m_month.edit, m_month.caption)};
}

void MonthPayScreen::openMonth(Dataset *list, const Month &month)
{
    // Passes the list, the sum dataset, the alias of the sum column and the field definitions; the
    // same setup serves both lists.
    PayQuery query(list, dbhouse->qsum, QStringLiteral("expr1001"), payFields());
    query.start(QStringLiteral("select * from %1 where nf= :nf and yf= :yf ").arg(m_table),
                QStringLiteral("select sum(zgzje) as expr1001  from %1 where nf= :nf and yf= :yf   ").arg(m_table));
    query.setParam(QStringLiteral("nf"), month.nf);
    query.setParam(QStringLiteral("yf"), month.yf);
    query.endList(QStringLiteral("order by iid "));
    // The entry list reports to sb1, and any other list to sb2.
    query.open(list == m_entryList ? sb1 : sb2);
}

void MonthPayScreen::loadEntryList(int nf, int yf) { openMonth(m_entryList, {nf, yf}); }

PickResult MonthPayScreen::lookUpEmployee(QWidget *focusAfter)
{
    PickOptions options;
    options.noRowMessage = QStringLiteral("没有找到员工信息！");
    options.noRowStyle = PickOptions::NoRowStyle::Plain;
    // When no employee matches, focus returns to the number edit.
    options.noRowFocus = m_number;
    return PickPayEmployee(
        this,
        QStringLiteral("select * from ryk  where ygbh like :ygbh or ygxm like :ygxm or pyzjh like :pyzjh  order by "
                       "bmmc collate pinyin  "),
        m_number->text() + QLatin1Char('%'),
        [this, focusAfter] {
            m_number->setText(dbhouse->qdcry->asString(QStringLiteral("ygbh")));
            m_name->setText(dbhouse->qdcry->asString(QStringLiteral("ygxm")));
            // Focus moves only after both edits are filled.
            focusAfter->setFocus();
        },
        options);
}

// Every typed value is converted before the first statement, so that bad text writes nothing.
void MonthPayScreen::saveEntry()
{
    const Month month = entryMonth();
    const QDateTime drq = FieldDate(m_date.edit, m_date.caption);
    QList<double> amounts;
    for (const PayEdit &amount : m_amounts)
        amounts << FieldNumber(amount.edit, amount.caption);
    // Taken after all conversions, so a conversion failure returns before any query.
    const QString ygbh = TextFormat::nonNullText(m_number->text());

    Dataset *qcx = dbhouse->qcx;
    qcx->close();
    qcx->clearSql();
    // Counts the rows for this month and employee, and any count other than 0 chooses the update
    // path.
    qcx->addSql(
        QStringLiteral("select count(*) as expr1001 from %1 where nf= :nf and yf= :yf and ygbh= :ygbh ").arg(m_table));
    qcx->setParam(QStringLiteral("nf"), month.nf);
    qcx->setParam(QStringLiteral("yf"), month.yf);
    qcx->setParam(QStringLiteral("ygbh"), ygbh);
    qcx->open();
    const bool exists = qcx->asInteger(QStringLiteral("expr1001")) != 0;
    qcx->close();

    QStringList columns;
    for (const PayEdit &amount : m_amounts)
        columns << amount.column;
    Dataset *qin = dbhouse->qin;
    qin->close();
    qin->clearSql();
    if (exists) {
        // Every row of the employee's month is overwritten, the name included.
        QStringList sets{QStringLiteral("ygxm= :ygxm")};
        for (const QString &column : std::as_const(columns))
            sets << QStringLiteral("%1= :%1").arg(column);
        // Example: columns jbgz and jj give "update T set ygxm= :ygxm,jbgz= :jbgz,jj= :jj ,drq=
        // :drq where ...". Each column name doubles as its parameter name.
        qin->addSql(QStringLiteral("update %1 set %2").arg(m_table, sets.join(QLatin1Char(','))));
        qin->addSql(QStringLiteral(" ,drq= :drq where nf= :nf and yf= :yf and ygbh= :ygbh "));
    } else {
        // Example: columns jbgz and jj give "insert into T(nf,yf,ygbh,ygxm,jbgz,jj,drq )" and "
        // values(:nf,:yf,:ygbh,:ygxm,:jbgz,:jj,:drq )".
        qin->addSql(QStringLiteral("insert into %1(nf,yf,ygbh,ygxm,%2,drq )").arg(m_table, columns.join(',')));
        qin->addSql(QStringLiteral(" values(:nf,:yf,:ygbh,:ygxm,:%1,:drq )").arg(columns.join(QStringLiteral(",:"))));
    }
    qin->setParam(QStringLiteral("nf"), month.nf);
    qin->setParam(QStringLiteral("yf"), month.yf);
    qin->setParam(QStringLiteral("ygbh"), ygbh);
    qin->setParam(QStringLiteral("ygxm"), TextFormat::nonNullText(m_name->text()));
    // amounts and columns were both built from m_amounts in the same order, so index i pairs a
    // value with its column.
    for (int i = 0; i < columns.size(); ++i)
        qin->setParam(columns[i], amounts[i]);
    qin->setParam(QStringLiteral("drq"), drq);
    qin->exec();

    loadEntryList(month.nf, month.yf);
    if (exists)
        m_entryList->locate(QStringLiteral("iid"), dbhouse->CurRecordId, {true, true});
    // Runs the new-record button's handler, as if the clerk clicked it.
    m_new->click();
}

// A click loads the clicked row of either grid into the edits as it is stored: the pay is not recomputed
// while the row loads, so the computed amounts show their stored values too.
void MonthPayScreen::DBGrid1CellClick(Dataset *list, const QModelIndex &index)
{
    if (!list->hasRows())
        return;
    // An invalid index keeps the current row.
    if (index.isValid() && index.row() != list->currentRow())
        list->moveTo(index.row());
    QList<std::pair<QLineEdit *, QString>> loads = {
        {m_year.edit, QStringLiteral("nf")}, {m_month.edit, QStringLiteral("yf")}, {m_date.edit, QStringLiteral("drq")},
        {m_number, QStringLiteral("ygbh")},  {m_name, QStringLiteral("ygxm")},
    };
    for (const PayEdit &amount : std::as_const(m_amounts))
        loads.append({amount.edit, amount.column});
    for (const auto &[edit, column] : loads) {
        // The blocker lives for one pass of the loop, so each edit is quiet only while its own
        // text is set.
        const QSignalBlocker quiet(edit);
        edit->setText(list->asString(column));
    }
    // This is the iid that saveEntry later locates after an update.
    dbhouse->CurRecordId = list->asInteger(QStringLiteral("iid"));
}

bool MonthPayScreen::deleteAfterAsking(Dataset *list)
{
    return DeleteRowAfterAsking(list, m_table, QStringLiteral("您确定要删除此条记录吗？"));
}

void MonthPayScreen::deleteEntryRow()
{
    if (!m_entryList->hasRows())
        return;
    // The month is converted before the question, so bad year or month text throws before anything
    // is deleted.
    const Month month = entryMonth();
    if (deleteAfterAsking(m_entryList))
        loadEntryList(month.nf, month.yf);
}

void MonthPayScreen::refreshAfterAsking()
{
    // The question shows the raw texts; they are converted only after the clerk agrees.
    if (!messages().ask(
            QStringLiteral("您确定要刷新年份为:%1月份为:%2工资吗").arg(m_year.edit->text(), m_month.edit->text()),
            QStringLiteral("询问")))
        return;
    const Month month = entryMonth();
    loadEntryList(month.nf, month.yf);
}

void MonthPayScreen::exportEntry()
{
    if (m_entryList->hasRows())
        ExportGridToXlsAll(DBGrid1);
}

void MonthPayScreen::pg1Change(int index)
{
    // Index 1 is the query tab, the second one added.
    if (index != 1)
        return;
    const QDate today = QDate::currentDate();
    Edit17->setText(today.toString(QStringLiteral("yyyy")));
    Edit18->setText(today.toString(QStringLiteral("MM")));
    Edit19->clear();
}

void MonthPayScreen::BitBtn9Click()
{
    const bool byYear = !Edit17->text().isEmpty();
    const bool byMonth = !Edit18->text().isEmpty();
    // Empty year or month text means no filter; text that is there must convert or throw.
    const int nf = byYear ? FieldYear(Edit17, QStringLiteral("工资年份")) : 0;
    const int yf = byMonth ? FieldMonth(Edit18, QStringLiteral("工资月份")) : 0;
    // Example: "zh" gives "zh%" for both the number and the name. An empty edit gives "%", which
    // matches every row.
    const QString pattern = Edit19->text() + QLatin1Char('%');

    PayQuery query(dbhouse->qxscx, dbhouse->qsum, QStringLiteral("expr1001"), payFields());
    query.start(QStringLiteral("select * from %1 where (ygbh like :ygbh or ygxm like :ygxm) ").arg(m_table),
                QStringLiteral("select sum(zgzje) as expr1001 from %1 where (ygbh like :ygbh or ygxm like :ygxm) ")
                    .arg(m_table));
    query.setParam(QStringLiteral("ygbh"), pattern);
    query.setParam(QStringLiteral("ygxm"), pattern);
    // Each filter adds its condition text and binds its parameter only when that condition is
    // used.
    if (byYear)
        query.addFilter(QStringLiteral(" and nf= :nf "), QStringLiteral("nf"), nf);
    if (byMonth)
        query.addFilter(QStringLiteral(" and yf= :yf "), QStringLiteral("yf"), yf);
    query.endList(QStringLiteral(" order by iid "));
    query.open(sb2);
}

void MonthPayScreen::BitBtn10Click()
{
    if (dbhouse->qxscx->hasRows())
        ExportGridToXlsAll(DBGrid2);
}

// After a delete the query list shows the entry tab's month, not the last query.
void MonthPayScreen::BitBtn12Click()
{
    Dataset *list = dbhouse->qxscx;
    if (!list->hasRows())
        return;
    // Read before the question, so a bad entry-tab month throws before anything is deleted.
    const Month month = entryMonth();
    if (!deleteAfterAsking(list))
        return;
    // Both lists are reopened on the entry month, so the query list shows that month as well.
    openMonth(list, month);
    loadEntryList(month.nf, month.yf);
}
