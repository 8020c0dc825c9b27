/*
 * Shows production progress per order. A filter row lists orders in qddcx. Clicking an order
 * rebuilds x_jdb for it and lists that table in the lower grid through qjdcx. The rebuild empties
 * x_jdb, then handles each x_ddb row carrying the clicked order number. For each such row it
 * inserts one row per process of the row's model with nothing done, then updates those rows from
 * quantities booked in jjgzbak. qcx holds the current order row that insertProcesses and addDone
 * both read, so they must run in that order while qcx is positioned on it.
 */
#include "tformscjdcx.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "basicdata/orderlist.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/files/gridexport.h"
#include "core/text/rounding.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/wheeltogridfilter.h"

TFormscjdcx::TFormscjdcx(QWidget *parent) : ListScreen(dbhouse->qddcx, parent)
{
    setObjectName(QStringLiteral("Formscjdcx"));
    setWindowTitle(QStringLiteral("生产进度查询"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    rb1 = new QRadioButton(QStringLiteral("按工序编号排序"));
    rb1->setObjectName(QStringLiteral("rb1"));
    rb1->setChecked(true);
    rb2 = new QRadioButton(QStringLiteral("按进度百分比排序"));
    rb2->setObjectName(QStringLiteral("rb2"));
    pg1 = new QProgressBar;
    pg1->setObjectName(QStringLiteral("pg1"));
    // A range of 0..1 at value 0 shows an empty bar before any rebuild.
    pg1->setRange(0, 1);
    pg1->setValue(0);

    QPushButton *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("查询"));
    QPushButton *spSkinButton2 = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("导出下面进度表"));
    QPushButton *spSkinButton3 = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("返回"));
    // The hidden button is the single path for a query. Both 查询 and FormShow click it.
    spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QString());
    spSkinButton4->hide();

    QHBoxLayout *filter = m_filters.row(QStringLiteral("合同/订单号"));
    auto *actions = new QHBoxLayout;
    actions->addWidget(rb1);
    actions->addWidget(rb2);
    actions->addWidget(pg1, 1);
    for (QPushButton *button : {spSkinButton1, spSkinButton2, spSkinButton3, spSkinButton4})
        actions->addWidget(button);

    DBGrid1 = new ListGridView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(dbhouse->qddcx, {
                                            {QString(), QStringLiteral("序号"), true, true, false, {}, 50},
                                            {QStringLiteral("htbh"), QStringLiteral("订单号/合同号")},
                                            {QStringLiteral("khmc"), QStringLiteral("客户名称")},
                                            {QStringLiteral("hh"), QStringLiteral("产品名称/型号")},
                                            {QStringLiteral("zsl"), QStringLiteral("总数量")},
                                            {QStringLiteral("drq"), QStringLiteral("登记日期")},
                                            {QStringLiteral("jhrq"), QStringLiteral("交货日期")},
                                            {QStringLiteral("sfwc"), QStringLiteral("订单完成否")},
                                            {QStringLiteral("bzsm"), QStringLiteral("备注说明")},
                                        });
    DBGrid2 = new ListGridView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataset(dbhouse->qjdcx, {
                                            {QString(), QStringLiteral("序号"), true, true, false, {}, 50},
                                            {QStringLiteral("htbh"), QStringLiteral("合同/订单号")},
                                            {QStringLiteral("khmc"), QStringLiteral("客户名称")},
                                            {QStringLiteral("hh"), QStringLiteral("产品名称/型号")},
                                            {QStringLiteral("gxbh"), QStringLiteral("工序编号")},
                                            {QStringLiteral("gxmc"), QStringLiteral("工序名称")},
                                            {QStringLiteral("xdsl"), QStringLiteral("订单数量")},
                                            {QStringLiteral("xs"), QStringLiteral("系数")},
                                            {QStringLiteral("xdzsl"), QStringLiteral("应完成数量")},
                                            {QStringLiteral("ywcsl"), QStringLiteral("已经完成数量")},
                                            {QStringLiteral("wwcsl"), QStringLiteral("未完成数量")},
                                            {QStringLiteral("strbfb"), QStringLiteral("完成百分比%")},
                                            {QStringLiteral("xdrq"), QStringLiteral("登记日期")},
                                            {QStringLiteral("jhrq"), QStringLiteral("交货日期")},
                                        });
    auto *progress = new QGroupBox(QStringLiteral("工序完成进度表"));
    progress->setObjectName(QStringLiteral("GroupBox2"));
    auto *progressLayout = new QVBoxLayout(progress);
    progressLayout->addWidget(DBGrid2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addLayout(actions);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(progress, 1);

    new WheelToGridFilter(this, {DBGrid1, DBGrid2});

    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton4->click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connectCommand(spSkinButton3, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(spSkinButton4, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(DBGrid1, &ListGridView::clicked, this,
                   [this](const QModelIndex &index) { DBGrid1CellClick(index); });
}

void TFormscjdcx::FormShow()
{
    const QDate today = QDate::currentDate();
    // The default range runs from 15 days ago to today. For example, a 20th opens from the 5th to
    // the 20th, and the query then runs at once.
    m_filters.Edit3->setText(TextFormat::dateText(today.addDays(-15)));
    m_filters.Edit4->setText(TextFormat::dateText(today));
    spSkinButton4->click();
}

void TFormscjdcx::closeEvent(QCloseEvent *event)
{
    // qjdcx belongs to dbhouse, not to the screen, so it is closed here before the base handles
    // the close.
    runCommand([] { dbhouse->qjdcx->close(); });
    ListScreen::closeEvent(event);
}

void TFormscjdcx::spSkinButton4Click() { m_filters.open(); }

void TFormscjdcx::spSkinButton2Click()
{
    // Only the progress grid is exported, and only when qjdcx has rows.
    if (dbhouse->qjdcx->hasRows())
        ExportGridToXls(DBGrid2);
}

// The rebuild is one unit: a failure leaves the table and the grid as they were.
void TFormscjdcx::DBGrid1CellClick(const QModelIndex &index)
{
    Dataset *list = dbhouse->qddcx;
    // With no orders listed, x_jdb and the lower grid are left as they are.
    if (!list->hasRows())
        return;
    // The clicked row is made current so that the htbh read below is the clicked order's. An
    // invalid index uses the row already current.
    if (index.isValid() && index.row() != list->currentRow())
        list->moveTo(index.row());

    Transaction transaction;
    Dataset *qup = dbhouse->qup;
    qup->close();
    qup->clearSql();
    // The whole table is emptied, so x_jdb afterwards holds only the clicked order's processes.
    qup->addSql(QStringLiteral("delete from x_jdb "));
    qup->exec();

    Dataset *order = dbhouse->qcx;
    order->close();
    order->clearSql();
    // Every x_ddb row with this order number is processed. Two rows for two models give two sets
    // of processes.
    order->addSql(QStringLiteral("select * from x_ddb where htbh= :htbh  "));
    order->addSql(QStringLiteral(" order by htbh "));
    order->setParam(QStringLiteral("htbh"), list->asString(QStringLiteral("htbh")));
    order->open();
    // qMax keeps the range non-empty when no row matches. With 3 rows the range is 0..3 and the
    // bar steps to 1, 2, 3.
    pg1->setRange(0, qMax(order->recordCount(), 1));
    pg1->setValue(0);
    for (order->first(); !order->eof(); order->next()) {
        pg1->setValue(pg1->value() + 1);
        // The loop never returns to the event loop, so the bar is repainted here to show each
        // step.
        pg1->repaint();
        // Insertion must come first: addDone only updates the rows that insertProcesses has just
        // created.
        insertProcesses();
        addDone();
    }
    order->close();
    transaction.commit();

    Dataset *progress = dbhouse->qjdcx;
    progress->close();
    progress->clearSql();
    progress->addSql(QStringLiteral("select * from x_jdb  "));
    // rb1 sorts each model's processes by number, rb2 by ascending percentage. The radio is read
    // only here, so changing it takes effect at the next click.
    progress->addSql(rb1->isChecked() ? QStringLiteral(" order by hh collate pinyin,gxbh  ")
                                      : QStringLiteral(" order by hh collate pinyin,bfb  "));
    progress->open();
    // The bar goes back to empty once the grid is filled.
    pg1->setValue(0);
}

// Reads the order row qcx is on and inserts one x_jdb row per sgkgx process of the order's model,
// in process-number order.
void TFormscjdcx::insertProcesses()
{
    const Dataset *order = dbhouse->qcx;
    const double zsl = order->asFloat(QStringLiteral("zsl"));

    Dataset *processes = dbhouse->qhdgx;
    processes->close();
    processes->clearSql();
    processes->addSql(QStringLiteral("select * from sgkgx where hh= :hh order by gxbh "));
    processes->setParam(QStringLiteral("hh"), order->asString(QStringLiteral("hh")));
    processes->open();
    Dataset *qin = dbhouse->qin;
    for (processes->first(); !processes->eof(); processes->next()) {
        const double xs = processes->asFloat(QStringLiteral("xs"));
        qin->close();
        qin->clearSql();
        qin->addSql(
            QStringLiteral("insert into x_jdb(htbh,khmc,hh,gxbh,gxmc,xdsl,xs,xdzsl,ywcsl,wwcsl,bfb,strbfb,xdrq,jhrq)"));
        qin->addSql(QStringLiteral(
            " values(:htbh,:khmc,:hh,:gxbh,:gxmc,:xdsl,:xs,:xdzsl,:ywcsl,:wwcsl,:bfb,:strbfb,:xdrq,:jhrq)"));
        qin->setParam(QStringLiteral("htbh"), TextFormat::nonNullText(order->asString(QStringLiteral("htbh"))));
        qin->setParam(QStringLiteral("khmc"), TextFormat::nonNullText(order->asString(QStringLiteral("khmc"))));
        qin->setParam(QStringLiteral("hh"), TextFormat::nonNullText(processes->asString(QStringLiteral("hh"))));
        qin->setParam(QStringLiteral("gxbh"), TextFormat::nonNullText(processes->asString(QStringLiteral("gxbh"))));
        qin->setParam(QStringLiteral("gxmc"), TextFormat::nonNullText(processes->asString(QStringLiteral("gxmc"))));
        qin->setParam(QStringLiteral("xdsl"), zsl);
        qin->setParam(QStringLiteral("xs"), xs);
        // The required quantity is the coefficient times the order quantity. For example, xs 2 and
        // zsl 500 give 1000.
        qin->setParam(QStringLiteral("xdzsl"), xs * zsl);
        qin->setParam(QStringLiteral("ywcsl"), 0.0);
        // Until work is booked, the whole required quantity is outstanding.
        qin->setParam(QStringLiteral("wwcsl"), qMax(xs * zsl, 0.0));
        qin->setParam(QStringLiteral("bfb"), 0.0);
        // The percentage text stays empty until addDone finds booked work for the process.
        qin->setParam(QStringLiteral("strbfb"), QStringLiteral(""));
        // Both dates are stored as date text, not as date values.
        qin->setParam(QStringLiteral("xdrq"), TextFormat::nonNullText(TextFormat::dateText(
                                                  TextFormat::toDateTime(order->value(QStringLiteral("drq"))))));
        qin->setParam(QStringLiteral("jhrq"), TextFormat::nonNullText(TextFormat::dateText(
                                                  TextFormat::toDateTime(order->value(QStringLiteral("jhrq"))))));
        qin->exec();
    }
    processes->close();
}

// A process whose required quantity is 0 (an order of 0 pieces, a coefficient of 0) keeps the empty percentage:
// there is nothing to divide by.
void TFormscjdcx::addDone()
{
    const Dataset *order = dbhouse->qcx;
    const QString htbh = order->asString(QStringLiteral("htbh"));
    const QString hh = order->asString(QStringLiteral("hh"));
    const double zsl = order->asFloat(QStringLiteral("zsl"));
    Dataset *sums = dbhouse->qsum;
    sums->close();
    sums->clearSql();
    // Quantities are summed per process over jjgzbak rows whose djh is this order number and whose
    // hh is this order row's model.
    sums->addSql(QStringLiteral("select hh,gxbh,sum(sl) as expr1007 from jjgzbak where   hh= :hh and djh= :djh  "));
    sums->addSql(QStringLiteral(" group by hh,gxbh order by hh collate pinyin,gxbh "));
    sums->setParam(QStringLiteral("hh"), hh);
    sums->setParam(QStringLiteral("djh"), htbh);
    sums->open();
    Dataset *process = dbhouse->qy;
    Dataset *qup = dbhouse->qup;
    for (sums->first(); !sums->eof(); sums->next()) {
        const QString gxbh = sums->asString(QStringLiteral("gxbh"));
        const double done = sums->asFloat(QStringLiteral("expr1007"));
        process->close();
        process->clearSql();
        process->addSql(QStringLiteral("select * from sgkgx where gxbh= :gxbh and hh= :hh   "));
        process->setParam(QStringLiteral("gxbh"), gxbh);
        process->setParam(QStringLiteral("hh"), hh);
        process->open();
        const double xs = process->asFloat(QStringLiteral("xs"));
        // A coefficient of 1 uses zsl directly, which is the same as xs × zsl. For example, xs 0.5
        // and zsl 200 give 100.
        const double required = xs != 1 ? xs * zsl : zsl;

        double bfb = 0;
        QString strbfb = QStringLiteral("");
        if (required != 0) {
            // The ratio is rounded to two decimals before the ×100. For example, 37 done of 120
            // gives 0.3083, then 0.31, then 31 and the text "31%".
            bfb = double(static_cast<long double>(RoundDecimals(2, double(static_cast<long double>(done) / required))) *
                         100);
            strbfb = TextFormat::numberText(bfb) + QLatin1Char('%');
        }
        qup->close();
        qup->clearSql();
        // The update matches on order, process and model. A process booked in jjgzbak but absent
        // from sgkgx has no x_jdb row, so nothing changes for it.
        qup->addSql(QStringLiteral("update x_jdb set ywcsl= :ywcsl,wwcsl= :wwcsl,bfb= :bfb,strbfb= :strbfb where "
                                   "htbh= :htbh and gxbh= :gxbh and hh= :hh "));
        qup->setParam(QStringLiteral("ywcsl"), done);
        // Over-production shows 0 outstanding but a percentage above 100. For example, 130 done of
        // 120 gives wwcsl 0 and bfb 108.
        qup->setParam(QStringLiteral("wwcsl"), required - done >= 0 ? required - done : 0.0);
        qup->setParam(QStringLiteral("bfb"), bfb);
        qup->setParam(QStringLiteral("strbfb"), strbfb);
        qup->setParam(QStringLiteral("htbh"), htbh);
        qup->setParam(QStringLiteral("gxbh"), gxbh);
        qup->setParam(QStringLiteral("hh"), hh);
        qup->exec();
    }
    process->close();
    sums->close();
}
