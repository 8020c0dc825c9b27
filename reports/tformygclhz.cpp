/*
 * Runs the employee process summary screen. The screen holds a period box taken from
 * QuantitySummaryScreen, model and employee filter edits with lookup buttons, five command
 * buttons, and one grid over dbhouse->qc1. Statistics and both prints follow the same steps: fill
 * qc1 with grouped rows, fill dbhouse->qsum with the matching total, open qc1, then call
 * showCountAndTotal. Export and the printed layouts read whatever qc1 last holds. The two lookups
 * only fill the filter edits, and the next 统计 reads them.
 */
#include "tformygclhz.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/pick/picklookup.h"
#include "core/pick/recordlookups.h"
#include "core/pick/tformdcryxx.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/wheeltogridfilter.h"
#include "reports/quantitylayouts.h"

// The base is given qc1, the two period captions and the status texts. This constructor then
// places the base's radio buttons and its month and date edits into its own group box.
TFormygclhz::TFormygclhz(QWidget *parent)
    : QuantitySummaryScreen(dbhouse->qc1, QStringLiteral("Formygclhz"), QStringLiteral("员工所做工序汇总"),
                            {QStringLiteral("按月汇总"), QStringLiteral("按日期段汇总")}, 0,
                            {QStringLiteral("总记录数："), QString(), QStringLiteral("总数量："), QString()}, parent)
{
    auto *period = new QGroupBox(QStringLiteral("汇总年月"), this);
    period->setObjectName(QStringLiteral("GroupBox1"));
    auto *periodLayout = new QGridLayout(period);
    periodLayout->addWidget(m_monthRadio, 0, 0);
    periodLayout->addWidget(m_rangeRadio, 0, 1);
    periodLayout->addLayout(monthEditsLayout(), 1, 0);
    periodLayout->addLayout(dateEditsLayout(), 1, 1);

    Edit1 = new ButtonEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit2 = new ButtonEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->button()->setObjectName(QStringLiteral("BitBtn2"));
    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("型号/名称")), 0, 0);
    filters->addWidget(Edit1->withButton(nullptr, 2), 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("(型号/货号为空则查询所有)")), 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("员工号或姓名")), 1, 0);
    filters->addWidget(Edit2->withButton(nullptr, 2), 1, 1);

    const QList<QPushButton *> buttons =
        NumberedButtons({QStringLiteral("统计"), QStringLiteral("按车间打印"), QStringLiteral("按员工打印"),
                         QStringLiteral("导出Excel"), QStringLiteral("返回")});
    auto *buttonRow = new QHBoxLayout;
    for (QPushButton *button : buttons)
        buttonRow->addWidget(button);
    buttonRow->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(period);
    top->addLayout(filters, 1);

    DBGrid1 = new ListGridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // periodChosen shows or hides columns by index, so nf and yf must stay the first two columns.
    DBGrid1->setDataset(dbhouse->qc1, {{QStringLiteral("nf"), QStringLiteral("年份")},
                                       {QStringLiteral("yf"), QStringLiteral("月份")},
                                       {QStringLiteral("bmmc"), QStringLiteral("车间名")},
                                       {QStringLiteral("ygbh"), QStringLiteral("员工号")},
                                       {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
                                       {QStringLiteral("gxbh"), QStringLiteral("工序编号")},
                                       {QStringLiteral("gxmc"), QStringLiteral("工序名称")},
                                       {QStringLiteral("Expr1007"), QStringLiteral("总数量")}});
    new WheelToGridFilter(this, {DBGrid1});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttonRow);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);

    // The buttons are matched by their place in the caption list: 0 is 统计, 1 and 2 print per
    // workshop and per employee, 3 exports and 4 closes.
    connectCommand(buttons[0], &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(buttons[1], &QPushButton::clicked, this, [this] { printMonth(true); });
    connectCommand(buttons[2], &QPushButton::clicked, this, [this] { printMonth(false); });
    connectCommand(buttons[3], &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(buttons[4], &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(Edit1->button(), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(Edit2->button(), &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFormygclhz::periodChosen()
{
    // The base handles the switch first, then the year and month columns follow the chosen option.
    QuantitySummaryScreen::periodChosen();
    // The date-range summary has no year and month columns.
    DBGrid1->setColumnShown(0, byMonth());
    DBGrid1->setColumnShown(1, byMonth());
}

void TFormygclhz::spSkinButton1Click()
{
    const Period period = readPeriod();
    QList<Filter> filters;
    // An empty edit adds no clause, so every model counts. Otherwise hh must equal the text
    // exactly, unlike the prefix match of the lookup.
    if (!Edit1->text().isEmpty())
        filters << Filter{QStringLiteral(" and  hh= :hh "), {{QStringLiteral("hh"), Edit1->text()}}};
    // The same text is bound to both parameters, so "E01" matches employee number E01 and "张三"
    // matches that name.
    if (!Edit2->text().isEmpty())
        filters << Filter{QStringLiteral(" and  (ygbh= :ygbh or ygxm= :ygxm ) "),
                          {{QStringLiteral("ygbh"), Edit2->text()}, {QStringLiteral("ygxm"), Edit2->text()}}};
    // A month binds nf and yf; a date range binds rq0 and rq1, and both ends of the range are
    // included.
    if (period.byMonth) {
        setStatement(dbhouse->qc1,
                     QStringLiteral("select nf,yf,ygbh,ygxm,gxbh,gxmc,bmmc,sum(sl) as expr1007 from jjgzbak where "
                                    "nf= :nf and yf= :yf   "),
                     filters,
                     QStringLiteral(" group by   nf,yf,ygbh,ygxm,gxbh,gxmc,bmmc order by bmmc collate pinyin "),
                     period);
        // qsum gets the same filters as qc1, so its total equals the sum of the grid's group
        // totals.
        setStatement(dbhouse->qsum,
                     QStringLiteral("select sum(sl) as expr1001 from jjgzbak where nf= :nf and yf= :yf   "), filters,
                     QString(), period);
    } else {
        setStatement(dbhouse->qc1,
                     QStringLiteral("select ygbh,ygxm,gxbh,gxmc,bmmc,sum(sl) as expr1007 from jjgzbak where rq>= :rq0 "
                                    "and rq<= :rq1  "),
                     filters, QStringLiteral("   group by  ygbh,ygxm,gxbh,gxmc,bmmc order by bmmc collate pinyin  "),
                     period);
        setStatement(dbhouse->qsum,
                     QStringLiteral("select sum(sl) as expr1001 from jjgzbak where  rq>= :rq0 and rq<= :rq1  "),
                     filters, QString(), period);
    }
    // When nothing matches, the method returns before the count and total are shown.
    if (!openOrSayEmpty(dbhouse->qc1, QStringLiteral("没有您需要查询的记录！")))
        return;
    showCountAndTotal();
}

// "按车间打印" and "按员工打印": always the month of the year and month edits, unfiltered. Printing per employee
// orders by employee within the workshop, so that each employee's rows form one group.
void TFormygclhz::printMonth(bool byWorkshop)
{
    // The spin edits are read directly instead of through readPeriod, so a print covers a month
    // even when the date-range option is chosen.
    const Period month{true, SpinEdit1->value(), SpinEdit2->value(), {}, {}};
    setStatement(dbhouse->qc1,
                 QStringLiteral("select nf,yf,ygbh,ygxm,gxbh,gxmc,bmmc,sum(sl) as expr1007 from jjgzbak where nf= :nf "
                                "and yf= :yf  group by nf,yf,ygbh,ygxm,gxbh,gxmc,bmmc"),
                 {},
                 byWorkshop ? QStringLiteral(" order by bmmc collate pinyin")
                            : QStringLiteral(" order by bmmc collate pinyin,ygbh,gxbh"),
                 month);
    setStatement(dbhouse->qsum, QStringLiteral("select sum(sl) as expr1001 from jjgzbak where nf= :nf and yf= :yf "),
                 {}, QString(), month);
    if (!openOrSayEmpty(dbhouse->qc1, byWorkshop ? QStringLiteral("没有您需要查询的记录！")
                                                 : QStringLiteral("没有您需要汇总的记录！")))
        return;
    showCountAndTotal();
    // The layout's label is built from the rows now in qc1.
    PreviewQuantityLayout(byWorkshop ? QuantityLayout::PerWorkshopEmployees : QuantityLayout::PerEmployee,
                          QuantityLayoutLabel(dbhouse->qc1), this);
}

void TFormygclhz::spSkinButton4Click()
{
    // With no rows, the button does nothing and shows no message.
    if (dbhouse->qc1->hasRows())
        ExportGridToXlsAll(DBGrid1);
}

void TFormygclhz::BitBtn1Click()
{
    // The text becomes a prefix pattern: "A1" gives "A1%", which also matches A100. An empty edit
    // gives "%", which matches every model.
    PickModelName(this, QStringLiteral("select * from x_hhb where hh like :hh order by hh collate pinyin  "),
                  Edit1->text() + QStringLiteral("%"), Edit1);
}

void TFormygclhz::BitBtn2Click()
{
    // qdcry belongs to dbhouse, so it is closed and its SQL cleared before the new query. It is
    // closed again after the pick so it holds no rows.
    Dataset *q = dbhouse->qdcry;
    const QString pattern = Edit2->text() + QStringLiteral("%");
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from ryk  where ygbh like :ygbh or ygxm like :ygxm or pyzjh like :pyzjh  order "
                             "by bmmc  "));
    q->setParam(QStringLiteral("ygbh"), pattern);
    q->setParam(QStringLiteral("ygxm"), pattern);
    q->setParam(QStringLiteral("pyzjh"), pattern);
    q->open();
    // The picked row's name goes into Edit2, and 统计 then matches it through ygxm.
    PickLookup(
        q, [this] { return new TFormdcryxx(this); }, [this, q] { Edit2->setText(q->asString(QStringLiteral("ygxm"))); },
        {.noRowMessage = QStringLiteral("没有找到员工信息！"), .noRowStyle = PickOptions::NoRowStyle::Plain});
    q->close();
}
