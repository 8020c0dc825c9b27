/*
 * Queries the piece-wage records in jjgzbak and sums quantity and amount per employee, model and
 * process, either for one year and month or over a range of fill dates, with a per-day breakdown
 * of the month as a third view. Each mode owns a dataset and a grid: qmthzcx with DBGrid1 for the
 * month, qmthzcx2 with DBGrid2 for the range, and qmthzcx3 with DBGrid3 for the daily list. Each
 * query rebuilds its statement clause by clause, and a filter whose edit is empty adds neither
 * clause nor parameter. m_queriedPeriod keeps the period of the last query for the printed check
 * table. Switching modes clears it and closes the dataset of the mode being left.
 */
#include "tformmthzcx.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "basicdata/departmentlist.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/messageservice.h"
#include "core/pick/recordlookups.h"
#include "core/text/textformat.h"
#include "core/widgets/busynotice.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/wheeltogridfilter.h"
#include "pieceentry/wagechecklayouts.h"

namespace {

// Shown by a BusyNotice for as long as each query's open() runs.
const QString Querying = QStringLiteral("正在查询，请稍候……");

// The leading 序号 column of every grid; it is bound to no field and is 40 pixels wide.
GridColumn recordNumber() { return {QString(), QStringLiteral("序号"), true, true, false, {}, 40}; }

// Narrow columns, so that all of them fit the dialog.
GridColumn column(const char *field, const char *title, int width)
{
    // The field names are ASCII, but the titles are Chinese literals, so they are read as UTF-8.
    return {QString::fromLatin1(field), QString::fromUtf8(title), true, false, false, {}, width};
}

} // namespace

TFormmthzcx::TFormmthzcx(QWidget *owner) : FormShownOnce<QDialog>(owner)
{
    setObjectName(QStringLiteral("Formmthzcx"));
    setWindowTitle(QStringLiteral("汇总明细"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *conditions = new QGroupBox(QStringLiteral("查询条件"), this);
    conditions->setObjectName(QStringLiteral("GroupBox1"));
    SpinEdit1 = new QSpinBox(conditions);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // Years outside 1995 to 2050 cannot be entered, and FormShow's current year is clamped into
    // this range by the spin box.
    SpinEdit1->setRange(1995, 2050);
    SpinEdit2 = new QSpinBox(conditions);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(1, 12);
    Edit1 = NamedEdit(QStringLiteral("Edit1"), conditions);
    ComboBox1 = new QComboBox(conditions);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    Edit2 = new ButtonEdit(conditions);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit2->setButtonAlwaysShown(true);
    Edit3 = NamedEdit(QStringLiteral("Edit3"), conditions);
    RadioButton1 = new QRadioButton(QStringLiteral("按年月查询"), conditions);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("按日期段查询"), conditions);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setChecked(true);
    Edit4 = new DateEdit(conditions);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->button()->setObjectName(QStringLiteral("BitBtn2"));
    Edit5 = new DateEdit(conditions);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->button()->setObjectName(QStringLiteral("BitBtn3"));
    // Leaving the start date moves the focus straight to the end date.
    Edit4->setNextFocus(Edit5);
    m_fromLabel = new QLabel(QStringLiteral("填单日期从"), conditions);
    m_toLabel = new QLabel(QStringLiteral("到"), conditions);

    // Row 3 holds the date-range controls, which only the range mode shows.
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("年份")), 0, 0);
    fields->addWidget(SpinEdit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("月份")), 0, 2);
    fields->addWidget(SpinEdit2, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("员工姓名")), 0, 4);
    fields->addWidget(Edit1, 0, 5);
    fields->addWidget(new QLabel(QStringLiteral("所属部门")), 1, 0);
    fields->addWidget(ComboBox1, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("款式")), 1, 2);
    fields->addWidget(Edit2->withButton(nullptr, 2), 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("单号/订单号")), 1, 4);
    fields->addWidget(Edit3, 1, 5);
    fields->addWidget(RadioButton1, 2, 0, 1, 2, Qt::AlignLeft);
    fields->addWidget(RadioButton2, 2, 2, 1, 2, Qt::AlignLeft);
    fields->addWidget(m_fromLabel, 3, 0);
    fields->addWidget(Edit4->withButton(nullptr, 2), 3, 1);
    fields->addWidget(m_toLabel, 3, 2);
    fields->addWidget(Edit5->withButton(nullptr, 2), 3, 3);

    auto *query = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("查询"));
    auto *exportXls = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("导出Excel"));
    auto *back = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("返回"));
    auto *print = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("打印工资核对表"));
    m_dailyButton = CommandButton(QStringLiteral("spSkinButton5"), QStringLiteral("员工每天工资明细表"));
    m_dailyExportButton = CommandButton(QStringLiteral("spSkinButton6"), QStringLiteral("导出每天工资明细"));
    auto *hint = new QLabel(QStringLiteral("提示:先点查询按钮再点打印工资核对表！"), conditions);
    hint->setObjectName(QStringLiteral("Label1"));
    hint->setStyleSheet(QStringLiteral("color: red"));
    auto *buttons = new QGridLayout;
    buttons->addWidget(query, 0, 0);
    buttons->addWidget(exportXls, 0, 1);
    buttons->addWidget(back, 0, 2);
    buttons->addWidget(print, 1, 0);
    buttons->addWidget(m_dailyButton, 1, 1);
    buttons->addWidget(m_dailyExportButton, 1, 2);
    buttons->addWidget(hint, 2, 0, 1, 3);

    // The controls one mode hides keep their room, so that switching modes moves no button under the mouse.
    KeepRoomWhenHidden({m_fromLabel, m_toLabel, Edit4, Edit5, m_dailyButton, m_dailyExportButton});

    // The condition fields take the spare width; the button block keeps its own size.
    auto *conditionsLayout = new QHBoxLayout(conditions);
    conditionsLayout->addLayout(fields, 1);
    conditionsLayout->addLayout(buttons);

    // Shared by all three grids. expr1007 and expr1008 are the aliases that every query here gives
    // to sum(sl) and to the summed row amount.
    const GridColumn price = column("gxdj", "工序单价", 80);
    const QList<GridColumn> sums = {column("expr1007", "数量", 70), column("expr1008", "金额", 80)};
    DBGrid1 = new ListGridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The month grid keeps 年份 and 月份, since its rows are grouped by nf and yf.
    DBGrid1->setDataset(dbhouse->qmthzcx,
                        QList<GridColumn>{recordNumber(), column("nf", "年份", 48), column("yf", "月份", 40),
                                          column("ygbh", "员工编号", 70), column("ygxm", "员工姓名", 70),
                                          column("bmmc", "部门名称", 80), column("hh", "货号/款式", 90),
                                          column("gxmc", "工序名称", 100), column("dw", "单位", 40), price} +
                            sums);
    DBGrid2 = new ListGridView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // The range grid has no year or month columns, because its grouping leaves nf and yf out and
    // one row can span several months.
    DBGrid2->setDataset(dbhouse->qmthzcx2,
                        QList<GridColumn>{recordNumber(), column("ygbh", "员工编号", 70),
                                          column("ygxm", "员工姓名", 70), column("bmmc", "部门名称", 80),
                                          column("hh", "货号/款式", 90), column("gxmc", "工序名称", 100),
                                          column("dw", "单位", 40), price} +
                            sums);
    DBGrid3 = new ListGridView(this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    // The daily grid adds 日期, since its rows are grouped by rq as well.
    DBGrid3->setDataset(dbhouse->qmthzcx3,
                        QList<GridColumn>{recordNumber(), column("yf", "月份", 40), column("rq", "日期", 86),
                                          column("ygbh", "员工编号", 70), column("ygxm", "员工姓名", 70),
                                          column("bmmc", "部门名称", 80), column("hh", "货号", 90),
                                          column("gxmc", "工序名称", 100), column("dw", "单位", 40), price} +
                            sums);
    new WheelToGridFilter(this, {DBGrid1, DBGrid2, DBGrid3});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(conditions);
    // All three grids stretch equally; showGrid keeps only one of them visible at a time.
    for (ListGridView *grid : {DBGrid1, DBGrid2, DBGrid3})
        layout->addWidget(grid, 1);
    resize(980, 620);

    auto *modes = new QButtonGroup(this);
    modes->addButton(RadioButton1);
    modes->addButton(RadioButton2);
    // toggled fires on the button turning off as well as on the one turning on, so each switch
    // runs only the handler of the newly checked mode.
    connectCommand(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connectCommand(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connectCommand(query, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(exportXls, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    // 返回 closes the dialog with result 0.
    connectCommand(back, &QPushButton::clicked, this, [this] { done(0); });
    connectCommand(print, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(m_dailyButton, &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    connectCommand(m_dailyExportButton, &QPushButton::clicked, this, [this] { spSkinButton6Click(); });
    connectCommand(Edit2->button(), &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    // RadioButton1 was checked before its toggled signal was connected, so the month-mode setup is
    // run here directly.
    RadioButton1Click();
}

// Only the month dataset is closed here; qmthzcx2 and qmthzcx3 are left as they are.
TFormmthzcx::~TFormmthzcx() { dbhouse->qmthzcx->close(); }

void TFormmthzcx::FormShow()
{
    // Defaults: the current year and month, and a range from 30 days before today up to today.
    const QDate today = QDate::currentDate();
    SpinEdit1->setValue(today.year());
    SpinEdit2->setValue(today.month());
    FillDepartmentList(ComboBox1);
    Edit4->setText(TextFormat::dateText(today.addDays(-30)));
    Edit5->setText(TextFormat::dateText(today));
}

void TFormmthzcx::showGrid(ListGridView *grid)
{
    // Hides every grid except the one passed in; the daily export checks this visibility.
    for (ListGridView *each : {DBGrid1, DBGrid2, DBGrid3})
        each->setVisible(each == grid);
}

QString TFormmthzcx::periodText() const
{
    // Month mode gives the year and month joined with 年 and 月; range mode gives the two edit texts
    // as typed.
    if (RadioButton1->isChecked())
        return QStringLiteral("%1年%2月").arg(SpinEdit1->value()).arg(SpinEdit2->value());
    return QStringLiteral("日期从：%1 到: %2").arg(Edit4->text(), Edit5->text());
}

void TFormmthzcx::RadioButton1Click()
{
    // With no query yet in this mode, printing falls back to the edits. The range dataset is
    // closed so that its rows are not left behind the hidden grid.
    m_queriedPeriod.clear();
    dbhouse->qmthzcx2->close();
    for (QWidget *w : {static_cast<QWidget *>(m_fromLabel), static_cast<QWidget *>(m_toLabel),
                       static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit5)})
        w->hide();
    showGrid(DBGrid1);
    m_dailyButton->show();
    m_dailyExportButton->show();
}

void TFormmthzcx::RadioButton2Click()
{
    // Same as in month mode, but it closes the month dataset instead.
    m_queriedPeriod.clear();
    dbhouse->qmthzcx->close();
    for (QWidget *w : {static_cast<QWidget *>(m_fromLabel), static_cast<QWidget *>(m_toLabel),
                       static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit5)})
        w->show();
    showGrid(DBGrid2);
    m_dailyButton->hide();
    m_dailyExportButton->hide();
}

void TFormmthzcx::addFilter(Dataset *q, const QString &clause, const QString &param, const QString &value)
{
    // Skips an empty value, so both the clause and its parameter are left out. Each clause must
    // begin with "and", since it follows a where condition already given.
    if (value.isEmpty())
        return;
    q->addSql(clause);
    q->setParam(param, value);
}

// "查询". The dates of a range are read before the statement is given, so a bad date opens nothing.
void TFormmthzcx::spSkinButton1Click()
{
    const QString name = Edit1->text();
    // Month mode. Year and month are always filtered; name, department, model and order are added
    // only when filled in.
    if (RadioButton1->isChecked()) {
        showGrid(DBGrid1);
        Dataset *q = dbhouse->qmthzcx;
        q->close();
        q->clearSql();
        // Tdbhouse::RowAmountSql supplies the per-row amount expression that expr1008 sums.
        q->addSql(QStringLiteral("select nf,yf,ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj,sum(sl) as expr1007,sum(%1) as "
                                 "expr1008 from jjgzbak where nf= :nf and yf= :yf ")
                      .arg(Tdbhouse::RowAmountSql()));
        q->setParam(QStringLiteral("nf"), SpinEdit1->value());
        q->setParam(QStringLiteral("yf"), SpinEdit2->value());
        // The name matches from its start. An empty name stays empty here, so addFilter drops the
        // clause.
        addFilter(q, QStringLiteral("and ygxm like :ygxm  "), QStringLiteral("ygxm"),
                  name.isEmpty() ? QString() : name + QStringLiteral("%"));
        // The department must match the combo's text exactly; an empty text adds no filter.
        addFilter(q, QStringLiteral(" and bmmc= :bmmc "), QStringLiteral("bmmc"), ComboBox1->currentText());
        addFilter(q, QStringLiteral(" and hh= :hh "), QStringLiteral("hh"), Edit2->text());
        addFilter(q, QStringLiteral(" and djh= :djh "), QStringLiteral("djh"), Edit3->text());
        q->addSql(QStringLiteral(" group by nf,yf,ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj order by ygbh"));
        // The notice lives until the method returns, so it covers open().
        const BusyNotice busy(this, Querying);
        q->open();
        // Recorded only after the dataset has opened, so the print uses the period these figures
        // were queried for.
        m_queriedPeriod = periodText();
        return;
    }

    const QDateTime rq0 = TextFormat::parseDateTime(Edit4->text());
    const QDateTime rq1 = TextFormat::parseDateTime(Edit5->text());
    showGrid(DBGrid2);
    Dataset *q = dbhouse->qmthzcx2;
    q->close();
    q->clearSql();
    // The select ends in "where " with no condition, so each branch below must give the first
    // condition without a leading "and".
    const QString select =
        QStringLiteral(
            "select ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj,sum(sl) as expr1007,sum(%1) as expr1008 from jjgzbak where ")
            .arg(Tdbhouse::RowAmountSql());
    // With a name, the model is an exact filter and is skipped when empty.
    if (!name.isEmpty()) {
        q->addSql(select + QStringLiteral(" ygxm like :ygxm  "));
        q->setParam(QStringLiteral("ygxm"), name + QStringLiteral("%"));
        addFilter(q, QStringLiteral(" and hh= :hh "), QStringLiteral("hh"), Edit2->text());
    } else if (Edit2->text().isEmpty()) {
        // Without a name an empty model takes every row that has one; a pattern of "%" would cost a year a
        // comparison per record.
        q->addSql(select + QStringLiteral("hh is not null "));
    } else {
        // Without a name the model matches from its start.
        q->addSql(select + QStringLiteral("hh like :hh "));
        q->setParam(QStringLiteral("hh"), Edit2->text() + QStringLiteral("%"));
    }
    addFilter(q, QStringLiteral(" and bmmc= :bmmc "), QStringLiteral("bmmc"), ComboBox1->currentText());
    // Both bounds are inclusive on rq: rows dated rq0 or rq1 are counted.
    q->addSql(QStringLiteral(" and rq>= :rq0 "));
    q->setParam(QStringLiteral("rq0"), rq0);
    q->addSql(QStringLiteral(" and rq<= :rq1 "));
    q->setParam(QStringLiteral("rq1"), rq1);
    addFilter(q, QStringLiteral(" and djh= :djh "), QStringLiteral("djh"), Edit3->text());
    // Ordered as grouped, so that the sort of the grouping serves the order too.
    q->addSql(QStringLiteral(" group by ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj order by ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj"));
    const BusyNotice busy(this, Querying);
    q->open();
    m_queriedPeriod = periodText();
}

void TFormmthzcx::spSkinButton2Click()
{
    if (RadioButton1->isChecked()) {
        // Exports only when the current mode's dataset has rows; otherwise the click does nothing.
        if (dbhouse->qmthzcx->hasRows())
            ExportGridToXls(DBGrid1);
    } else if (dbhouse->qmthzcx2->hasRows()) {
        ExportGridToXls(DBGrid2);
    }
}

// The period printed is the one the figures were queried for; before any query, the one the edits show.
void TFormmthzcx::spSkinButton4Click()
{
    const QString period = m_queriedPeriod.isEmpty() ? periodText() : m_queriedPeriod;
    // The layout follows the mode that is checked now, which may differ from the mode of the last
    // query if it was switched since.
    PreviewWageCheckLayout(RadioButton1->isChecked() ? WageCheckLayout::ByMonth : WageCheckLayout::ByDateRange, period,
                           this);
}

void TFormmthzcx::spSkinButton5Click()
{
    showGrid(DBGrid3);
    // Daily list for the month: the same filters as month mode, with rq added to the grouping and
    // order.
    Dataset *q = dbhouse->qmthzcx3;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select nf,yf,rq,ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj,sum(sl) as expr1007,sum(%1) as "
                             "expr1008 from jjgzbak where nf= :nf and yf= :yf and ygxm like :ygxm  ")
                  .arg(Tdbhouse::RowAmountSql()));
    q->setParam(QStringLiteral("nf"), SpinEdit1->value());
    q->setParam(QStringLiteral("yf"), SpinEdit2->value());
    // Unlike month mode, the name filter is always present. An empty name gives the pattern "%",
    // which matches every row whose name is not null.
    q->setParam(QStringLiteral("ygxm"), Edit1->text() + QStringLiteral("%"));
    addFilter(q, QStringLiteral(" and bmmc= :bmmc "), QStringLiteral("bmmc"), ComboBox1->currentText());
    addFilter(q, QStringLiteral(" and hh= :hh "), QStringLiteral("hh"), Edit2->text());
    addFilter(q, QStringLiteral(" and djh= :djh "), QStringLiteral("djh"), Edit3->text());
    q->addSql(QStringLiteral(" group by nf,yf,rq,ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj order by ygbh,rq"));
    {
        const BusyNotice busy(this, Querying);
        q->open();
    }
    // With no rows, DBGrid3 stays visible but empty and no preview opens.
    if (q->isEmpty()) {
        messages().showMessage(QStringLiteral("没有查询到您需要的记录！"));
        return;
    }
    // The daily layout gets no period text, unlike the check table.
    PreviewWageCheckLayout(WageCheckLayout::Daily, QString(), this);
}

void TFormmthzcx::spSkinButton6Click()
{
    // Exports only while DBGrid3 is the grid shown: after a daily query and before any mode switch
    // or other query hides it again.
    if (!DBGrid3->isHidden() && dbhouse->qmthzcx3->hasRows())
        ExportGridToXls(DBGrid3);
}

void TFormmthzcx::BitBtn1Click()
{
    // The model picked from x_hhb, sorted by pinyin, goes into Edit2 and then filters the queries
    // by hh.
    PickModelName(this, QStringLiteral("select * from x_hhb  order by hh collate pinyin  "), std::nullopt, Edit2);
}
