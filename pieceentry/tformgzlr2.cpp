#include "tformgzlr2.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include "basicdata/departmentlist.h"
#include "core/apperror.h"
#include "core/widgets/buttonedit.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/files/gridexport.h"
#include "core/widgets/listgridview.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/widgets/panelstatusbar.h"
#include "core/pick/picklookup.h"
#include "core/text/pinyininitials.h"
#include "core/pick/recordlookups.h"
#include "core/widgets/sheetgridview.h"
#include "core/data/tdbhouse.h"
#include "core/text/textformat.h"
#include "core/pick/tformdcddcx.h"
#include "core/pick/tformdchh.h"
#include "core/data/transaction.h"
#include "core/widgets/wheeltogridfilter.h"
#include "pieceentry/tformccts.h"
#include "pieceentry/processpicks.h"
#include "pieceentry/tformdcgx.h"
#include "pieceentry/tformqczd.h"

TFormgzlr2 *Formgzlr2 = nullptr;

namespace {

// Grid positions of DBGrid1 (hidden columns count).
constexpr int ModelColumn = 3;
constexpr int ProcessColumn = 4;
constexpr int QuantityColumn = 8;

const QColor Aqua(0, 255, 255);

QComboBox *makeMonthBox(const char *name)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int month = 1; month <= 12; ++month)
        box->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    return box;
}

QString currentMonth() { return QDate::currentDate().toString(QStringLiteral("MM")); }

QString currentYear() { return QDate::currentDate().toString(QStringLiteral("yyyy")); }

} // namespace

TFormgzlr2::TFormgzlr2(QWidget *parent) : FormShownOnce<QWidget>(parent)
{
    Formgzlr2 = this;
    setObjectName(QStringLiteral("Formgzlr2"));
    setWindowTitle(QStringLiteral("计件工资录入方式1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // closes through "返回" only
    setWindowState(Qt::WindowMaximized);

    pg1 = new QTabWidget;
    pg1->setObjectName(QStringLiteral("pg1"));
    pg1->addTab(buildSheetTab(), QStringLiteral("计件工资录入"));
    pg1->addTab(buildQueryTab(), QStringLiteral("计件工资查询"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pg1);

    popsave = new QMenu(this);
    popsave->setObjectName(QStringLiteral("popsave"));
    N1 = popsave->addAction(QStringLiteral("保存"));
    N1->setObjectName(QStringLiteral("N1"));
    N1->setShortcut(Qt::Key_F2);
    N1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    popsave->addSeparator()->setObjectName(QStringLiteral("N2"));
    N501 = popsave->addAction(QStringLiteral("插入50行空白记录"));
    N501->setObjectName(QStringLiteral("N501"));
    addAction(N1); // F2 anywhere on the screen
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popsave->popup(mapToGlobal(pos)); });
    connectCommand(N1, &QAction::triggered, this, [this] { N1Click(); });
    connectCommand(N501, &QAction::triggered, this, [this] { N501Click(); });
    connectCommand(pg1, &QTabWidget::currentChanged, this, [this](int index) { pg1Change(index); });

    new WheelToGridFilter(this, {DBGrid1, DBGrid2});

    m_header = {{QStringLiteral("Edit1"), Edit1},        {QStringLiteral("Edit10"), Edit10},
                {QStringLiteral("Edit11"), Edit11},      {QStringLiteral("Edit3"), Edit3},
                {QStringLiteral("Edit4"), Edit4},        {QStringLiteral("Edit5"), Edit5},
                {QStringLiteral("ComboBox1"), ComboBox1}};
    dbhouse->registerEntryScreen(this);
}

TFormgzlr2::~TFormgzlr2()
{
    if (dbhouse)
        dbhouse->unregisterEntryScreen(this);
    if (Formgzlr2 == this)
        Formgzlr2 = nullptr;
}

QWidget *TFormgzlr2::buildSheetTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));

    Edit1 = new ButtonEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->button()->setObjectName(QStringLiteral("BitBtn5"));
    Edit1->setStyleSheet(QStringLiteral("background-color: aqua"));
    Edit10 = NamedEdit(QStringLiteral("Edit10"));
    Edit11 = NamedEdit(QStringLiteral("Edit11"));
    Edit3 = new ButtonEdit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->button()->setObjectName(QStringLiteral("BitBtn6"));
    Edit3->setStyleSheet(QStringLiteral("background-color: aqua"));
    Edit4 = new DateEdit;
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit5 = NamedEdit(QStringLiteral("Edit5"));
    Edit4->setNextFocus(Edit5);
    ComboBox1 = makeMonthBox("ComboBox1");

    auto *group = new QGroupBox(QStringLiteral("数据录入"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *header = new QGridLayout(group);
    auto *employeeLabel = new QLabel(QStringLiteral("员工号\n或姓名"));
    header->addWidget(employeeLabel, 0, 0);
    header->addWidget(Edit1->withButton(nullptr, 2), 0, 1);
    header->addWidget(new QLabel(QStringLiteral("姓名")), 0, 2);
    header->addWidget(Edit10, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("车间")), 0, 4);
    header->addWidget(Edit11, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("合同/订单号")), 0, 6);
    header->addWidget(Edit3->withButton(nullptr, 2), 0, 7);
    header->addWidget(new QLabel(QStringLiteral("填单日期")), 1, 0);
    header->addWidget(Edit4->withButton(nullptr, 2), 1, 1);
    header->addWidget(new QLabel(QStringLiteral("工资所属年份")), 1, 2);
    header->addWidget(Edit5, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("工资所属月份")), 1, 4);
    header->addWidget(ComboBox1, 1, 5);
    for (int column : {1, 3, 5, 7})
        header->setColumnStretch(column, 1);

    QPushButton *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("新增"));
    QPushButton *spSkinButton3 = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("保存F2"));
    QPushButton *spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("删除一条"));
    QPushButton *spSkinButton5 = CommandButton(QStringLiteral("spSkinButton5"), QStringLiteral("作废"));
    QPushButton *spSkinButton2 = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("返回"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {spSkinButton1, spSkinButton3, spSkinButton4, spSkinButton5, spSkinButton2})
        buttons->addWidget(button);
    buttons->addStretch();
    header->addLayout(buttons, 2, 0, 1, 8);

    const QStringList hints = {
        QStringLiteral("提示：输入好型号和单据号后，点新增，在下面列表中把光标"),
        QStringLiteral(
            "放到货号/型号栏直接回车，光标自动往后移动到工序编号处，在工序编号处可以直接回车，比如你工序编号有1001,"
            "1002,2001等，可以输入1直接回车，也可以输入工序名称拼音助记符"),
        QStringLiteral(
            "回车，软件会自动带出所有为1打头的工序编号(支持模糊查询功能),光标移动到数量栏后，在数量处输入好数量！")};
    for (int i = 0; i < hints.size(); ++i) {
        auto *hint = new QLabel(hints[i]);
        hint->setObjectName(QStringLiteral("Label%1").arg(20 + i));
        hint->setStyleSheet(QStringLiteral("color: red"));
        hint->setWordWrap(true);
        header->addWidget(hint, 3 + i, 0, 1, 8);
    }

    DBGrid1 = new SheetGridView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(dbhouse->qsg,
                        {{QStringLiteral("ygbh"), QStringLiteral("员工编(工)号"), false, false, true},
                         {QStringLiteral("ygxm"), QStringLiteral("员工姓名"), false, false, true},
                         {QStringLiteral("bmmc"), QStringLiteral("车间"), false},
                         {QStringLiteral("hh"), QStringLiteral("型号/产品名称"), true, false, true, Aqua, 160},
                         {QStringLiteral("gxbh"), QStringLiteral("工序编号"), true, false, true, Aqua, 100},
                         {QStringLiteral("gxmc"), QStringLiteral("工序名称"), true, false, false, {}, 200},
                         {QStringLiteral("dw"), QStringLiteral("单位")},
                         {QStringLiteral("gxdj"), QStringLiteral("工序单价")},
                         {QStringLiteral("sl"), QStringLiteral("数量")},
                         {QStringLiteral("je"), QStringLiteral("金额")},
                         {QStringLiteral("bzsm"), QStringLiteral("备注"), true, false, false, {}, 160}});

    sb2 = new PanelStatusBar({QStringLiteral("合计数量"), QString(), QStringLiteral("合计金额"), QString()}, 160);
    sb2->setObjectName(QStringLiteral("sb2"));

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(sb2);

    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyPress(); });
    connectCommand(Edit1->button(), &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connectCommand(Edit10, &QLineEdit::returnPressed, this, [this] { Edit11->setFocus(Qt::OtherFocusReason); });
    connectCommand(Edit11, &QLineEdit::returnPressed, this, [this] { Edit3->setFocus(Qt::OtherFocusReason); });
    connectCommand(Edit3, &QLineEdit::returnPressed, this, [this] { Edit3KeyPress(); });
    connectCommand(Edit3->button(), &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connectCommand(Edit4, &QLineEdit::returnPressed, this, [this] { Edit4KeyPress(); });
    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(spSkinButton3, &QPushButton::clicked, this, [this] { N1->trigger(); });
    connectCommand(spSkinButton4, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(spSkinButton5, &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(DBGrid1, &SheetGridView::enterPressed, this, [this](int column) { DBGrid1KeyPress(column); });
    connectCommand(DBGrid1, &SheetGridView::ellipsisClicked, this,
                   [this](int column) { DBGrid1EditButtonClick(column); });
    connectCommand(DBGrid1, &SheetGridView::clicked, this, [this] { DBGrid1CellClick(); });
    connectCommand(DBGrid1, &SheetGridView::exited, this, [this] { DBGrid1CellClick(); });
    return page;
}

QWidget *TFormgzlr2::buildQueryTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));

    Edit6 = NamedEdit(QStringLiteral("Edit6"));
    Edit7 = NamedEdit(QStringLiteral("Edit7"));
    ComboBox3 = makeMonthBox("ComboBox3");
    ComboBox3->setToolTip(QStringLiteral("(月份为空，则查询所有月份数据)"));
    Edit9 = NamedEdit(QStringLiteral("Edit9"));
    ComboBox2 = new QComboBox;
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setMaxVisibleItems(30);
    ComboBox2->setMinimumWidth(120);
    Edit2 = new ButtonEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->button()->setObjectName(QStringLiteral("BitBtn7"));
    Edit12 = new DateEdit;
    Edit12->setObjectName(QStringLiteral("Edit12"));
    Edit12->button()->setObjectName(QStringLiteral("BitBtn2"));
    Edit13 = new DateEdit;
    Edit13->setObjectName(QStringLiteral("Edit13"));
    Edit13->button()->setObjectName(QStringLiteral("BitBtn3"));
    Edit12->setNextFocus(Edit13);
    Edit14 = new ButtonEdit;
    Edit14->setObjectName(QStringLiteral("Edit14"));
    Edit14->button()->setObjectName(QStringLiteral("BitBtn8"));

    rbb1 = new QRadioButton(QStringLiteral("按姓名排序"));
    rbb1->setObjectName(QStringLiteral("rbb1"));
    rbb2 = new QRadioButton(QStringLiteral("按型号排序"));
    rbb2->setObjectName(QStringLiteral("rbb2"));
    rbb3 = new QRadioButton(QStringLiteral("按日期排序"));
    rbb3->setObjectName(QStringLiteral("rbb3"));
    rbb4 = new QRadioButton(QStringLiteral("按输入顺序"));
    rbb4->setObjectName(QStringLiteral("rbb4"));
    rbb1->setChecked(true);

    auto *group = new QGroupBox(QStringLiteral("查询条件"));
    group->setObjectName(QStringLiteral("GroupBox2"));
    auto *filters = new QGridLayout(group);
    filters->addWidget(new QLabel(QStringLiteral("员工姓名或拼音助记符")), 0, 0);
    filters->addWidget(Edit6, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("工资所属年份")), 0, 2);
    filters->addWidget(Edit7, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("工资所属月份")), 0, 4);
    filters->addWidget(ComboBox3, 0, 5);
    filters->addWidget(new QLabel(QStringLiteral("工序编号")), 1, 0);
    filters->addWidget(Edit9, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("所属部门")), 1, 2);
    filters->addWidget(ComboBox2, 1, 3);
    filters->addWidget(new QLabel(QStringLiteral("合同/订单号")), 1, 4);
    filters->addWidget(Edit2->withButton(nullptr, 2), 1, 5);
    filters->addWidget(new QLabel(QStringLiteral("型号/名称")), 1, 6);
    filters->addWidget(Edit14->withButton(nullptr, 2), 1, 7);
    filters->addWidget(new QLabel(QStringLiteral("填单日期从")), 2, 0);
    filters->addWidget(Edit12->withButton(nullptr, 2), 2, 1);
    filters->addWidget(new QLabel(QStringLiteral("到")), 2, 2);
    filters->addWidget(Edit13->withButton(nullptr, 2), 2, 3);
    auto *sorts = new QHBoxLayout;
    for (QRadioButton *radio : {rbb1, rbb2, rbb3, rbb4})
        sorts->addWidget(radio);
    sorts->addStretch();
    filters->addLayout(sorts, 2, 4, 1, 4);
    for (int column : {1, 3, 5, 7})
        filters->setColumnStretch(column, 1);

    BitBtn4 = CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("查询"));
    BitBtn4->hide();
    QPushButton *spSkinButton6 = CommandButton(QStringLiteral("spSkinButton6"), QStringLiteral("查询"));
    QPushButton *spSkinButton7 = CommandButton(QStringLiteral("spSkinButton7"), QStringLiteral("删除"));
    QPushButton *spSkinButton8 = CommandButton(QStringLiteral("spSkinButton8"), QStringLiteral("导出Excel"));
    QPushButton *spSkinButton11 = CommandButton(QStringLiteral("spSkinButton11"), QStringLiteral("工资核对"));
    QPushButton *spSkinButton12 = CommandButton(QStringLiteral("spSkinButton12"), QStringLiteral("清除工资"));
    QPushButton *spSkinButton9 = CommandButton(QStringLiteral("spSkinButton9"), QStringLiteral("返回"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button :
         {BitBtn4, spSkinButton6, spSkinButton7, spSkinButton8, spSkinButton11, spSkinButton12, spSkinButton9})
        buttons->addWidget(button);
    buttons->addStretch();
    filters->addLayout(buttons, 3, 0, 1, 8);

    DBGrid2 = new ListGridView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataset(dbhouse->qsgcx, {{QString(), QStringLiteral("序号"), true, true, false, {}, 50},
                                         {QStringLiteral("hh"), QStringLiteral("型号/名称")},
                                         {QStringLiteral("djh"), QStringLiteral("合同/订单号")},
                                         {QStringLiteral("ygbh"), QStringLiteral("员工编号")},
                                         {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
                                         {QStringLiteral("bmmc"), QStringLiteral("部门")},
                                         {QStringLiteral("gxbh"), QStringLiteral("工序编号")},
                                         {QStringLiteral("gxmc"), QStringLiteral("工序名称")},
                                         {QStringLiteral("dw"), QStringLiteral("单位")},
                                         {QStringLiteral("gxdj"), QStringLiteral("工序单价")},
                                         {QStringLiteral("sl"), QStringLiteral("数量")},
                                         {QStringLiteral("je2"), QStringLiteral("金额")},
                                         {QStringLiteral("rq"), QStringLiteral("日期")},
                                         {QStringLiteral("bzsm"), QStringLiteral("备注")},
                                         {QStringLiteral("czy"), QStringLiteral("操作员")},
                                         {QStringLiteral("nf"), QStringLiteral("工资年份")},
                                         {QStringLiteral("yf"), QStringLiteral("月份")},
                                         {QStringLiteral("bmmc"), QStringLiteral("所属部门")}});

    sb1 = new PanelStatusBar({QStringLiteral("总记录数："), QString(), QStringLiteral("合计金额："), QString()}, 160);
    sb1->setObjectName(QStringLiteral("sb1"));

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(sb1);

    connectCommand(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connectCommand(spSkinButton6, &QPushButton::clicked, this, [this] { BitBtn4->click(); });
    connectCommand(spSkinButton7, &QPushButton::clicked, this, [this] { spSkinButton7Click(); });
    connectCommand(spSkinButton8, &QPushButton::clicked, this, [this] { spSkinButton8Click(); });
    connectCommand(spSkinButton12, &QPushButton::clicked, this, [this] { spSkinButton12Click(); });
    connectCommand(spSkinButton9, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(DBGrid2, &ListGridView::clicked, this, [this] { DBGrid2CellClick(); });
    connectCommand(Edit2->button(), &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connectCommand(Edit14->button(), &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    return page;
}

QString TFormgzlr2::headerText(const QString &component) const
{
    QWidget *widget = m_header.value(component);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(widget))
        return box->currentText();
    return QString();
}

void TFormgzlr2::focusSheetColumn(int position)
{
    DBGrid1->setFocus(Qt::OtherFocusReason);
    DBGrid1->setCurrentColumn(position);
}

bool TFormgzlr2::confirmOverQuantity(const QString &line1, const QString &line2)
{
    return TFormccts::Confirm(this, line1, line2);
}

void TFormgzlr2::closeEvent(QCloseEvent *event)
{
    if (!m_closed && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// A. The sheet is emptied, whatever another entry screen left in it, and gets its blank rows.
void TFormgzlr2::FormShow()
{
    dbhouse->EntryScreenId = 1;
    move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
    {
        Transaction transaction;
        Dataset *qc = dbhouse->qc;
        qc->close();
        qc->clearSql();
        qc->addSql(QStringLiteral("delete from jjgz_sgk   "));
        qc->exec();
        dbhouse->AddBlankSheetRows(100);
        transaction.commit();
    }
    Edit1->clear();
    Edit3->clear();
    Edit4->setText(TextFormat::dateText(QDate::currentDate()));
    Edit5->setText(currentYear());
    ComboBox1->setEditText(currentMonth());
    Edit6->clear();
    Edit7->setText(currentYear());
    ComboBox3->setEditText(currentMonth());
    Edit9->clear();
    FillDepartmentList(ComboBox2);
    dbhouse->ReopenSheet();
    Edit10->clear();
    Edit11->clear();
    pg1->setCurrentIndex(0);
}

// Q. Unsaved quantities make the close ask first; the row being typed is posted before the sheet is judged.
bool TFormgzlr2::FormCloseQuery()
{
    bool unsaved = true; // also when the sheet cannot be judged
    runCommand([this, &unsaved] {
        const bool pending = !postPendingRow();
        dbhouse->RefreshSheetTotals(sb2);
        Dataset *q = dbhouse->qcx;
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("select count(*) as expr1001 from jjgz_sgk where sl<>0 "));
        q->open();
        unsaved = pending || q->asInteger(QStringLiteral("expr1001")) > 0;
        q->close();
    });
    if (unsaved &&
        !messages().ask(QStringLiteral("输入的数据还没有保存，您确定要关闭本窗体吗(建议先保存数据，再关闭窗体)？"),
                        QStringLiteral("询问")))
        return false;
    runCommand([] {
        Dataset *qc = dbhouse->qc;
        qc->close();
        qc->clearSql();
        qc->addSql(QStringLiteral("delete from jjgz_sgk "));
        qc->exec();
        qc->close();
    });
    dbhouse->qsg->close();
    dbhouse->qsum->close();
    return true;
}

void TFormgzlr2::FormClose()
{
    m_closed = true;
    dbhouse->unregisterEntryScreen(this);
    dbhouse->qsg->close();
    dbhouse->qsum->close();
    dbhouse->qsgcx->close();
}

void TFormgzlr2::pg1Change(int index)
{
    if (index == 1)
        BitBtn4->click();
}

void TFormgzlr2::Edit1KeyPress() { BitBtn5Click(); }

// B. Employee lookup by number, name or initials (contains).
void TFormgzlr2::BitBtn5Click()
{
    PickEmployee(
        this, QStringLiteral("%") + Edit1->text() + QStringLiteral("%"),
        [this, q = dbhouse->qdcry] {
            Edit1->setText(q->asString(QStringLiteral("ygbh")));
            Edit10->setText(q->asString(QStringLiteral("ygxm")));
            Edit11->setText(q->asString(QStringLiteral("bmmc")));
            Edit3->setFocus(Qt::OtherFocusReason);
            // After a pick dialog the edit sees no focus leaving it: Enter took it straight to the dialog.
            Edit1->button()->hide();
        },
        Edit1);
}

void TFormgzlr2::Edit3KeyPress() { BitBtn6Click(); }

// C. The picked order's number goes to the header and its model into every sheet row.
void TFormgzlr2::BitBtn6Click()
{
    if (!postPendingRow())
        return;
    QString order;
    QString model;
    const bool picked = TFormdcddcx::PickOrder(this, [&order, &model] {
        order = dbhouse->qdcdd->asString(QStringLiteral("htbh"));
        model = dbhouse->qdcdd->asString(QStringLiteral("hh"));
    });
    Edit3->button()->hide(); // also when Enter, not the button, opened the picker
    if (!picked)
        return;
    Edit3->setText(order);
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update jjgz_sgk set hh= :hh "));
    q->setParam(QStringLiteral("hh"), TextFormat::nonNullText(model));
    q->exec();
    dbhouse->ReopenSheet();
    Edit4->setFocus(Qt::OtherFocusReason);
}

bool TFormgzlr2::startChecks()
{
    const QList<QPair<QWidget *, QString>> required = {{Edit4, QStringLiteral("日期不能为空！")},
                                                       {Edit1, QStringLiteral("员工号不能为空！")},
                                                       {Edit5, QStringLiteral("年份不能为空！")},
                                                       {ComboBox1, QStringLiteral("月份不能为空！")}};
    for (const auto &[widget, message] : required) {
        const auto *edit = qobject_cast<QLineEdit *>(widget);
        const QString text = edit ? edit->text() : static_cast<QComboBox *>(widget)->currentText();
        if (text.isEmpty()) {
            messages().showMessage(message);
            return false;
        }
    }
    return true;
}

// The order number must name an order while the over-quantity reminder is on.
bool TFormgzlr2::orderChecks()
{
    if (Edit3->text().isEmpty()) {
        messages().showMessage(QStringLiteral("合同/订单号不能为空！"));
        Edit3->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from x_ddb where htbh= :htbh "));
    q->setParam(QStringLiteral("htbh"), Edit3->text());
    q->open();
    const int count = q->asInteger(QStringLiteral("expr1001"));
    q->close();
    if (count == 0) {
        messages().showMessage(QStringLiteral("合同/订单号录入不对，没有查到此合同订单号记录！"));
        Edit3->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// D. "新增": nothing is inserted, the sheet already holds its blank rows.
void TFormgzlr2::spSkinButton1Click()
{
    if (!startChecks())
        return;
    if (dbhouse->MaxQtyReminder == QStringLiteral("是") && !orderChecks())
        return;
    if (!postPendingRow())
        return;
    dbhouse->ReopenSheet();
    focusSheetColumn(ModelColumn);
}

void TFormgzlr2::Edit4KeyPress()
{
    if (!startChecks() || !postPendingRow())
        return;
    dbhouse->ReopenSheet();
    focusSheetColumn(ModelColumn);
}

// Posts the row being typed before the sheet is reopened; false when it is still pending (its post was refused
// with a message), so that nothing typed is dropped.
bool TFormgzlr2::postPendingRow()
{
    Dataset *qsg = dbhouse->qsg;
    if (!DBGrid1->commitOpenEditor())
        return false;
    if (qsg->isOpen() && qsg->isModified())
        qsg->post();
    return !qsg->isModified();
}

void TFormgzlr2::DBGrid1KeyPress(int column) { gridStep(column); }

void TFormgzlr2::DBGrid1EditButtonClick(int column) { gridStep(column); }

// E. What Enter or the ellipsis does depends on the column.
void TFormgzlr2::gridStep(int position)
{
    if (Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工号不能为空！"));
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Edit10->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工姓名不能为空！"));
        Edit10->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!dbhouse->qsg->hasRows())
        return;
    switch (position) {
    case ModelColumn:
        modelLookup();
        break;
    case ProcessColumn:
        processLookup();
        break;
    case 5:
    case 6:
    case 7:
        focusSheetColumn(position + 1);
        break;
    case QuantityColumn:
        acceptQuantity();
        break;
    default:
        break;
    }
}

// F. The model typed in the row, matched anywhere in the model's name. The row is not posted here.
void TFormgzlr2::modelLookup()
{
    if (dbhouse->MaxQtyReminder == QStringLiteral("是") && !orderChecks())
        return;
    Dataset *qsg = dbhouse->qsg;
    Dataset *q = dbhouse->qdchh;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_hhb  where hh like :hh  order by hh "));
    q->setParam(QStringLiteral("hh"), QStringLiteral("%") + qsg->asString(QStringLiteral("hh")) + QStringLiteral("%"));
    q->open();
    const PickResult result = PickLookup(
        q, [this] { return new TFormdchh(this); },
        [qsg, q] {
            qsg->edit();
            qsg->setValue(QStringLiteral("hh"), q->asString(QStringLiteral("hh")));
        },
        {.noRowMessage = QStringLiteral("没有您需要查询的数据(产品名称/型号记录没有找到)!")});
    q->close();
    focusSheetColumn(result == PickResult::NoRow ? ModelColumn : ProcessColumn);
}

void TFormgzlr2::clearProcessTicks(const QString &model)
{
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update sgkgx set sfxz= :t0 where hh= :hh "));
    q->setParam(QStringLiteral("t0"), false);
    q->setParam(QStringLiteral("hh"), model);
    q->exec();
}

// G. The process typed in the row (number, name or initials, contains) among the processes of the row's model.
void TFormgzlr2::processLookup()
{
    Dataset *qsg = dbhouse->qsg;
    const QString model = qsg->asString(QStringLiteral("hh"));
    clearProcessTicks(model);
    Dataset *q = dbhouse->qdcgx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from sgkgx where (gxbh like :gxbh or gxmc like :gxmc or pyzjh like :pyzjh ) and "
                             "hh= :hh    order by hh,gxbh "));
    const QString pattern = QStringLiteral("%") + qsg->asString(QStringLiteral("gxbh")) + QStringLiteral("%");
    q->setParam(QStringLiteral("gxbh"), pattern);
    q->setParam(QStringLiteral("gxmc"), pattern);
    q->setParam(QStringLiteral("pyzjh"), pattern);
    q->setParam(QStringLiteral("hh"), model);
    q->open();
    if (q->isEmpty()) {
        messages().messageBox(QStringLiteral("没有您需要查询的数据(请先添加好型号/名称的工序)!"),
                              QStringLiteral("软件提示"), MessageService::Icon::None);
        focusSheetColumn(ProcessColumn);
    } else if (q->recordCount() == 1) {
        // A fill that fails leaves what it set so far; the post says what was wrong.
        try {
            dbhouse->FillSheetRow(q, Tdbhouse::sheetHeaderFields(1));
            focusSheetColumn(QuantityColumn);
        } catch (const AppError &) {
        } catch (const Abort &) {
        }
    } else {
        multiSelectProcesses();
    }
    q->close();
}

// G step 5: the ticked processes fill rows that hold no process; a refused post ends the fill there.
void TFormgzlr2::multiSelectProcesses()
{
    Dataset *qsg = dbhouse->qsg;
    Dataset *q = dbhouse->qdcgx;
    // No tick outlives the dialog, whatever the clerk chose and however the fill ended.
    const auto clearTicks = qScopeGuard([] { runCommand([] { ProcessPicks::clearTicks(); }); });
    {
        TFormdcgx dialog(this);
        if (dialog.exec() != ModalResult::mrYes)
            return;
    }
    const QList<int> ticked = ProcessPicks::tickedRows(q);
    const auto fillRow = [qsg, q] {
        dbhouse->FillSheetRow(q, Tdbhouse::sheetHeaderFields(1));
        // A row that holds no model takes the process's own.
        if (qsg->asString(QStringLiteral("hh")).isEmpty())
            qsg->setValue(QStringLiteral("hh"), q->asString(QStringLiteral("hh")));
    };
    if (ticked.size() >= 2) {
        if (!ProcessPicks::fillFreeRows(qsg, q, ticked, fillRow))
            return;
    } else if (q->hasRows()) {
        // One tick is the clerk's pick; without a tick, the highlighted process is.
        if (ticked.size() == 1)
            q->moveTo(ticked.first());
        fillRow();
    }
    focusSheetColumn(QuantityColumn);
}

// I. A quantity that is neither 0 nor empty is accepted: the row is posted and the cursor goes to the next row.
void TFormgzlr2::acceptQuantity()
{
    Dataset *qsg = dbhouse->qsg;
    if (qsg->isNull(QStringLiteral("sl")) || qsg->asFloat(QStringLiteral("sl")) == 0) {
        messages().showMessage(QStringLiteral("数量不能为零或为空！"));
        focusSheetColumn(QuantityColumn);
        return;
    }
    // The header values reach the row in the post (qsgBeforePost).
    qsg->edit();
    if (!qsg->next())
        qsg->cancel(); // refused: the rules have said why
    dbhouse->RefreshSheetTotals(sb2);
    focusSheetColumn(ModelColumn);
}

// K. A click in the grid, or leaving it, posts the row when it has a model.
void TFormgzlr2::DBGrid1CellClick()
{
    Dataset *qsg = dbhouse->qsg;
    if (!qsg->hasRows() || Edit1->text().isEmpty() || qsg->asString(QStringLiteral("hh")).isEmpty())
        return;
    try {
        qsg->edit();
        qsg->post();
    } catch (const AppError &) {
    } catch (const Abort &) {
    }
}

// M. Save: the rows that carry an employee and a process become saved records, all in one transaction.
void TFormgzlr2::N1Click()
{
    if (Edit4->text().isEmpty()) {
        messages().showMessage(QStringLiteral("日期不能为空！"));
        return;
    }
    if (Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工号不能为空！"));
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Edit10->text().isEmpty()) {
        messages().showMessage(QStringLiteral("姓名不能为空！"));
        Edit10->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Edit5->text().isEmpty()) {
        messages().showMessage(QStringLiteral("年份不能为空！"));
        return;
    }
    if (ComboBox1->currentText().isEmpty()) {
        messages().showMessage(QStringLiteral("月份不能为空！"));
        return;
    }
    Dataset *qsg = dbhouse->qsg;
    if (!qsg->hasRows())
        return;
    // A date that does not convert, or a year or month out of range, stops the save before anything is written.
    const QDateTime rq = TextFormat::parseDateTime(Edit4->text());
    const int nf = TextFormat::parseWageYear(Edit5->text());
    const int yf = TextFormat::parseWageMonth(ComboBox1->currentText());
    // The current row is posted first; a refused row (the over-quantity prompt) is gone and the save goes on, but
    // a row still pending (its cell text was refused, with a message) stops it: the reopen would drop the row.
    qsg->edit();
    qsg->post();
    if (qsg->isModified())
        return;
    const QVariant currentIid = qsg->value(QStringLiteral("iid"));

    const QString ygbh = Edit1->text();
    const QString ygxm = Edit10->text();
    const QString pyzjh = PinyinInitials(ygxm);
    const QString bmmc = TextFormat::nonNullText(Edit11->text());
    const QString djh = TextFormat::nonNullText(Edit3->text());
    try {
        Transaction transaction;
        Dataset *qc = dbhouse->qc;
        const auto purge = [qc](const QString &sql, const char *param) {
            qc->close();
            qc->clearSql();
            qc->addSql(sql);
            if (param)
                qc->setParam(QLatin1String(param), QStringLiteral(""));
            qc->exec();
        };
        purge(QStringLiteral("delete from jjgz_sgk where ygbh is null and ygxm is null "), nullptr);
        purge(QStringLiteral("delete from jjgz_sgk where ygbh= :ygbh "), "ygbh");
        purge(QStringLiteral("delete from jjgz_sgk where gxbh  is null "), nullptr);
        purge(QStringLiteral("delete from jjgz_sgk where gxbh= :gxbh "), "gxbh");

        dbhouse->ReopenSheet();
        // Nothing left to save is not a success: the rollback keeps the sheet as it was.
        if (qsg->isEmpty())
            throw AppError(QStringLiteral("没有可保存的数据：没有一行同时有员工和工序！"));
        Dataset *qin = dbhouse->qin;
        qin->close();
        qin->clearSql();
        qin->addSql(QStringLiteral(
            "insert into jjgzbak(ygbh,ygxm,pyzjh,hh,gxbh,gxmc,gxdj,sl,je,nf,yf,rq,bmmc,czy,dw,djh,bzsm)"));
        qin->addSql(QStringLiteral(
            " values(:ygbh,:ygxm,:pyzjh,:hh,:gxbh,:gxmc,:gxdj,:sl,:je,:nf,:yf,:rq,:bmmc,:czy,:dw,:djh,:bzsm )"));
        qin->setParam(QStringLiteral("ygbh"), ygbh);
        qin->setParam(QStringLiteral("ygxm"), ygxm);
        qin->setParam(QStringLiteral("pyzjh"), TextFormat::nonNullText(pyzjh));
        qin->setParam(QStringLiteral("nf"), nf);
        qin->setParam(QStringLiteral("yf"), yf);
        qin->setParam(QStringLiteral("rq"), rq);
        qin->setParam(QStringLiteral("bmmc"), bmmc);
        qin->setParam(QStringLiteral("czy"), dbhouse->CurrentUserCode);
        qin->setParam(QStringLiteral("djh"), djh);
        for (qsg->first(); !qsg->eof(); qsg->next()) {
            for (const char *field : {"hh", "gxbh", "gxmc", "dw", "bzsm"})
                qin->setParam(QLatin1String(field), TextFormat::nonNullText(qsg->asString(QLatin1String(field))));
            qin->setParam(QStringLiteral("gxdj"), qsg->asFloat(QStringLiteral("gxdj")));
            qin->setParam(QStringLiteral("sl"), qsg->asFloat(QStringLiteral("sl")));
            qin->setParam(QStringLiteral("je"), qsg->asFloat(QStringLiteral("je2")));
            qin->exec();
        }
        purge(QStringLiteral("delete from jjgz_sgk "), nullptr);
        dbhouse->AddBlankSheetRows(100);
        transaction.commit();
    } catch (const AppError &) {
        // Rolled back: the sheet is shown as it was, on the row the clerk was on.
        try {
            dbhouse->ReopenSheet();
            if (!currentIid.isNull())
                qsg->locate(QStringLiteral("iid"), currentIid);
        } catch (const AppError &) {
        }
        throw;
    }
    dbhouse->ReopenSheet();
    sb2->setPanelText(1, QString());
    sb2->setPanelText(3, QString());
    clearHeader();
    messages().showMessage(QStringLiteral("数据保存成功！"));
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormgzlr2::clearHeader()
{
    Edit1->clear();
    Edit10->clear();
    Edit11->clear();
    Edit3->clear();
}

// N. Deletes the current row.
void TFormgzlr2::spSkinButton4Click()
{
    Dataset *qsg = dbhouse->qsg;
    if (!messages().ask(QStringLiteral("您确定要删除工序编号为：") + qsg->asString(QStringLiteral("gxbh")) +
                            QStringLiteral("的记录吗？"),
                        QStringLiteral("询问")))
        return;
    const QVariant iid = qsg->value(QStringLiteral("iid"));
    qsg->cancel(); // the pending edit belongs to the row going away
    Dataset *qc = dbhouse->qc;
    qc->close();
    qc->clearSql();
    qc->addSql(QStringLiteral("delete from jjgz_sgk  where iid= :iid "));
    qc->setParam(QStringLiteral("iid"), iid);
    qc->exec();
    dbhouse->RefreshSheetTotals(sb2);
    dbhouse->ReopenSheet();
}

// O. Voids the sheet: 100 blank rows again and an empty header, date, year and month kept.
void TFormgzlr2::spSkinButton5Click()
{
    if (!messages().ask(QStringLiteral("您确定要作废此次录入的数据吗"), QStringLiteral("询问")))
        return;
    dbhouse->qsg->cancel();
    {
        Transaction transaction;
        Dataset *qc = dbhouse->qc;
        qc->close();
        qc->clearSql();
        qc->addSql(QStringLiteral("delete from jjgz_sgk   "));
        qc->exec();
        dbhouse->AddBlankSheetRows(100);
        transaction.commit();
    }
    dbhouse->RefreshSheetTotals(sb2);
    dbhouse->ReopenSheet();
    sb2->setPanelText(1, QString());
    sb2->setPanelText(3, QString());
    clearHeader();
}

// P. Fifty more blank rows; the rows typed so far stay.
void TFormgzlr2::N501Click()
{
    if (!postPendingRow())
        return;
    dbhouse->AddBlankSheetRows(50);
    dbhouse->RefreshSheetTotals(sb2);
    dbhouse->ReopenSheet();
}

// B of the query tab: the list and its total, under the same filters.
void TFormgzlr2::BitBtn4Click()
{
    Dataset *list = dbhouse->qsgcx;
    Dataset *sum = dbhouse->qsum;
    list->close();
    sum->close();
    list->clearSql();
    sum->clearSql();
    list->addSql(QStringLiteral("select * from jjgzbak where (ygxm like :ygxm or pyzjh like :pyzjh )"));
    sum->addSql(
        QStringLiteral("select sum(gxdj*sl) as expr1001 from jjgzbak where (ygxm like :ygxm or pyzjh like :pyzjh )"));
    const auto both = [list, sum](const QString &clause, const QString &param, const QVariant &value) {
        list->addSql(clause);
        sum->addSql(clause);
        list->setParam(param, value);
        sum->setParam(param, value);
    };
    const QString name = Edit6->text() + QStringLiteral("%");
    list->setParam(QStringLiteral("ygxm"), name);
    list->setParam(QStringLiteral("pyzjh"), name);
    sum->setParam(QStringLiteral("ygxm"), name);
    sum->setParam(QStringLiteral("pyzjh"), name);
    if (!Edit7->text().isEmpty())
        both(QStringLiteral(" and nf= :rq0 "), QStringLiteral("rq0"), TextFormat::parseInteger(Edit7->text()));
    if (!ComboBox3->currentText().isEmpty())
        both(QStringLiteral(" and yf= :rq1 "), QStringLiteral("rq1"),
             TextFormat::parseInteger(ComboBox3->currentText()));
    if (!Edit9->text().isEmpty())
        both(QStringLiteral(" and gxbh= :gxbh "), QStringLiteral("gxbh"), Edit9->text());
    if (!ComboBox2->currentText().isEmpty())
        both(QStringLiteral(" and bmmc= :bmmc "), QStringLiteral("bmmc"), ComboBox2->currentText());
    if (!Edit2->text().isEmpty())
        both(QStringLiteral(" and djh like :djh "), QStringLiteral("djh"), Edit2->text() + QStringLiteral("%"));
    if (!Edit12->text().isEmpty())
        both(QStringLiteral(" and rq>= :rq5 "), QStringLiteral("rq5"), TextFormat::parseDateTime(Edit12->text()));
    if (!Edit13->text().isEmpty())
        both(QStringLiteral(" and rq<= :rq6 "), QStringLiteral("rq6"), TextFormat::parseDateTime(Edit13->text()));
    if (!Edit14->text().isEmpty())
        both(QStringLiteral(" and hh= :hh "), QStringLiteral("hh"), Edit14->text());
    if (rbb1->isChecked())
        list->addSql(QStringLiteral(" order by ygxm,iid "));
    else if (rbb2->isChecked())
        list->addSql(QStringLiteral(" order by hh,gxbh,iid "));
    else if (rbb3->isChecked())
        list->addSql(QStringLiteral(" order by rq,iid "));
    else
        list->addSql(QStringLiteral(" order by iid "));
    list->open();
    sum->open();
    sb1->setPanelText(1, QString::number(list->recordCount()));
    sb1->setPanelText(3, TextFormat::numberText(sum->asFloat(QStringLiteral("expr1001"))));
}

// F of the query tab: deletes the current saved record.
void TFormgzlr2::spSkinButton7Click()
{
    Dataset *list = dbhouse->qsgcx;
    if (!list->hasRows())
        return;
    if (!messages().ask(QStringLiteral("您确定要删除工序编号为：") + list->asString(QStringLiteral("gxbh")) +
                            QStringLiteral("的记录吗？"),
                        QStringLiteral("询问")))
        return;
    Dataset *qc = dbhouse->qc;
    qc->close();
    qc->clearSql();
    qc->addSql(QStringLiteral("delete from jjgzbak  where iid= :iid "));
    qc->setParam(QStringLiteral("iid"), list->value(QStringLiteral("iid")));
    qc->exec();
    BitBtn4Click();
}

// The clicked record, for the lists that find it again after an edit.
void TFormgzlr2::DBGrid2CellClick()
{
    Dataset *list = dbhouse->qsgcx;
    if (list->hasRows())
        dbhouse->CurRecordId = list->asInteger(QStringLiteral("iid"));
}

void TFormgzlr2::spSkinButton8Click() { ExportGridToXls(DBGrid2); }

// I of the query tab: deletes one employee's saved records of one wage month, whatever screen entered them.
void TFormgzlr2::spSkinButton12Click()
{
    TFormqczd dialog(this);
    dialog.Edit3->setText(currentYear());
    dialog.Edit4->setText(currentMonth());
    if (dialog.exec() != ModalResult::mrYes)
        return;
    if (dialog.Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工编号不能为空"));
        return;
    }
    const int nf = TextFormat::parseInteger(dialog.Edit3->text());
    const int yf = TextFormat::parseInteger(dialog.Edit4->text());
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from jjgzbak where nf= :nf and yf= :yf and ygbh= :ygbh "));
    q->setParam(QStringLiteral("nf"), nf);
    q->setParam(QStringLiteral("yf"), yf);
    q->setParam(QStringLiteral("ygbh"), dialog.Edit1->text());
    q->exec();
    BitBtn4Click();
    messages().showMessage(QStringLiteral("数据清除成功！"));
}

void TFormgzlr2::BitBtn7Click()
{
    TFormdcddcx::PickOrder(this, [this] { Edit2->setText(dbhouse->qdcdd->asString(QStringLiteral("htbh"))); });
}

void TFormgzlr2::BitBtn8Click()
{
    PickModelName(this, QStringLiteral("select * from x_hhb where hh like :hh  "), Edit14->text() + QStringLiteral("%"),
                  Edit14);
}
