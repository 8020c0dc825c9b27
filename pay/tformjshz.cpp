/*
 * Totals hours and amounts from x_jsgzb per employee, either for one year and month or for a range
 * of dates. Both modes fill the same list, qjstj, through m_summary, whose total query on qsum
 * puts the expr1002 sum into sb2. DBGrid1 shows the month mode with year and month columns, and
 * DBGrid2 shows the date-range mode without them. Only the grid of the checked mode is visible.
 * Switching mode and closing the dialog both close qjstj, so rows grouped for one mode are not
 * left under the other mode's grid. FormShow sets the current month and a ten-day range ending
 * today.
 */
#include "tformjshz.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/modalresult.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/escapekeepsinput.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/wheeltogridfilter.h"
#include "pay/payfieldvalues.h"

TFormjshz::TFormjshz(QWidget *parent)
    : FormShownOnce<QDialog>(parent), m_summary(dbhouse->qjstj, dbhouse->qsum, QStringLiteral("expr1002"))
{
    KeepInputOnEscape(this);
    setObjectName(QStringLiteral("Formjshz"));
    setWindowTitle(QStringLiteral("计时汇总"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no caption buttons
    resize(720, 520);

    auto *period = new QGroupBox(QStringLiteral("汇总年月"));
    rb1 = new QRadioButton(QStringLiteral("按月汇总"));
    rb1->setObjectName(QStringLiteral("rb1"));
    rb1->setChecked(true);
    rb2 = new QRadioButton(QStringLiteral("按日期段汇总"));
    rb2->setObjectName(QStringLiteral("rb2"));
    auto *modes = new QButtonGroup(this);
    modes->addButton(rb1);
    modes->addButton(rb2);
    SpinEdit1 = new QSpinBox;
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // Only the years 1998 to 2050 can be chosen. If the current year lies outside that range,
    // setValue in FormShow clamps it to the nearer end.
    SpinEdit1->setRange(1998, 2050);
    SpinEdit2 = new QSpinBox;
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(1, 12);
    Edit1 = new DateEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit2 = new DateEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->button()->setObjectName(QStringLiteral("BitBtn3"));
    Edit1->setNextFocus(Edit2);
    // The date buttons stand beside the range from the start, not only while an edit has the focus.
    Edit1->setButtonAlwaysShown(true);
    Edit2->setButtonAlwaysShown(true);
    Edit1->setMaximumWidth(120);
    Edit2->setMaximumWidth(120);
    auto *periodLayout = new QGridLayout(period);
    // Row 0 of the grid holds the mode buttons. Below it, the month controls take columns 0 and 1,
    // and the date range takes columns 2 to 4.
    periodLayout->addWidget(rb1, 0, 0, 1, 2);
    periodLayout->addWidget(rb2, 0, 2, 1, 3);
    periodLayout->addWidget(new QLabel(QStringLiteral("输出数据年份")), 1, 0);
    periodLayout->addWidget(SpinEdit1, 1, 1);
    periodLayout->addWidget(new QLabel(QStringLiteral("日期从")), 1, 2);
    periodLayout->addWidget(Edit1, 1, 3);
    periodLayout->addWidget(Edit1->button(), 1, 4);
    periodLayout->addWidget(new QLabel(QStringLiteral("输出数据月份")), 2, 0);
    periodLayout->addWidget(SpinEdit2, 2, 1);
    periodLayout->addWidget(new QLabel(QStringLiteral("到")), 2, 2);
    periodLayout->addWidget(Edit2, 2, 3);
    periodLayout->addWidget(Edit2->button(), 2, 4);

    QPushButton *spSkinButton2 = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("统计"));
    QPushButton *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("导出Excel"));
    QPushButton *spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("返回"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {spSkinButton2, spSkinButton1, spSkinButton4})
        buttons->addWidget(button);

    const GridColumn ygbh{QStringLiteral("ygbh"), QStringLiteral("员工编号")};
    const GridColumn ygxm{QStringLiteral("ygxm"), QStringLiteral("姓名")};
    // expr1001 and expr1002 are the aliases that both summary selects give to sum(xss) and
    // sum(jsje). The columns shared by the two grids are built once here.
    const GridColumn hours{QStringLiteral("expr1001"), QStringLiteral("小时数")};
    const GridColumn amount{QStringLiteral("expr1002"), QStringLiteral("计时金额")};
    DBGrid1 = new ListGridView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(dbhouse->qjstj, {{QStringLiteral("nf"), QStringLiteral("年份")},
                                         {QStringLiteral("yf"), QStringLiteral("月份")},
                                         ygbh,
                                         ygxm,
                                         hours,
                                         amount});
    DBGrid2 = new ListGridView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataset(dbhouse->qjstj, {ygbh, ygxm, hours, amount});
    // DBGrid2 is hidden at the start because rb1 starts checked; showMode swaps the two grids.
    DBGrid2->hide();
    new WheelToGridFilter(this, {DBGrid1, DBGrid2});
    sb2 = new PanelStatusBar({QStringLiteral("总记录数："), QString(), QStringLiteral("总金额："), QString()}, 120);
    sb2->setObjectName(QStringLiteral("sb2"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(sb2);

    // rb1's toggled fires both when it becomes checked and when rb2 unchecks it, so one connection
    // covers every change of mode.
    connectCommand(rb1, &QRadioButton::toggled, this, [this] { showMode(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(spSkinButton4, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormjshz::FormShow()
{
    const QDate today = QDate::currentDate();
    SpinEdit1->setValue(today.year());
    SpinEdit2->setValue(today.month());
    // The range defaults to the ten days ending today; on the 15th, for example, it starts on the
    // 5th.
    Edit1->setText(TextFormat::dateText(today.addDays(-10)));
    Edit2->setText(TextFormat::dateText(today));
}

// "返回", the close box and Esc all end here.
void TFormjshz::done(int result)
{
    // The list is closed before the base class ends the dialog, so no summary stays open after it.
    runCommand([] { dbhouse->qjstj->close(); });
    QDialog::done(result);
}

void TFormjshz::showMode()
{
    DBGrid1->setVisible(rb1->isChecked());
    DBGrid2->setVisible(rb2->isChecked());
    // Closing the shared list empties both grids until 统计 is pressed again for the new mode.
    dbhouse->qjstj->close();
}

// "统计"
void TFormjshz::spSkinButton2Click()
{
    if (rb1->isChecked()) {
        m_summary.start(QStringLiteral("select nf,yf,ygbh,ygxm,sum(xss) as expr1001,sum(jsje) as expr1002 from "
                                       "x_jsgzb "),
                        QStringLiteral("select  sum(jsje) as expr1002 from x_jsgzb "));
        // addFilter carries one parameter, so yf is bound separately with setParam.
        m_summary.addFilter(QStringLiteral(" where nf= :nf  and yf= :yf "), QStringLiteral("nf"), SpinEdit1->value());
        m_summary.setParam(QStringLiteral("yf"), SpinEdit2->value());
        m_summary.endList(QStringLiteral(" group by nf,yf,ygbh,ygxm order by nf,yf,ygbh "));
    } else {
        // Both dates are converted before m_summary is restarted. Both ends of the range are
        // inclusive through >= and <=.
        const QDateTime rq0 = FieldDate(Edit1, QStringLiteral("日期从"));
        const QDateTime rq1 = FieldDate(Edit2, QStringLiteral("日期到"));
        m_summary.start(QStringLiteral("select ygbh,ygxm,sum(xss) as expr1001,sum(jsje) as expr1002 from x_jsgzb "),
                        QStringLiteral("select  sum(jsje) as expr1002 from x_jsgzb "));
        m_summary.addFilter(QStringLiteral(" where drq>= :rq0  and drq<= :rq1 "), QStringLiteral("rq0"), rq0);
        m_summary.setParam(QStringLiteral("rq1"), rq1);
        m_summary.endList(QStringLiteral(" group by ygbh,ygxm order by ygbh "));
    }
    // The list and its sum are opened together, so sb2 shows the count and total of this result.
    m_summary.open(sb2);
}

// "导出Excel": every column of the grid shown.
void TFormjshz::spSkinButton1Click() { ExportGridToXlsAll(rb1->isChecked() ? DBGrid1 : DBGrid2); }
