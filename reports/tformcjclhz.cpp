/*
 * Builds the workshop quantity summary: a box with the per-workshop or per-process choice, an
 * optional process filter and the shared month or range period controls, then a button row, a grid
 * over qc1 and the status bar. "统计" reads the period and filter and passes them to summarise.
 * summarise gives qc1 one of two grouping statements and opens it, stopping when nothing is found.
 * It then gives qsum the matching total and shows the count and the total. Switching the workshop
 * option hides or shows two grid columns and closes qc1. "打印" always prints the spin boxes' month
 * per workshop.
 */
#include "tformcjclhz.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/wheeltogridfilter.h"
#include "reports/quantitylayouts.h"

namespace {

// Grid columns, the record number being column 0.
const int WorkshopColumn = 3;
// Both indices follow the column order given to DBGrid1 below (record number 0, nf 1, yf 2, bmmc
// 3, hh 4), so reordering the grid's columns means moving these too.
const int ModelColumn = 4;

} // namespace

// qc1 is the result the base screen lists and closes. The two empty status captions are the figure
// panels after "总记录数：" and "总数量：", which showCountAndTotal fills.
TFormcjclhz::TFormcjclhz(QWidget *parent)
    : QuantitySummaryScreen(dbhouse->qc1, QStringLiteral("Formcjclhz"), QStringLiteral("车间产量汇总"),
                            {QStringLiteral("按月汇总"), QStringLiteral("按日期段汇总")}, 0,
                            {QStringLiteral("总记录数："), QString(), QStringLiteral("总数量："), QString()}, parent)
{
    auto *outer = new QGroupBox(QStringLiteral("汇总年月"), this);
    outer->setObjectName(QStringLiteral("GroupBox1"));
    rb1 = new QRadioButton(QStringLiteral("包括车间统计"), outer);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb2 = new QRadioButton(QStringLiteral("不包括车间统计"), outer);
    rb2->setObjectName(QStringLiteral("rb2"));
    // Checked before any toggled connection exists, so workshopOptionChosen does not run during
    // construction and qc1 is not closed here.
    rb1->setChecked(true);
    auto *options = new QButtonGroup(this);
    options->addButton(rb1);
    options->addButton(rb2);
    Edit1 = NamedEdit(QStringLiteral("Edit1"), outer);

    // The inner box holds the base class's month and range radios above the month edits and the
    // date edits, side by side.
    auto *inner = new QGroupBox(outer);
    inner->setObjectName(QStringLiteral("GroupBox2"));
    auto *innerLayout = new QGridLayout(inner);
    innerLayout->addWidget(m_monthRadio, 0, 0);
    innerLayout->addWidget(m_rangeRadio, 0, 1);
    innerLayout->addLayout(monthEditsLayout(), 1, 0);
    innerLayout->addLayout(dateEditsLayout(), 1, 1);

    auto *outerLayout = new QGridLayout(outer);
    outerLayout->addWidget(rb1, 0, 0);
    outerLayout->addWidget(rb2, 0, 1);
    outerLayout->addWidget(new QLabel(QStringLiteral("工序编号或名称")), 1, 0);
    outerLayout->addWidget(Edit1, 1, 1);
    outerLayout->addWidget(new QLabel(QStringLiteral("(可以为空)")), 1, 2);
    // Spans both rows of column 3, so the period box sits beside the workshop choice and the
    // process filter.
    outerLayout->addWidget(inner, 0, 3, 2, 1);

    const QList<QPushButton *> buttons = NumberedButtons(
        {QStringLiteral("统计"), QStringLiteral("导出Excel"), QStringLiteral("打印"), QStringLiteral("返回")});
    auto *buttonRow = new QHBoxLayout;
    for (QPushButton *button : buttons)
        buttonRow->addWidget(button);
    buttonRow->addStretch();

    DBGrid1 = new ListGridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The field names follow the aliases in summarise's statements. The per-process statement
    // selects no bmmc or hh, which is why workshopOptionChosen hides those two columns with rb2.
    DBGrid1->setDataset(dbhouse->qc1, {{QString(), QStringLiteral("序号"), true, true, false, {}, 50},
                                       {QStringLiteral("nf"), QStringLiteral("年份")},
                                       {QStringLiteral("yf"), QStringLiteral("月份")},
                                       {QStringLiteral("bmmc"), QStringLiteral("车间名(部门)")},
                                       {QStringLiteral("hh"), QStringLiteral("型号/名称")},
                                       {QStringLiteral("gxbh"), QStringLiteral("工序编号")},
                                       {QStringLiteral("gxmc"), QStringLiteral("工序名称")},
                                       {QStringLiteral("Expr1006"), QStringLiteral("总数量")}});
    new WheelToGridFilter(this, {DBGrid1});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(outer);
    layout->addLayout(buttonRow);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);

    // Each radio acts only on the side that becomes checked, so one switch runs
    // workshopOptionChosen once rather than twice.
    connectCommand(rb1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            workshopOptionChosen();
    });
    connectCommand(rb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            workshopOptionChosen();
    });
    connectCommand(buttons[0], &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(buttons[1], &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connectCommand(buttons[2], &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    connectCommand(buttons[3], &QPushButton::clicked, this, [this] { CloseScreen(this); });
}

void TFormcjclhz::workshopOptionChosen()
{
    // Closing qc1 drops a summary grouped the other way, whose rows would not fit the columns now
    // shown. The next "统计" opens it again.
    DBGrid1->setColumnShown(WorkshopColumn, rb1->isChecked());
    DBGrid1->setColumnShown(ModelColumn, rb1->isChecked());
    dbhouse->qc1->close();
}

void TFormcjclhz::spSkinButton1Click()
{
    const Period period = readPeriod();
    QList<Filter> filters;
    // With an empty edit no clause is added. Otherwise the same text is bound to both gxbh and
    // gxmc, so it matches either a process number or a process name.
    if (!Edit1->text().isEmpty())
        filters << Filter{QStringLiteral(" and (gxbh= :gxbh or gxmc= :gxmc ) "),
                          {{QStringLiteral("gxbh"), Edit1->text()}, {QStringLiteral("gxmc"), Edit1->text()}}};
    summarise(rb1->isChecked(), period, filters);
}

bool TFormcjclhz::summarise(bool perWorkshop, const Period &period, const QList<Filter> &filters)
{
    // The same where text and filters go into both qc1 and qsum, so the total covers exactly the
    // rows the grid groups.
    const QString where = period.byMonth ? QStringLiteral("from jjgzbak where nf= :nf and yf= :yf  ")
                                         : QStringLiteral("from jjgzbak where rq>= :rq0 and rq<= :rq1  ");
    if (perWorkshop)
        setStatement(
            dbhouse->qc1, QStringLiteral("select nf,yf,bmmc,hh,gxbh,gxmc,sum(sl) as expr1006 ") + where, filters,
            QStringLiteral(" group by nf,yf,bmmc,hh,gxbh,gxmc order by bmmc collate pinyin,hh collate pinyin "),
            period);
    else
        setStatement(dbhouse->qc1, QStringLiteral("select nf,yf,gxbh,gxmc,sum(sl)  as expr1006 ") + where, filters,
                     QStringLiteral("  group by nf,yf,gxbh,gxmc order by gxmc collate pinyin "), period);
    // Returning before qsum is given its statement leaves the total untouched, and it makes
    // spSkinButton3Click skip the preview.
    if (!openOrSayEmpty(dbhouse->qc1, QStringLiteral("没有您需要汇总的记录！")))
        return false;
    setStatement(dbhouse->qsum, QStringLiteral("select sum(sl) as expr1001 ") + where, filters, QString(), period);
    showCountAndTotal();
    return true;
}

void TFormcjclhz::spSkinButton2Click()
{
    // A closed or empty qc1 exports nothing.
    if (dbhouse->qc1->hasRows())
        ExportGridToXls(DBGrid1);
}

// "打印": the month of the year and month edits, per workshop and model, whatever the choices. The grid then
// shows that month as the workshop option shows it.
void TFormcjclhz::spSkinButton3Click()
{
    // Built from the spin boxes alone rather than readPeriod, so the range edits and Edit1 play no
    // part in the printout.
    const Period month{true, SpinEdit1->value(), SpinEdit2->value(), {}, {}};
    if (!summarise(true, month, {}))
        return;
    PreviewQuantityLayout(QuantityLayout::PerWorkshop, QuantityLayoutLabel(dbhouse->qc1), this);
    // The preview reads qc1 as the per-workshop run left it, so the per-process run may only
    // follow it.
    if (!rb1->isChecked())
        summarise(false, month, {});
}
