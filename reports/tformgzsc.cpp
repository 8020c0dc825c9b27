/*
 * Builds payroll slips ("工资单生成") into the hfsck table from five Source statement sets and lists
 * them on qobtj. A run reads the period first. Then, in one transaction, it empties hfsck and
 * inserts a slip per employee from piece wages. It then adds time wages and overtime, making slips
 * where needed. Bonus and deductions go onto existing slips only, plus an optional over-production
 * bonus. Every pass opens its groups on qcx and steps pg1 once per group. The grid and status bar
 * then reload. The detail button refills the customer, orders and items work tables for the
 * current slip's employee and previews them.
 */
#include "tformgzsc.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/apperror.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/files/gridexport.h"
#include "core/messageservice.h"
#include "core/print/reportdesigner.h"
#include "core/print/reportpreview.h"
#include "core/programfolder.h"
#include "core/text/pinyininitials.h"
#include "core/text/rounding.h"
#include "core/text/textformat.h"
#include "core/text/tglobal.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/wheeltogridfilter.h"
#include "pay/tformtcygsz.h"
#include "reports/tformqkgz.h"

// Every source is grouped by employee number alone, so that one employee recorded under two spellings of his
// name gets one slip; the name comes from one of his rows.
const TFormgzsc::Source TFormgzsc::PieceWages = {
    QStringLiteral("select nf,yf,ygbh,min(ygxm) as ygxm,sum(%1) as expr1001  from jjgzbak where nf= :nf and yf= :yf ")
        .arg(Tdbhouse::RowAmountSql()),
    " and ygxm like :ygxm   ",
    " group by ygbh,nf,yf order by ygbh ",
    QStringLiteral("select ygbh,min(ygxm) as ygxm,sum(%1) as expr1001  from jjgzbak where ygxm like :ygxm ")
        .arg(Tdbhouse::RowAmountSql()),
    " and rq>= :rq0   ",
    " and rq<= :rq1   ",
    " group by ygbh order by ygbh ",
};
// Like PieceWages, each Source gives openGroups the month select, month name clause, month
// grouping, range select, from clause, to clause and range grouping, in that order. The range
// select already holds the name filter, whereas a month run adds it only for a non-empty name.
const TFormgzsc::Source TFormgzsc::TimeWages = {
    "select nf,yf,ygbh,min(ygxm) as ygxm,sum(jsje) as expr1001 from x_jsgzb where nf= :nf and yf= :yf ",
    " and ygxm like :ygxm ",
    " group by nf,yf,ygbh order by ygbh ",
    "select  ygbh,min(ygxm) as ygxm,sum(jsje) as expr1001 from x_jsgzb where ygxm like :ygxm ",
    " and drq>= :rq0 ",
    " and drq<= :rq1 ",
    " group by  ygbh order by ygbh ",
};
const TFormgzsc::Source TFormgzsc::AttendanceBonus = {
    "select nf,yf,ygbh,min(ygxm) as ygxm,sum(je) as expr1001 from x_kqjlb where nf= :nf and yf= :yf ",
    " and ygxm like :ygxm ",
    " group by nf,yf,ygbh order by ygbh ",
    "select ygbh,min(ygxm) as ygxm,sum(je) as expr1001 from x_kqjlb where ygxm like :ygxm  ",
    " and rq>= :rq0 ",
    " and rq<= :rq1 ",
    " group by ygbh order by ygbh ",
};
// Deductions are summed as positive amounts; addToExistingSlips applies the minus sign when adding
// them to sfje.
const TFormgzsc::Source TFormgzsc::Deductions = {
    "select nf,yf,ygbh,min(ygxm) as ygxm,sum(kkje) as expr1001 from gzkk where nf= :nf and yf= :yf ",
    " and ygxm like :ygxm ",
    " group by nf,yf,ygbh order by ygbh ",
    "select ygbh,min(ygxm) as ygxm,sum(kkje) as expr1001 from gzkk where ygxm like :ygxm  ",
    " and rq>= :rq0 ",
    " and rq<= :rq1 ",
    " group by ygbh order by ygbh ",
};
const TFormgzsc::Source TFormgzsc::Overtime = {
    "select nf,yf,ygbh,min(ygxm) as ygxm,sum(jbje) as expr1001 from gzjb where nf= :nf and yf= :yf ",
    " and ygxm like :ygxm ",
    " group by nf,yf,ygbh order by ygbh ",
    "select ygbh,min(ygxm) as ygxm,sum(jbje) as expr1001 from gzjb where ygxm like :ygxm  ",
    " and rq>= :rq0 ",
    " and rq<= :rq1 ",
    " group by ygbh order by ygbh ",
};

// qobtj is the listed dataset; it is reopened from hfsck after each run and after "清空工资".
TFormgzsc::TFormgzsc(QWidget *parent) : ListScreen(dbhouse->qobtj, parent)
{
    setObjectName(QStringLiteral("Formgzsc"));
    setWindowTitle(QStringLiteral("工资单生成"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // closes through "返回" only
    setWindowState(Qt::WindowMaximized);

    auto *conditions = new QGroupBox(QStringLiteral("工资生成条件"), this);
    conditions->setObjectName(QStringLiteral("GroupBox1"));

    auto *monthBox = new QGroupBox(conditions);
    monthBox->setObjectName(QStringLiteral("GroupBox2"));
    rb1 = new QRadioButton(QStringLiteral("按月生成工资"), monthBox);
    rb1->setObjectName(QStringLiteral("rb1"));
    SpinEdit1 = new QSpinBox(monthBox);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1998, 2050);
    SpinEdit2 = new QSpinBox(monthBox);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(1, 12);
    Edit1 = new QLineEdit(monthBox);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto *monthLayout = new QGridLayout(monthBox);
    monthLayout->addWidget(rb1, 0, 0, 1, 2);
    monthLayout->addWidget(new QLabel(QStringLiteral("输出数据年份"), monthBox), 1, 0);
    monthLayout->addWidget(SpinEdit1, 1, 1);
    monthLayout->addWidget(new QLabel(QStringLiteral("输出数据月份"), monthBox), 2, 0);
    monthLayout->addWidget(SpinEdit2, 2, 1);
    monthLayout->addWidget(new QLabel(QStringLiteral("员工姓名"), monthBox), 3, 0);
    monthLayout->addWidget(Edit1, 3, 1);

    auto *rangeBox = new QGroupBox(conditions);
    rangeBox->setObjectName(QStringLiteral("GroupBox3"));
    rb2 = new QRadioButton(QStringLiteral("按日期段生成工资"), rangeBox);
    rb2->setObjectName(QStringLiteral("rb2"));
    Edit2 = new QLineEdit(rangeBox);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new DateEdit(rangeBox);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit4 = new DateEdit(rangeBox);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->button()->setObjectName(QStringLiteral("BitBtn2"));
    Edit3->setNextFocus(Edit4);
    m_nameLabel2 = new QLabel(QStringLiteral("员工姓名"), rangeBox);
    m_fromLabel = new QLabel(QStringLiteral("日期从"), rangeBox);
    m_toLabel = new QLabel(QStringLiteral("到"), rangeBox);
    auto *rangeLayout = new QGridLayout(rangeBox);
    rangeLayout->addWidget(rb2, 0, 0, 1, 3);
    rangeLayout->addWidget(m_nameLabel2, 1, 0);
    rangeLayout->addWidget(Edit2, 1, 1);
    rangeLayout->addWidget(m_fromLabel, 2, 0);
    rangeLayout->addWidget(Edit3, 2, 1);
    rangeLayout->addWidget(Edit3->button(), 2, 2);
    rangeLayout->addWidget(m_toLabel, 3, 0);
    rangeLayout->addWidget(Edit4, 3, 1);
    rangeLayout->addWidget(Edit4->button(), 3, 2);

    // The two radios sit in different boxes; the group keeps them exclusive.
    rb1->setChecked(true);
    auto *modes = new QButtonGroup(this);
    modes->addButton(rb1);
    modes->addButton(rb2);

    auto *run = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("生成工资单"), conditions);
    auto *print = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("打印工资单"), conditions);
    auto *printDesign = CommandButton(QStringLiteral("spSkinButton7"), QStringLiteral("工资单报表设计"), conditions);
    auto *exportXls = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("导出Excel"), conditions);
    auto *clearMonth = CommandButton(QStringLiteral("spSkinButton5"), QStringLiteral("清空工资"), conditions);
    auto *detail = CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("计件工资明细"), conditions);
    auto *detailDesign = CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("工资明细报表设计"), conditions);
    auto *back = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("返回"), conditions);
    auto *commission = CommandButton(QStringLiteral("spSkinButton6"), QStringLiteral("有提成员工设置"), conditions);
    commission->hide();
    // prt is never shown. The visible "打印工资单" button forwards its click to it, so printing runs
    // only through prt's command connection.
    prt = CommandButton(QStringLiteral("prt"), QStringLiteral("prt"), conditions);
    prt->hide();
    pg1 = new QProgressBar(conditions);
    pg1->setObjectName(QStringLiteral("pg1"));
    // Each pass resets this range through startProgress to its own row count.
    pg1->setRange(0, 100);
    pg1->setValue(0);

    auto *buttons = new QGridLayout;
    buttons->addWidget(run, 0, 0);
    buttons->addWidget(print, 0, 1);
    buttons->addWidget(printDesign, 0, 2);
    buttons->addWidget(exportXls, 0, 3);
    buttons->addWidget(clearMonth, 1, 1);
    buttons->addWidget(detail, 1, 2);
    buttons->addWidget(detailDesign, 1, 3);
    buttons->addWidget(back, 1, 4);
    buttons->addWidget(pg1, 1, 0);
    auto *conditionsLayout = new QHBoxLayout(conditions);
    conditionsLayout->addWidget(monthBox);
    conditionsLayout->addWidget(rangeBox);
    conditionsLayout->addLayout(buttons, 1);

    DBGrid1 = new ListGridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Pay columns stand out in blue and a larger font, the piece wage on the system's tooltip colour as well (not
    // the hint colour that the rights screen changes).
    const QColor blue(Qt::blue);
    // Never below 11 points. A font sized in pixels reports a pointSize of -1 and gives 9 + 2; a
    // 10-point font gives 12.
    const int large = qMax(font().pointSize(), 9) + 2;
    const QColor tooltip = QApplication::palette().color(QPalette::ToolTipBase);
    // Builds a pay column with blue text at the larger size, and a background only where one is
    // passed.
    auto pay = [&](const char *field, const char *title, QColor background = QColor()) {
        GridColumn column{QString::fromLatin1(field), QString::fromUtf8(title)};
        column.color = background;
        column.textColor = blue;
        column.fontPointSize = large;
        return column;
    };
    // nf and yf are columns 0 and 1, which rb1Click and rb2Click show or hide, since a range run
    // stores 0 in both.
    DBGrid1->setDataset(dbhouse->qobtj, {
                                            {QStringLiteral("nf"), QStringLiteral("年份")},
                                            {QStringLiteral("yf"), QStringLiteral("月份")},
                                            {QStringLiteral("ygbh"), QStringLiteral("员工编号")},
                                            {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
                                            {QStringLiteral("bmmc"), QStringLiteral("部门名称")},
                                            pay("je", "计件金额", tooltip),
                                            {QStringLiteral("jsje"), QStringLiteral("计时金额")},
                                            pay("jbje", "加班金额"),
                                            {QStringLiteral("qqje"), QStringLiteral("全勤奖")},
                                            {QStringLiteral("tcgz"), QStringLiteral("超产金额")},
                                            pay("kkje", "扣费金额"),
                                            pay("sfje", "实发金额"),
                                        });
    new WheelToGridFilter(this, {DBGrid1});

    // Panels 1 and 3 are the figures after their captions; reopenSlips writes the count and
    // showSlips writes the total.
    StatusBar1 = new PanelStatusBar(
        {QStringLiteral("总记录数："), QString(), QStringLiteral("总实发金额："), QString()}, 120, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(conditions);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);

    connectCommand(rb1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            rb1Click();
    });
    connectCommand(rb2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            rb2Click();
    });
    connectCommand(run, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connectCommand(exportXls, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    // The commission dialog runs modally on the stack, although its button is hidden.
    connectCommand(commission, &QPushButton::clicked, this, [this] { TFormtcygsz(this).exec(); });
    // A plain connect, so the click reaches prtClick only through prt's own connection.
    connect(print, &QPushButton::clicked, prt, &QPushButton::click);
    connectCommand(prt, &QPushButton::clicked, this, [this] { prtClick(); });
    connectCommand(printDesign, &QPushButton::clicked, this,
                   [this] { openDesigner(QStringLiteral("sttzdgz.rmf"), QStringLiteral("工资单报表设计")); });
    connectCommand(detailDesign, &QPushButton::clicked, this,
                   [this] { openDesigner(QStringLiteral("104.rmf"), QStringLiteral("工资明细报表设计")); });
    connectCommand(detail, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connectCommand(clearMonth, &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    connectCommand(back, &QPushButton::clicked, this, [this] { CloseScreen(this); });
}

// Moves the enclosing frame when there is one, then presets the period to the current month and
// both dates to today.
void TFormgzsc::FormShow()
{
    QWidget *frame = parentWidget() ? parentWidget() : this;
    frame->move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
    const QDate today = QDate::currentDate();
    SpinEdit1->setValue(today.year());
    SpinEdit2->setValue(today.month());
    Edit3->setText(TextFormat::dateText(today));
    Edit4->setText(TextFormat::dateText(today));
}

void TFormgzsc::setDateRangeControlsVisible(bool visible)
{
    // rb2 and the date buttons are not in this list and stay visible.
    for (QWidget *w :
         {static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit3), static_cast<QWidget *>(Edit4),
          static_cast<QWidget *>(m_nameLabel2), static_cast<QWidget *>(m_fromLabel), static_cast<QWidget *>(m_toLabel)})
        w->setVisible(visible);
}

// Month slips carry their year and month, so those two columns are shown at a fixed width of 62.
void TFormgzsc::rb1Click()
{
    rb2->setChecked(false);
    setDateRangeControlsVisible(false);
    DBGrid1->setColumnShown(0, true, 62);
    DBGrid1->setColumnShown(1, true, 62);
}

void TFormgzsc::rb2Click()
{
    // Range slips hold 0 in nf and yf (see insertSlip), so those columns are hidden.
    rb1->setChecked(false);
    setDateRangeControlsVisible(true);
    DBGrid1->setColumnShown(0, false);
    DBGrid1->setColumnShown(1, false);
}

// The name comes from the edit of the chosen mode. An empty date edit leaves its bound invalid,
// and openGroups then omits that clause; with both empty, a range run covers every date.
TFormgzsc::Period TFormgzsc::readPeriod() const
{
    Period period;
    period.byMonth = rb1->isChecked();
    if (period.byMonth) {
        period.nf = SpinEdit1->value();
        period.yf = SpinEdit2->value();
        period.name = Edit1->text();
    } else {
        period.name = Edit2->text();
        if (!Edit3->text().isEmpty())
            period.rq0 = TextFormat::parseDateTime(Edit3->text());
        if (!Edit4->text().isEmpty())
            period.rq1 = TextFormat::parseDateTime(Edit4->text());
    }
    return period;
}

// The run ("生成工资单"). The dates are read before anything is deleted, and the whole rebuild is one unit: a
// failure leaves the previous slips in place. Overtime comes before the bonus and the deductions, so that an
// employee whose only slip row comes from overtime still gets both.
void TFormgzsc::spSkinButton2Click()
{
    const Period period = readPeriod();
    try {
        Transaction transaction;
        dbhouse->qup->close();
        dbhouse->qup->clearSql();
        // Every slip is deleted, not only the period's, so hfsck only ever holds the last run.
        dbhouse->qup->addSql(QStringLiteral("delete from hfsck "));
        dbhouse->qup->exec();
        addPieceWages(period);
        addToSlips(TimeWages, QStringLiteral("jsje"), period);
        addToSlips(Overtime, QStringLiteral("jbje"), period);
        // An employee with only a bonus or a deduction, and no piece wage, time wage or overtime,
        // gets no slip at all.
        addToExistingSlips(AttendanceBonus, QStringLiteral("qqje"), 1.0, period);
        addToExistingSlips(Deductions, QStringLiteral("kkje"), -1.0, period);
        // Runs last because it reads each slip's je, which the piece-wage pass has set by then,
        // and adds to the sfje built so far.
        if (Global->s_sfcc == QStringLiteral("是"))
            addOverProductionBonus();
        transaction.commit();
    } catch (...) {
        // The progress bar is cleared before the error goes on; m_runPeriod and the grid keep the
        // previous run's state.
        pg1->setValue(0);
        throw;
    }
    // Set only after the commit, so a failed run leaves the templates' period as it was.
    m_runPeriod = periodText(period);
    showSlips();
}

// The dates of a date-range run as the slips print them ("2024-03-01 至 2024-03-31"); empty for a month run, whose
// slips hold their year and month.
QString TFormgzsc::periodText(const Period &period)
{
    // The open side of a half-open range is detected by its empty date text: only a from-date
    // gives "from 起", and only a to-date gives "至 to".
    if (period.byMonth || (!period.rq0.isValid() && !period.rq1.isValid()))
        return QString();
    const QString from = TextFormat::dateText(period.rq0.date()), to = TextFormat::dateText(period.rq1.date());
    return from.isEmpty() ? QStringLiteral("至 ") + to
           : to.isEmpty() ? from + QStringLiteral(" 起")
                          : from + QStringLiteral(" 至 ") + to;
}

void TFormgzsc::openGroups(const Source &source, const Period &period)
{
    // Month groups carry nf and yf; range groups do not, and insertSlip reads them only in month
    // runs.
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    if (period.byMonth) {
        q->addSql(source.monthSelect);
        if (!period.name.isEmpty())
            q->addSql(source.monthName);
        q->addSql(source.monthGroup);
        q->setParam(QStringLiteral("nf"), period.nf);
        q->setParam(QStringLiteral("yf"), period.yf);
    } else {
        q->addSql(source.rangeSelect);
        if (period.rq0.isValid()) {
            q->addSql(source.rangeFrom);
            q->setParam(QStringLiteral("rq0"), period.rq0);
        }
        if (period.rq1.isValid()) {
            q->addSql(source.rangeTo);
            q->setParam(QStringLiteral("rq1"), period.rq1);
        }
        q->addSql(source.rangeGroup);
    }
    // Appending '%' makes the name a prefix, so an empty name matches every name.
    q->setParam(QStringLiteral("ygxm"), period.name + QLatin1Char('%'));
    q->open();
    // The bar restarts for every pass, so it fills once per source rather than once per run.
    startProgress(q->recordCount());
}

void TFormgzsc::startProgress(int rows)
{
    // A range of 0..0 would show a busy bar; no rows show an empty one.
    pg1->setRange(0, qMax(rows, 1));
    pg1->setValue(0);
}

bool TFormgzsc::hasSlip(const QString &ygbh)
{
    // Uses qls rather than qcx, so the group cursor of the calling pass stays on its row.
    Dataset *q = dbhouse->qls;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from hfsck where ygbh= :ygbh "));
    q->setParam(QStringLiteral("ygbh"), ygbh);
    q->open();
    return q->asInteger(QStringLiteral("expr1001")) != 0;
}

// Inserts the slip row of the current group of qcx.
void TFormgzsc::insertSlip(const Period &period, double je, std::optional<double> jsje, double jbje)
{
    // The employee comes from qcx's current row. The department lookup goes through qy and the
    // insert through qin, leaving qcx's cursor in place.
    Dataset *groups = dbhouse->qcx;
    const QString ygbh = TextFormat::nonNullText(groups->asString(QStringLiteral("ygbh")));
    const QString ygxm = TextFormat::nonNullText(groups->asString(QStringLiteral("ygxm")));

    Dataset *qy = dbhouse->qy;
    qy->close();
    qy->clearSql();
    qy->addSql(QStringLiteral("select bmmc from ryk where ygbh= :ygbh "));
    qy->setParam(QStringLiteral("ygbh"), ygbh);
    qy->open();
    const QString bmmc = TextFormat::nonNullText(qy->asString(QStringLiteral("bmmc")));

    Dataset *qin = dbhouse->qin;
    qin->close();
    qin->clearSql();
    // Without jsje the column is left out of the insert. Only piece-wage slips do this: slips made
    // by the overtime pass pass an explicit 0.
    if (!jsje) {
        qin->addSql(QStringLiteral("insert into hfsck(ygbh,ygxm,pyzjh,je,nf,yf,bmmc,jbje,kkje,sfje )"));
        qin->addSql(QStringLiteral(" values(:ygbh,:ygxm,:pyzjh,:je,:nf,:yf,:bmmc,:jbje,:kkje,:sfje)"));
    } else {
        qin->addSql(QStringLiteral("insert into hfsck(ygbh,ygxm,pyzjh,je,nf,yf,bmmc,jbje,kkje,sfje,jsje )"));
        qin->addSql(QStringLiteral(" values(:ygbh,:ygxm,:pyzjh,:je,:nf,:yf,:bmmc,:jbje,:kkje,:sfje,:jsje)"));
        qin->setParam(QStringLiteral("jsje"), *jsje);
    }
    qin->setParam(QStringLiteral("ygbh"), ygbh);
    qin->setParam(QStringLiteral("ygxm"), ygxm);
    qin->setParam(QStringLiteral("pyzjh"), TextFormat::nonNullText(PinyinInitials(ygxm)));
    qin->setParam(QStringLiteral("je"), je);
    // A range run stores 0 for year and month, because its groups have no nf or yf.
    qin->setParam(QStringLiteral("nf"), period.byMonth ? groups->asInteger(QStringLiteral("nf")) : 0);
    qin->setParam(QStringLiteral("yf"), period.byMonth ? groups->asInteger(QStringLiteral("yf")) : 0);
    qin->setParam(QStringLiteral("bmmc"), bmmc);
    qin->setParam(QStringLiteral("jbje"), jbje);
    // kkje starts at 0; the deductions pass later sets it and lowers sfje.
    qin->setParam(QStringLiteral("kkje"), 0.0);
    // For example, a piece slip of 1000 gets sfje 1000. Overtime of 200 then makes it 1200 through
    // addToSlip, and a deduction of 50 makes it 1150.
    qin->setParam(QStringLiteral("sfje"), je + jsje.value_or(0.0) + jbje);
    qin->exec();
}

void TFormgzsc::addPieceWages(const Period &period)
{
    openGroups(PieceWages, period);
    Dataset *groups = dbhouse->qcx;
    // Inserts without calling hasSlip: hfsck was just emptied and each employee forms one group
    // per period.
    for (groups->first(); !groups->eof(); groups->next()) {
        insertSlip(period, groups->asFloat(QStringLiteral("expr1001")), std::nullopt, 0.0);
        pg1->setValue(pg1->value() + 1);
    }
}

// Time wages (jsje) and overtime (jbje) go onto the employee's slip, or make one when he has none yet.
void TFormgzsc::addToSlips(const Source &source, const QString &column, const Period &period)
{
    openGroups(source, period);
    // The column name decides whether a new slip gets the sum as jsje or as jbje.
    const bool timeWages = column == QLatin1String("jsje");
    Dataset *groups = dbhouse->qcx;
    for (groups->first(); !groups->eof(); groups->next()) {
        const double sum = groups->asFloat(QStringLiteral("expr1001"));
        const QString ygbh = groups->asString(QStringLiteral("ygbh"));
        // The column is set rather than added to, which holds because each employee forms one
        // group per source.
        if (hasSlip(ygbh))
            addToSlip(column, sum, sum, ygbh);
        else
            insertSlip(period, 0.0, timeWages ? sum : 0.0, timeWages ? 0.0 : sum);
        pg1->setValue(pg1->value() + 1);
    }
}

// Attendance bonus (qqje, paid) and deductions (kkje, taken off the pay: `sign` -1) go onto existing slips only.
void TFormgzsc::addToExistingSlips(const Source &source, const QString &column, double sign, const Period &period)
{
    openGroups(source, period);
    Dataset *groups = dbhouse->qcx;
    for (groups->first(); !groups->eof(); groups->next()) {
        const double sum = groups->asFloat(QStringLiteral("expr1001"));
        // An employee without a slip matches no row, so the update changes nothing for him.
        addToSlip(column, sum, sign * sum, groups->asString(QStringLiteral("ygbh")));
        pg1->setValue(pg1->value() + 1);
    }
}

void TFormgzsc::addToSlip(const QString &column, double sum, double pay, const QString &ygbh)
{
    Dataset *qup = dbhouse->qup;
    qup->close();
    qup->clearSql();
    // The column name is put into both the assignment and its parameter name. The column is
    // overwritten with `sum`, while `pay` is added to sfje.
    qup->addSql(QStringLiteral("update hfsck set %1= :%1 ,sfje=sfje+ :sfje where ygbh= :ygbh ").arg(column));
    qup->setParam(column, sum);
    qup->setParam(QStringLiteral("sfje"), pay);
    qup->setParam(QStringLiteral("ygbh"), ygbh);
    qup->exec();
}

// The brackets in ascending bonus order; the first whose range holds the slip's piece wage pays.
void TFormgzsc::addOverProductionBonus()
{
    // Reuses qcx, whose last pass has finished, to walk the slips.
    Dataset *slips = dbhouse->qcx;
    slips->close();
    slips->clearSql();
    slips->addSql(QStringLiteral("select * from  hfsck order by ygbh "));
    slips->open();
    startProgress(slips->recordCount());
    Dataset *brackets = dbhouse->qztc;
    for (slips->first(); !slips->eof(); slips->next()) {
        const double je = slips->asFloat(QStringLiteral("je"));
        brackets->close();
        brackets->clearSql();
        // The brackets are reopened for every slip and scanned in ascending bonus order.
        brackets->addSql(QStringLiteral("select * from x_ccje order by je "));
        brackets->open();
        for (brackets->first(); !brackets->eof(); brackets->next()) {
            // Both bounds are inclusive. Where ranges overlap or touch, the lower bonus pays,
            // because the loop breaks at the first match.
            if (brackets->asFloat(QStringLiteral("fw1")) <= je && je <= brackets->asFloat(QStringLiteral("fw2"))) {
                const double bonus = brackets->asFloat(QStringLiteral("je"));
                Dataset *qup = dbhouse->qup;
                qup->close();
                qup->clearSql();
                qup->addSql(QStringLiteral("update hfsck set tcgz= :tcgz,sfje=sfje+ :t0  where ygbh= :ygbh "));
                qup->setParam(QStringLiteral("tcgz"), bonus);
                // tcgz keeps the bonus as stored, while sfje gets it rounded to two decimals.
                qup->setParam(QStringLiteral("t0"), RoundDecimals(2, bonus));
                qup->setParam(QStringLiteral("ygbh"), slips->asString(QStringLiteral("ygbh")));
                qup->exec();
                break;
            }
        }
        pg1->setValue(pg1->value() + 1);
        // Repainted inside the loop so the bar moves while the synchronous run holds the event
        // loop.
        pg1->repaint();
    }
}

void TFormgzsc::reopenSlips()
{
    Dataset *qobtj = dbhouse->qobtj;
    qobtj->close();
    qobtj->clearSql();
    qobtj->addSql(QStringLiteral("select * from hfsck  order by ygbh "));
    qobtj->open();
    // Only the count is refreshed here; the total panel is written by showSlips alone.
    StatusBar1->setPanelText(1, QString::number(qobtj->recordCount()));
}

void TFormgzsc::showSlips()
{
    reopenSlips();
    Dataset *qsum = dbhouse->qsum;
    qsum->close();
    qsum->clearSql();
    qsum->addSql(QStringLiteral("select sum(sfje) as expr1002 from hfsck "));
    qsum->open();
    StatusBar1->setPanelText(3, TextFormat::numberText(qsum->asFloat(QStringLiteral("expr1002"))));
    // Clears the progress left by the last pass.
    pg1->setValue(0);
}

// "导出Excel"
void TFormgzsc::spSkinButton4Click() { ExportGridToXlsAll(DBGrid1); }

namespace {

// Templates live in the report folder under the program folder.
QString templatePath(const QString &file) { return programFolder() + QStringLiteral("/report/") + file; }

// The template over the data as it is now.
void previewTemplate(const QString &file, const QHash<QString, QString> &parameters, QWidget *parent)
{
    Report report;
    report.load(templatePath(file)); // a missing template previews as an empty report
    report.parameters = parameters;
    ReportPreview::run(report, parent, ReportLayout::currentDatasets());
}

// The datasets each template reads.
QStringList templateDatasets(const QString &file)
{
    // The slip template reads qkdst_s. Any other template, here the detail one, reads the three
    // datasets over the work tables that fillDetailTables fills.
    return file == QStringLiteral("sttzdgz.rmf")
               ? QStringList{QStringLiteral("qkdst_s")}
               : QStringList{QStringLiteral("CustomersDS"), QStringLiteral("OrdersDS"), QStringLiteral("ItemsDS")};
}

} // namespace

// What the program gives the templates: the period of the last date-range run, for "[gzqj]".
QHash<QString, QString> TFormgzsc::templateParameters() const { return {{QStringLiteral("gzqj"), m_runPeriod}}; }

// "打印工资单" clicks the hidden prt.
void TFormgzsc::prtClick()
{
    Dataset *slips = dbhouse->qobtj;
    // Before any run or clearing this session, qobtj is closed and the click does nothing. Once it
    // is open but empty, the message asks for a run first.
    if (!slips->isOpen())
        return;
    if (slips->isEmpty()) {
        messages().showMessage(QStringLiteral("请先生成工资单，然后再点打印工资单按钮！"));
        return;
    }
    previewTemplate(QStringLiteral("sttzdgz.rmf"), templateParameters(), this); // reads qkdst afresh
}

// "工资单报表设计" and "工资明细报表设计"
void TFormgzsc::openDesigner(const QString &templateFile, const QString &title)
{
    // The designer gets the same parameters as the preview, so "[gzqj]" shows the last run's
    // period while designing.
    ReportDesigner designer(templatePath(templateFile), templateDatasets(templateFile), this);
    designer.setWindowTitle(title);
    designer.setParameters(templateParameters());
    designer.exec();
}

// "清空工资"
void TFormgzsc::spSkinButton5Click()
{
    {
        // Scoped so the dialog is destroyed before the grid reloads.
        TFormqkgz dialog(this);
        dialog.exec();
    }
    reopenSlips(); // the total panel keeps the last run's total
}

// "计件工资明细": the piece-wage records of the employee of the current slip, in the period the radios choose
// now, into the work tables of the detail report, which is then previewed.
void TFormgzsc::BitBtn3Click()
{
    Dataset *slips = dbhouse->qobtj;
    // The employee is taken from qobtj's current row; with no rows there is nothing to detail.
    if (!slips->hasRows())
        return;
    fillDetailTables(TextFormat::nonNullText(slips->asString(QStringLiteral("ygbh"))),
                     TextFormat::nonNullText(slips->asString(QStringLiteral("ygxm"))),
                     TextFormat::nonNullText(slips->asString(QStringLiteral("bmmc"))));
    previewTemplate(QStringLiteral("104.rmf"), templateParameters(), this); // reads the work tables afresh
}

// The dates are read before the tables are emptied, and the refill is one unit, so that a bad date or a failed
// insert leaves the last detail as it was.
void TFormgzsc::fillDetailTables(const QString &ygbh, const QString &ygxm, const QString &bmmc)
{
    // Unlike readPeriod, empty date edits are refused here, and the name edits play no part.
    const bool byMonth = rb1->isChecked();
    QDateTime rq0, rq1;
    if (!byMonth) {
        if (Edit3->text().isEmpty())
            throw AppError(QStringLiteral("日期从不能为空！"));
        if (Edit4->text().isEmpty())
            throw AppError(QStringLiteral("日期到不能为空！"));
        rq0 = TextFormat::parseDateTime(Edit3->text());
        rq1 = TextFormat::parseDateTime(Edit4->text());
    }
    Transaction transaction;
    Dataset *qup = dbhouse->qup;
    // The three work tables hold only the last detail. customer gets one row for the employee,
    // orders one per distinct work day and items one per piece-wage record.
    for (const char *sql : {"delete from orders ", "delete from items ", "delete from customer "}) {
        qup->close();
        qup->clearSql();
        qup->addSql(QString::fromLatin1(sql));
        qup->exec();
    }

    Dataset *qin = dbhouse->qin;
    qin->close();
    qin->clearSql();
    qin->addSql(QStringLiteral("insert into customer(custno,company,addr1,phone,sgdh,drq,fkqk,jzmc,jzghf,jzmc2,jzghf2,"
                               "hjzmc,hjzghf,hjzmc2,hjzghf2,szmc,szghf,hszmc,hszghf,jsr)"));
    qin->addSql(QStringLiteral(" values(:custno,:company,:addr1,:phone,:sgdh,:drq,:fkqk,:jzmc,:jzghf,:jzmc2,:jzghf2,"
                               ":hjzmc,:hjzghf,:hjzmc2,:hjzghf2,:szmc,:szghf,:hszmc,:hszghf,:jsr)"));
    // The header columns the detail does not use are bound to empty text.
    for (const char *empty : {"addr1", "sgdh", "fkqk", "jzmc", "jzghf", "jzmc2", "jzghf2", "hjzmc", "hjzghf", "hjzmc2",
                              "hjzghf2", "szmc", "szghf", "hszmc", "hszghf"})
        qin->setParam(QString::fromLatin1(empty), QString(QLatin1String("")));
    qin->setParam(QStringLiteral("custno"), ygbh);
    qin->setParam(QStringLiteral("company"), ygxm);
    qin->setParam(QStringLiteral("phone"), bmmc);
    qin->setParam(QStringLiteral("drq"), QDate::currentDate());
    qin->setParam(QStringLiteral("jsr"), TextFormat::nonNullText(dbhouse->CurrentUserCode));
    qin->exec();

    Dataset *q = dbhouse->qcx;
    // Both queries reuse qcx with the same period and employee; only the statement differs.
    auto openPeriod = [&](const QString &byMonthSql, const QString &byRangeSql) {
        q->close();
        q->clearSql();
        if (byMonth) {
            q->addSql(byMonthSql);
            q->setParam(QStringLiteral("nf"), SpinEdit1->value());
            q->setParam(QStringLiteral("yf"), SpinEdit2->value());
        } else {
            q->addSql(byRangeSql);
            q->setParam(QStringLiteral("rq0"), rq0);
            q->setParam(QStringLiteral("rq1"), rq1);
        }
        q->setParam(QStringLiteral("ygbh"), ygbh);
        q->open();
    };
    const QString day = QStringLiteral("yyyy-MM-dd");
    openPeriod(QStringLiteral("select distinct rq from jjgzbak where nf= :nf and yf= :yf and ygbh= :ygbh order by rq "),
               QStringLiteral("select distinct rq from jjgzbak where rq>= :rq0 and rq<= :rq1 and ygbh= :ygbh "
                              "order by rq "));
    qin->close();
    qin->clearSql();
    qin->addSql(QStringLiteral("insert into orders(orderno,CustNo,sgdh,EmpNo)"));
    qin->addSql(QStringLiteral(" values(:orderno,:CustNo,:sgdh,:EmpNo)"));
    // orderno is the day as yyyy-MM-dd, the same text items use, so each record links to its day
    // and custno links the days to the employee.
    for (q->first(); !q->eof(); q->next()) {
        qin->setParam(QStringLiteral("orderno"), q->asDateTime(QStringLiteral("rq")).toString(day));
        qin->setParam(QStringLiteral("CustNo"), ygbh);
        qin->setParam(QStringLiteral("sgdh"), QString(QLatin1String("")));
        qin->setParam(QStringLiteral("EmpNo"), 1);
        qin->exec();
    }

    openPeriod(
        QStringLiteral(
            "select * from jjgzbak where nf= :nf and yf= :yf and ygbh= :ygbh order by rq,hh collate pinyin,iid "),
        QStringLiteral("select * from jjgzbak where rq>= :rq0 and rq<= :rq1 and ygbh= :ygbh "
                       "order by rq,hh collate pinyin,iid "));
    qin->close();
    qin->clearSql();
    qin->addSql(QStringLiteral("insert into items(orderno,spmc,xhgg,dw,sl,dj,je,bzsm,ixh)"));
    qin->addSql(QStringLiteral(" values(:orderno,:spmc,:xhgg,:dw,:sl,:dj,:je,:bzsm,:ixh)"));
    // ixh numbers the items from 1 across the whole detail, not per day.
    int ixh = 0;
    for (q->first(); !q->eof(); q->next()) {
        const double sl = q->asFloat(QStringLiteral("sl"));
        const double gxdj = q->asFloat(QStringLiteral("gxdj"));
        qin->setParam(QStringLiteral("orderno"), q->asDateTime(QStringLiteral("rq")).toString(day));
        qin->setParam(QStringLiteral("spmc"), q->asString(QStringLiteral("hh")));
        qin->setParam(QStringLiteral("xhgg"), q->asString(QStringLiteral("gxmc")));
        qin->setParam(QStringLiteral("dw"), q->asString(QStringLiteral("dw")));
        qin->setParam(QStringLiteral("sl"), TextFormat::numberText(sl));
        // Price and amount are stored as text with five decimals; the quantity uses the general
        // number text.
        qin->setParam(QStringLiteral("dj"), TextFormat::formatNumber(gxdj, QStringLiteral("0.00000")));
        qin->setParam(QStringLiteral("je"),
                      TextFormat::formatNumber(Tdbhouse::RowAmount(*q), QStringLiteral("0.00000")));
        qin->setParam(QStringLiteral("bzsm"), q->asString(QStringLiteral("djh")));
        qin->setParam(QStringLiteral("ixh"), ++ixh);
        qin->exec();
    }
    // Without this commit, the emptied and refilled tables are not kept.
    transaction.commit();
}
