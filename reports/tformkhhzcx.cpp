/*
 * Builds the model summary screen on the quantity-summary base and runs its two kinds of query.
 * The constructor lays out the month/range choice, a model picker, a process filter, two grids and
 * three buttons. A run reads the period once and builds optional model and process filters. It
 * then gives the same filters and period to two statements: a grouped list, on qkh for a month run
 * or qkh2 for a range run, and an ungrouped total on qsum. periodChosen shows only the grid of the
 * chosen period, and export relies on that to decide which grid to write.
 */
#include "tformkhhzcx.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/pick/recordlookups.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/wheeltogridfilter.h"

// The base gets qkh as its list dataset, the screen name and title, the two period choices and the
// status labels that showFigures fills with the two totals.
TFormkhhzcx::TFormkhhzcx(QWidget *parent)
    : QuantitySummaryScreen(dbhouse->qkh, QStringLiteral("Formkhhzcx"), QStringLiteral("款式汇总"),
                            {QStringLiteral("月汇总"), QStringLiteral("时间段汇总")}, 30,
                            {QStringLiteral("总数量："), QString(), QStringLiteral("总金额："), QString()}, parent)
{
    auto *choice = new QGroupBox(QStringLiteral("汇总条件"), this);
    choice->setObjectName(QStringLiteral("GroupBox1"));
    auto *choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(m_monthRadio);
    choiceLayout->addWidget(m_rangeRadio);
    m_monthBox = new QGroupBox(QStringLiteral("月汇总"), this);
    m_monthBox->setObjectName(QStringLiteral("GroupBox2"));
    m_monthBox->setLayout(monthEditsLayout());
    m_rangeBox = new QGroupBox(QStringLiteral("时间段"), this);
    m_rangeBox->setObjectName(QStringLiteral("GroupBox3"));
    m_rangeBox->setLayout(dateEditsLayout());

    Edit1 = new ButtonEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit1->setButtonAlwaysShown(true);
    Edit2 = NamedEdit(QStringLiteral("Edit2"), this);
    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("款式")), 0, 0);
    filters->addWidget(Edit1->withButton(nullptr, 2), 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("工序编号或名称")), 1, 0);
    filters->addWidget(Edit2, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("(可以为空)")), 1, 2);

    // The buttons come back in the order of the titles: 统计, 导出Excel, 返回. The connections below
    // index them by that position.
    const QList<QPushButton *> buttons =
        NumberedButtons({QStringLiteral("统计"), QStringLiteral("导出Excel"), QStringLiteral("返回")});
    auto *buttonRow = new QHBoxLayout;
    for (QPushButton *button : buttons)
        buttonRow->addWidget(button);
    buttonRow->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(choice);
    // One place for either period, as large as the larger: switching moves nothing beside it.
    m_periodBoxes = new QStackedWidget(this);
    m_periodBoxes->addWidget(m_monthBox);
    m_periodBoxes->addWidget(m_rangeBox);
    top->addWidget(m_periodBoxes);
    top->addLayout(filters, 1);

    // The aliases expr1007 and expr1008 must match the sum columns named in both statements of
    // spSkinButton1Click. If one side is renamed, both grids lose their quantity and amount
    // columns.
    const QList<GridColumn> sums = {{QStringLiteral("expr1007"), QStringLiteral("员工所做总数量")},
                                    {QStringLiteral("expr1008"), QStringLiteral("员工工资金额")}};
    DBGrid1 = new ListGridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Only the month grid carries nf and yf, because only the month statement selects and groups
    // by them.
    DBGrid1->setDataset(dbhouse->qkh, QList<GridColumn>{{QStringLiteral("nf"), QStringLiteral("年份")},
                                                        {QStringLiteral("yf"), QStringLiteral("月份")},
                                                        {QStringLiteral("hh"), QStringLiteral("款式")},
                                                        {QStringLiteral("gxbh"), QStringLiteral("工序编号")},
                                                        {QStringLiteral("gxmc"), QStringLiteral("工序名称")}} +
                                          sums);
    DBGrid2 = new ListGridView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataset(dbhouse->qkh2, QList<GridColumn>{{QStringLiteral("hh"), QStringLiteral("型号/名称")},
                                                         {QStringLiteral("gxbh"), QStringLiteral("工序编号")},
                                                         {QStringLiteral("gxmc"), QStringLiteral("工序名称")}} +
                                           sums);
    new WheelToGridFilter(this, {DBGrid1, DBGrid2});
    // qkh reaches the base through the constructor, and qkh2 is handed to it here as well.
    addResult(dbhouse->qkh2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttonRow);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(StatusBar1);

    connectCommand(buttons[0], &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(buttons[1], &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connectCommand(buttons[2], &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(Edit1->button(), &QPushButton::clicked, this, [this] {
        // The picker writes the chosen model into Edit1, from x_hhb sorted by pinyin collation.
        PickModelName(this, QStringLiteral("select * from x_hhb order by hh collate pinyin "), std::nullopt, Edit1);
    });
}

void TFormkhhzcx::periodChosen()
{
    QuantitySummaryScreen::periodChosen();
    // The box, the grids and shownResult all follow byMonth, so the visible grid is always the one
    // whose dataset is current.
    m_periodBoxes->setCurrentWidget(byMonth() ? m_monthBox : m_rangeBox);
    DBGrid1->setVisible(byMonth());
    DBGrid2->setVisible(!byMonth());
    // Columns 0 and 1 are the year and month. They are shown again, at width 70, on every period
    // change.
    DBGrid1->setColumnShown(0, true, 70);
    DBGrid1->setColumnShown(1, true, 70);
}

Dataset *TFormkhhzcx::shownResult() const { return byMonth() ? dbhouse->qkh : dbhouse->qkh2; }

void TFormkhhzcx::spSkinButton1Click()
{
    // The period is read once, so the list and the total cover exactly the same rows.
    const Period period = readPeriod();
    QList<Filter> filters;
    // An empty edit adds no condition. For example, Edit2 = "A01" keeps rows whose gxbh or gxmc
    // equals "A01" exactly; no partial match is made.
    if (!Edit1->text().isEmpty())
        filters << Filter{QStringLiteral(" and hh= :hh "), {{QStringLiteral("hh"), Edit1->text()}}};
    if (!Edit2->text().isEmpty())
        filters << Filter{QStringLiteral(" and (gxbh= :gxbh or gxmc= :gxmc ) "),
                          {{QStringLiteral("gxbh"), Edit2->text()}, {QStringLiteral("gxmc"), Edit2->text()}}};
    Dataset *result = period.byMonth ? dbhouse->qkh : dbhouse->qkh2;
    if (period.byMonth) {
        // In a month run, each row is one year, month, model and process. Its amount is the sum of
        // Tdbhouse::RowAmountSql over the jjgzbak rows it groups.
        setStatement(
            result,
            QStringLiteral("select nf,yf,hh,gxbh,gxmc,sum(sl) as expr1007,sum(%1) as expr1008 from "
                           "jjgzbak where nf= :nf and yf= :yf  ")
                .arg(Tdbhouse::RowAmountSql()),
            filters,
            QStringLiteral("  group by nf,yf,hh,gxbh,gxmc order by hh collate pinyin,gxbh,gxmc collate pinyin "),
            period);
        // The total has the same where clause and filters but no grouping. Its two sums therefore
        // equal the column sums of the list.
        setStatement(dbhouse->qsum,
                     QStringLiteral("select sum(sl) as expr1001,sum(%1) as expr1002 from jjgzbak where nf= :nf "
                                    "and yf= :yf ")
                         .arg(Tdbhouse::RowAmountSql()),
                     filters, QString(), period);
    } else {
        // Both range bounds are inclusive: a row dated exactly rq1 is counted.
        setStatement(result,
                     QStringLiteral("select  hh,gxbh,gxmc,sum(sl) as expr1007,sum(%1) as expr1008 from jjgzbak "
                                    "where  rq>= :rq0 and rq<= :rq1  ")
                         .arg(Tdbhouse::RowAmountSql()),
                     filters,
                     QStringLiteral("  group by   hh,gxbh,gxmc order by hh collate pinyin,gxbh,gxmc collate pinyin "),
                     period);
        setStatement(dbhouse->qsum,
                     QStringLiteral("select sum(sl) as expr1001,sum(%1) as expr1002 from jjgzbak where rq>= :rq0 "
                                    "and rq<= :rq1  ")
                         .arg(Tdbhouse::RowAmountSql()),
                     filters, QString(), period);
    }
    // On an empty result the message is shown and qsum is never opened, so the figures from the
    // previous run stay on screen.
    if (!openOrSayEmpty(result, QStringLiteral("没有您需要查询的记录！")))
        return;
    openTotal();
    Dataset *total = dbhouse->qsum;
    showFigures(result, {total->asFloat(QStringLiteral("expr1001")), total->asFloat(QStringLiteral("expr1002"))});
    // qsum is only needed for the two figures and is closed once they are read.
    total->close();
}

void TFormkhhzcx::spSkinButton2Click()
{
    // The grid that is not hidden is exported, and only if its dataset has rows. An empty result
    // exports nothing.
    if (!DBGrid1->isHidden()) {
        if (dbhouse->qkh->hasRows())
            ExportGridToXlsAll(DBGrid1);
    } else if (dbhouse->qkh2->hasRows()) {
        ExportGridToXlsAll(DBGrid2);
    }
}
