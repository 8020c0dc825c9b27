#include "entryscreen.h"

#include <QAction>
#include <QApplication>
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
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/apperror.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/pick/recordlookups.h"
#include "core/pick/tformdcddcx.h"
#include "core/pick/tformdchh.h"
#include "core/requiredfields.h"
#include "core/text/pinyininitials.h"
#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/sheetgridview.h"
#include "core/widgets/wheeltogridfilter.h"
#include "pieceentry/entrysheet.h"
#include "pieceentry/monthbox.h"
#include "pieceentry/processpicks.h"
#include "pieceentry/tformccts.h"
#include "pieceentry/tformdcgx.h"

namespace {

// The screen whose rules write the sheet's rows: the one shown last.
EntryScreen *SheetOwner = nullptr;

// "第1、3行…；第2行…": each kind of row a check refuses, with its row numbers at its first "%1"; kinds without rows
// are left out. What follows the row numbers (a number the clerk typed) is taken as it stands.
QString NamedRows(const QList<std::pair<QString, QStringList>> &kinds)
{
    QStringList parts;
    for (const auto &[text, rows] : kinds) {
        if (rows.isEmpty())
            continue;
        const qsizetype at = text.indexOf(QLatin1String("%1"));
        parts << text.left(at) + rows.join(QStringLiteral("、")) + text.mid(at + 2);
    }
    return parts.join(QStringLiteral("；"));
}

// The employee whose number is `number`, matched as the database matches numbers, for a row or header showing
// `name`: false when none is on file. Else `take` gets the employee (on qdcry), unless number and name are the
// employee's as on file: what shows the employee already (its workshop perhaps typed over) keeps what it has.
bool EmployeeOnFile(const QString &number, const QString &name,
                    const std::function<void(const Dataset &employee)> &take)
{
    Dataset *q = dbhouse->qdcry;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from ryk where ygbh= :ygbh "));
    q->setParam(QStringLiteral("ygbh"), number);
    q->open();
    const auto closeList = qScopeGuard([q] { q->close(); });
    if (q->isEmpty())
        return false;
    if (number != q->asString(QStringLiteral("ygbh")) || name != q->asString(QStringLiteral("ygxm")))
        take(*q);
    return true;
}

// An employee into the sheet's current row, put into edit mode, as the lookup of a row's employee fills it.
void TakeEmployee(Dataset &sheet, const Dataset &employee)
{
    sheet.edit();
    sheet.setValue(QStringLiteral("ygbh"), employee.asString(QStringLiteral("ygbh")));
    sheet.setValue(QStringLiteral("ygxm"), employee.asString(QStringLiteral("ygxm")));
    sheet.setValue(QStringLiteral("bmmc"), employee.asString(QStringLiteral("bmmc")));
    sheet.setValue(QStringLiteral("pyzjh"),
                   TextFormat::nonNullText(PinyinInitials(employee.asString(QStringLiteral("ygxm")))));
}

} // namespace

EntryScreen::EntryScreen(const QString &name, const QString &caption, QWidget *parent) : FormShownOnce<QWidget>(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // closes through "返回" only
    setWindowState(Qt::WindowMaximized);

    Edit4 = new DateEdit;
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit5 = NamedEdit(QStringLiteral("Edit5"));
    Edit4->setNextFocus(Edit5);
    ComboBox1 = MonthBox(QStringLiteral("ComboBox1"));
}

ButtonEdit *EntryScreen::LookupEdit(const QString &name, const QString &buttonName)
{
    auto *edit = new ButtonEdit;
    edit->setObjectName(name);
    edit->button()->setObjectName(buttonName);
    edit->setStyleSheet(QStringLiteral("background-color: aqua"));
    return edit;
}

QLineEdit *EntryScreen::ModelEdit()
{
    QLineEdit *edit = NamedEdit(QStringLiteral("Edit1"));
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setStyleSheet(QStringLiteral("background-color: palette(light)"));
    return edit;
}

QList<EntryScreen::HeaderCell> EntryScreen::dateCells(QPoint date, QPoint year, QPoint month) const
{
    return {{QStringLiteral("填单日期"), Edit4->withButton(nullptr, 2), date.x(), date.y()},
            {QStringLiteral("工资所属年份"), Edit5, year.x(), year.y()},
            {QStringLiteral("工资所属月份"), ComboBox1, month.x(), month.y()}};
}

QList<EntryScreen::HeaderCell> EntryScreen::EmployeeCells(ButtonEdit *number, QLineEdit *name, QLineEdit *workshop)
{
    return {{QStringLiteral("员工号\n或姓名"), number->withButton(nullptr, 2), 0, 0},
            {QStringLiteral("姓名"), name, 0, 2},
            {QStringLiteral("车间"), workshop, 0, 4}};
}

QList<GridColumn> EntryScreen::ProcessColumns()
{
    return {{QStringLiteral("gxbh"), QStringLiteral("工序编号"), true, false, true, LookupColour, 100},
            {QStringLiteral("gxmc"), QStringLiteral("工序名称"), true, false, false, {}, 200},
            {QStringLiteral("dw"), QStringLiteral("单位")},
            {QStringLiteral("gxdj"), QStringLiteral("工序单价")},
            {QStringLiteral("sl"), QStringLiteral("数量")},
            {QStringLiteral("je"), QStringLiteral("金额")}};
}

QList<GridColumn> EntryScreen::ModelProcessColumns()
{
    return QList<GridColumn>{
               {QStringLiteral("hh"), QStringLiteral("型号/产品名称"), true, false, true, LookupColour, 160}} +
           ProcessColumns() + QList<GridColumn>{RemarkColumn()};
}

GridColumn EntryScreen::RemarkColumn()
{
    return {QStringLiteral("bzsm"), QStringLiteral("备注"), true, false, false, {}, 160};
}

SavedRecordsOptions EntryScreen::ModelSheetRecords()
{
    SavedRecordsOptions options;
    options.prefixFilters = true;
    options.orderPicker = false;
    options.modelSort = QStringLiteral(" order by hh collate pinyin,iid ");
    options.hiddenDateEdit = true;
    return options;
}

void EntryScreen::onLookup(ButtonEdit *edit, const std::function<void()> &lookUp)
{
    connectCommand(edit, &QLineEdit::returnPressed, this, lookUp);
    connectCommand(edit->button(), &QPushButton::clicked, this, lookUp);
}

EntryScreen::~EntryScreen() { releaseSheet(); }

// The sheet is emptied, whatever another entry screen left in it, and gets the mode's blank rows; the date is
// today, the wage year and month the current ones. The cursor waits in the sheet's key, the header's first field,
// so that what the clerk types at once goes there.
void EntryScreen::FormShow()
{
    takeSheet();
    if (m_header.placed)
        move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
    emptySheet(m_header.blankRows);
    reopenSheet();
    emptyHeader();
    const QDate today = QDate::currentDate();
    Edit4->setText(TextFormat::dateText(today));
    Edit5->setText(today.toString(QStringLiteral("yyyy")));
    ComboBox1->setEditText(today.toString(QStringLiteral("MM")));
    savedRecords->presets();
    pg1->setCurrentIndex(0);
    m_header.key->setFocus();
}

void EntryScreen::takeSheet()
{
    SheetOwner = this;
    dbhouse->qsg->beforePost = [this](Dataset &sheet) {
        followRowProcess();
        followRowEmployee();
        m_rules.beforeWrite(sheet, m_savingRow ? nullptr : &m_accepted);
    };
    // The totals show the sheet as it is, whatever wrote the row.
    dbhouse->qsg->afterPost = [this](Dataset &) { showTotals(); };
}

// Runs as the edit of a row starts (a header model that changed since the row was written is taken before the
// first key typed), after every change of the row, and before its write. Models and numbers are compared as the
// database compares them.
void EntryScreen::followRowProcess()
{
    Dataset *qsg = dbhouse->qsg;
    if (SheetOwner != this || !qsg->isModified())
        return;
    const ShownProcess now{m_rules.modelOf(*qsg), qsg->asString(QStringLiteral("gxbh"))};
    const ShownProcess shown = m_processShown.value_or(ShownProcess{
        qsg->storedValue(QStringLiteral("hh")).toString(), qsg->storedValue(QStringLiteral("gxbh")).toString()});
    const bool numberChanged = !Tdbhouse::SameText(now.number, shown.number);
    const bool modelChanged = !Tdbhouse::SameText(now.model, shown.model);
    if (!numberChanged && !modelChanged)
        return;
    m_processShown = now;
    // A model given to a row without a process number leaves it as it is.
    if (numberChanged || !now.number.isEmpty())
        m_rules.followProcess(*qsg);
}

// Only a changed number or name, or a row without a name, is looked up: a row written as it was stored costs no
// statement.
void EntryScreen::followRowEmployee()
{
    Dataset *qsg = dbhouse->qsg;
    const QString number = qsg->asString(QStringLiteral("ygbh"));
    const QString name = qsg->asString(QStringLiteral("ygxm"));
    if (!m_rules.employeeFromRow() || number.isEmpty() ||
        (!name.isEmpty() && Tdbhouse::SameText(number, qsg->storedValue(QStringLiteral("ygbh")).toString()) &&
         Tdbhouse::SameText(name, qsg->storedValue(QStringLiteral("ygxm")).toString())))
        return;
    EmployeeOnFile(number, name, [qsg](const Dataset &employee) { TakeEmployee(*qsg, employee); });
}

void EntryScreen::releaseSheet()
{
    if (SheetOwner != this)
        return;
    SheetOwner = nullptr;
    if (!dbhouse)
        return;
    dbhouse->qsg->beforePost = [](Dataset &) { throw Abort(); };
    dbhouse->qsg->afterPost = nullptr;
}

QWidget *EntryScreen::buildSheetPage(const QList<HeaderCell> &cells, const QStringList &hints,
                                     const QString &voidCaption, const QList<GridColumn> &columns)
{
    auto *group = new QGroupBox(QStringLiteral("数据录入"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *header = new QGridLayout(group);
    for (const HeaderCell &cell : cells) {
        if (cell.label.isEmpty()) {
            header->addWidget(cell.field, cell.row, cell.column);
            continue;
        }
        header->addWidget(new QLabel(cell.label), cell.row, cell.column);
        header->addWidget(cell.field, cell.row, cell.column + 1);
        header->setColumnStretch(cell.column + 1, 1);
    }
    const int span = header->columnCount();

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));

    QPushButton *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("新增"));
    QPushButton *spSkinButton3 = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("保存F2"));
    QPushButton *spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("删除一条"));
    QPushButton *spSkinButton5 = CommandButton(QStringLiteral("spSkinButton5"), voidCaption);
    QPushButton *spSkinButton2 = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("返回"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {spSkinButton1, spSkinButton3, spSkinButton4, spSkinButton5, spSkinButton2})
        buttons->addWidget(button);
    buttons->addStretch();
    int row = header->rowCount();
    header->addLayout(buttons, row++, 0, 1, span);
    for (int i = 0; i < hints.size(); ++i) {
        auto *hint = new QLabel(hints[i]);
        hint->setObjectName(QStringLiteral("Label%1").arg(20 + i));
        hint->setStyleSheet(QStringLiteral("color: red"));
        hint->setWordWrap(true);
        header->addWidget(hint, row++, 0, 1, span);
    }

    DBGrid1 = new SheetGridView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(dbhouse->qsg, columns);
    connect(dbhouse->qsg, &Dataset::stateChanged, this, [this] {
        m_processShown.reset();
        followRowProcess();
    });
    connect(dbhouse->qsg, &Dataset::rowChanged, this, [this] { followRowProcess(); });
    for (const GridColumn &column : columns)
        m_columnFields << column.field;

    sb2 = new PanelStatusBar({QStringLiteral("合计数量"), QString(), QStringLiteral("合计金额"), QString()}, 160);
    sb2->setObjectName(QStringLiteral("sb2"));

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(sb2);

    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(spSkinButton3, &QPushButton::clicked, this, [this] { N1->trigger(); });
    connectCommand(spSkinButton4, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(spSkinButton5, &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(DBGrid1, &SheetGridView::enterPressed, this, [this](int column) { gridStep(column); });
    connectCommand(DBGrid1, &SheetGridView::ellipsisClicked, this, [this](int column) { gridStep(column); });
    connectCommand(DBGrid1, &SheetGridView::clicked, this, [this] { DBGrid1CellClick(); });
    // Leaving the grid for "保存F2" or "删除一条" leaves the row being typed to the command, which writes or deletes
    // it after its own checks and questions: a click saves as F2 does.
    connectCommand(DBGrid1, &SheetGridView::exited, this, [this, spSkinButton3, spSkinButton4] {
        if (QApplication::focusWidget() != spSkinButton3 && QApplication::focusWidget() != spSkinButton4)
            DBGrid1CellClick();
    });
    return page;
}

void EntryScreen::finishScreen(QWidget *sheetPage, const SavedRecordsOptions &options, const QString &moreRowsCaption,
                               const SheetRules &rules, const HeaderRole &header, const SheetSave &save)
{
    savedRecords = new SavedRecordsTab(options);
    pg1 = new QTabWidget;
    pg1->setObjectName(QStringLiteral("pg1"));
    pg1->addTab(sheetPage, QStringLiteral("计件工资录入"));
    pg1->addTab(savedRecords, QStringLiteral("计件工资查询"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pg1);

    popsave = new QMenu(this);
    popsave->setObjectName(QStringLiteral("popsave"));
    N1 = popsave->addAction(QStringLiteral("保存"));
    N1->setObjectName(QStringLiteral("N1"));
    N1->setShortcut(Qt::Key_F2);
    N1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (!moreRowsCaption.isEmpty()) {
        popsave->addSeparator()->setObjectName(QStringLiteral("N2"));
        N501 = popsave->addAction(moreRowsCaption);
        N501->setObjectName(QStringLiteral("N501"));
        connectCommand(N501, &QAction::triggered, this, [this] { N501Click(); });
    }
    addAction(N1); // F2 anywhere on the screen
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popsave->popup(mapToGlobal(pos)); });
    connectCommand(N1, &QAction::triggered, this, [this] { N1Click(); });
    connectCommand(pg1, &QTabWidget::currentChanged, this, [this](int index) { pg1Change(index); });
    connectCommand(savedRecords->spSkinButton9, &QPushButton::clicked, this, [this] { CloseScreen(this); });

    new WheelToGridFilter(this, {DBGrid1, static_cast<QAbstractItemView *>(savedRecords->DBGrid2)});

    m_rules = rules;
    m_header = header;
    m_save = save;
    m_rules.confirmExcess = [this](const QString &line1, const QString &line2) {
        return TFormccts::Confirm(this, line1, line2);
    };
    m_rules.refused = [this](const QString &field) {
        showTotals();
        focusSheetField(field);
    };
}

void EntryScreen::setEmployeeHeader(ButtonEdit *number, QLineEdit *name, QLineEdit *workshop, QWidget *next)
{
    m_employeeHeader = EmployeeHeader{number, name, workshop};
    const auto lookUp = [this, number, next] {
        PickEmployee(
            this, QStringLiteral("%") + number->text() + QStringLiteral("%"),
            [this, next, q = dbhouse->qdcry] {
                takeHeaderEmployee(*q);
                next->setFocus();
            },
            number);
    };
    onLookup(number, lookUp);
    connectCommand(name, &QLineEdit::returnPressed, this, [workshop] { workshop->setFocus(); });
    connectCommand(workshop, &QLineEdit::returnPressed, this, [next] { next->setFocus(); });
}

void EntryScreen::takeHeaderEmployee(const Dataset &employee)
{
    m_employeeHeader->number->setText(employee.asString(QStringLiteral("ygbh")));
    m_employeeHeader->name->setText(employee.asString(QStringLiteral("ygxm")));
    m_employeeHeader->workshop->setText(employee.asString(QStringLiteral("bmmc")));
    m_employeeHeader->lookedUp = employee.asString(QStringLiteral("ygbh"));
}

bool EntryScreen::headerEmployeeOnFile()
{
    if (!m_employeeHeader)
        return true;
    const QString number = m_employeeHeader->number->text();
    if (Tdbhouse::SameText(number, m_employeeHeader->lookedUp))
        return true;
    if (EmployeeOnFile(number, m_employeeHeader->name->text(),
                       [this](const Dataset &employee) { takeHeaderEmployee(employee); }))
        return true;
    messages().showMessage(
        QStringLiteral("员工编号“%1”没有员工信息，本次没有保存任何数据！请改正员工编号后再保存。").arg(number));
    m_employeeHeader->number->setFocus();
    return false;
}

void EntryScreen::lookUpHeaderModel(QLineEdit *edit, const QString &sql, const QString &pattern, QWidget *next)
{
    QLineEdit picked;
    const PickResult result = PickModelName(this, sql, pattern, &picked);
    if (result == PickResult::Copied)
        changeHeaderModel(edit, picked.text());
    if (result != PickResult::NoRow)
        next->setFocus();
}

bool EntryScreen::changeHeaderModel(QLineEdit *edit, const QString &model)
{
    edit->setText(model);
    return true;
}

void EntryScreen::pickHeaderOrder(ButtonEdit *order, const std::function<bool(const QString &model)> &takeModel,
                                  QWidget *next)
{
    QString number;
    QString model;
    const auto copy = [&number, &model] {
        number = dbhouse->qdcdd->asString(QStringLiteral("htbh"));
        model = dbhouse->qdcdd->asString(QStringLiteral("hh"));
    };
    // A typed number that names an order is taken; any other text is what the picker lists orders by.
    const bool picked = knownOrder(order->text(), copy) || TFormdcddcx::PickOrder(this, copy, order->text());
    if (!picked)
        return;
    order->setText(number);
    if (takeModel(model))
        next->setFocus();
}

bool EntryScreen::knownOrder(const QString &number, const std::function<void()> &copy)
{
    if (number.isEmpty())
        return false;
    Dataset *q = dbhouse->qdcdd;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_ddb where htbh= :htbh "));
    q->setParam(QStringLiteral("htbh"), number);
    q->open();
    const bool known = !q->isEmpty();
    if (known)
        copy();
    q->close();
    return known;
}

void EntryScreen::setHeaderOrder(ButtonEdit *order, QLineEdit *model, QWidget *next)
{
    onLookup(order, [this, order, model, next] {
        pickHeaderOrder(
            order, [this, model](const QString &picked) { return changeHeaderModel(model, picked); }, next);
    });
}

void EntryScreen::headerPathToGrid(const QString &field, bool firstRow)
{
    connectCommand(Edit4, &QLineEdit::returnPressed, this, [this] { Edit5->setFocus(); });
    connectCommand(Edit5, &QLineEdit::returnPressed, this, [this] { ComboBox1->setFocus(); });
    connectCommand(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, [this, field, firstRow] {
        if (firstRow) {
            if (!postPendingRow())
                return;
            dbhouse->qsg->first();
        }
        focusSheetField(field);
    });
}

void EntryScreen::startEntry(bool withOrder)
{
    if (!headerFilled() || (withOrder && m_rules.order && !headerOrderChecks()) || !postPendingRow())
        return;
    reopenSheet();
    focusSheetField(m_header.startField);
}

bool EntryScreen::saveChecks() { return headerFilled() && headerEmployeeOnFile(); }

void EntryScreen::N1Click()
{
    if (!saveChecks() || !saveSheet())
        return;
    emptyTotals();
    if (m_header.savedEmpties)
        emptyHeader();
    messages().showMessage(QStringLiteral("数据保存成功！"));
    if (m_header.savedEmpties)
        m_header.emptied.first()->setFocus();
}

// "作废": the sheet as on showing; the header and the totals are emptied only where the mode says so.
void EntryScreen::spSkinButton5Click()
{
    if (!messages().ask(QStringLiteral("您确定要作废此次录入的数据吗"), QStringLiteral("询问")))
        return;
    dbhouse->qsg->cancel();
    emptySheet(m_header.blankRows);
    showTotals();
    if (!m_header.reorderedBy.isEmpty())
        m_sheetOrder = m_header.reorderedBy;
    reopenSheet();
    if (!m_header.voidEmpties)
        return;
    emptyTotals();
    emptyHeader();
}

void EntryScreen::emptyTotals()
{
    sb2->setPanelText(1, QString());
    sb2->setPanelText(3, QString());
}

void EntryScreen::emptyHeader()
{
    for (QLineEdit *edit : std::as_const(m_header.emptied))
        edit->clear();
    if (m_employeeHeader)
        m_employeeHeader->lookedUp.clear();
}

void EntryScreen::setGridSteps(const QHash<QString, std::function<void()>> &steps, const QStringList &moveOn)
{
    for (auto it = steps.cbegin(); it != steps.cend(); ++it)
        m_gridSteps.insert(sheetColumn(it.key()), it.value());
    for (const QString &field : moveOn)
        m_moveOn << sheetColumn(field);
}

void EntryScreen::gridStep(int position)
{
    if (!gridReady() || !dbhouse->qsg->isOpen())
        return;
    if (m_moveOn.contains(position))
        focusSheetColumn(position + 1);
    else if (const auto step = m_gridSteps.value(position))
        step();
}

void EntryScreen::focusSheetColumn(int position)
{
    DBGrid1->setFocus(Qt::OtherFocusReason);
    DBGrid1->setCurrentColumn(position);
}

void EntryScreen::closeEvent(QCloseEvent *event)
{
    if (!m_closed && !mayClose()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// Unsaved quantities make the close ask first; the row being typed is posted before the sheet is judged.
bool EntryScreen::FormCloseQuery()
{
    bool unsaved = true; // also when the sheet cannot be judged
    runCommand([this, &unsaved] {
        const bool pending = !postPendingRow();
        showTotals();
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
    return true;
}

void EntryScreen::FormClose()
{
    m_closed = true;
    runCommand([] {
        Dataset *qc = dbhouse->qc;
        qc->close();
        qc->clearSql();
        qc->addSql(QStringLiteral("delete from jjgz_sgk "));
        qc->exec();
        qc->close();
    });
    releaseSheet();
    dbhouse->qsg->close();
    dbhouse->qsum->close();
    dbhouse->qsgcx->close();
}

void EntryScreen::pg1Change(int index)
{
    if (index == 1)
        savedRecords->BitBtn4->click();
}

// A click in the grid, or leaving it, posts the row when the screen says it is ready; a refusal is swallowed.
void EntryScreen::DBGrid1CellClick()
{
    if (!dbhouse->qsg->hasRows() || !readyToPostOnLeave())
        return;
    try {
        dbhouse->qsg->edit();
        dbhouse->qsg->post();
    } catch (const AppError &) {
    } catch (const Abort &) {
    }
}

void EntryScreen::spSkinButton4Click()
{
    if (!m_header.reorderedBy.isEmpty())
        m_sheetOrder = m_header.reorderedBy;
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
    showTotals();
    reopenSheet();
}

// Fifty more blank rows; the rows typed so far stay.
void EntryScreen::N501Click()
{
    if (!postPendingRow())
        return;
    EntrySheet::AddBlankRows(50);
    showTotals();
    reopenSheet();
}

bool EntryScreen::postPendingRow()
{
    Dataset *qsg = dbhouse->qsg;
    if (!DBGrid1->commitOpenEditor())
        return false;
    if (qsg->isOpen() && qsg->isModified())
        qsg->post();
    return !qsg->isModified();
}

bool EntryScreen::headerFilled()
{
    return RequiredFilled({{Edit4, QStringLiteral("日期不能为空！")},
                           {m_header.key, m_header.keyMessage},
                           {Edit5, QStringLiteral("年份不能为空！")},
                           {ComboBox1, QStringLiteral("月份不能为空！")}});
}

bool EntryScreen::Filled(const QWidget *field, const QString &message, QWidget *focus)
{
    if (!FieldText(field).isEmpty())
        return true;
    messages().showMessage(message);
    if (focus)
        focus->setFocus();
    return false;
}

bool EntryScreen::headerOrderChecks(bool mustExist)
{
    return orderChecks(
        FieldText(m_rules.order), [this] { m_rules.order->setFocus(); }, mustExist);
}

bool EntryScreen::orderChecks(const QString &order, const std::function<void()> &refused, bool mustExist)
{
    if (!dbhouse->reminderOn())
        return true;
    if (order.isEmpty()) {
        messages().showMessage(QStringLiteral("合同/订单号不能为空！"));
        refused();
        return false;
    }
    if (!mustExist)
        return true;
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from x_ddb where htbh= :htbh "));
    q->setParam(QStringLiteral("htbh"), order);
    q->open();
    const int count = q->asInteger(QStringLiteral("expr1001"));
    q->close();
    if (count == 0) {
        messages().showMessage(QStringLiteral("合同/订单号录入不对，没有查到此合同订单号记录！"));
        refused();
        return false;
    }
    return true;
}

void EntryScreen::clearProcessTicks(const QString &model)
{
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update sgkgx set sfxz= :t0 where hh= :hh "));
    q->setParam(QStringLiteral("t0"), false);
    q->setParam(QStringLiteral("hh"), model);
    q->exec();
}

void EntryScreen::queryProcesses(const QString &model, const QString &orderClause)
{
    Dataset *q = dbhouse->qdcgx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral(
        "select * from sgkgx where (gxbh like :gxbh or gxmc like :gxmc or pyzjh like :pyzjh ) and hh= :hh "));
    q->addSql(orderClause);
    const QString pattern = QStringLiteral("%") + dbhouse->qsg->asString(QStringLiteral("gxbh")) + QStringLiteral("%");
    q->setParam(QStringLiteral("gxbh"), pattern);
    q->setParam(QStringLiteral("gxmc"), pattern);
    q->setParam(QStringLiteral("pyzjh"), pattern);
    q->setParam(QStringLiteral("hh"), model);
    q->open();
}

QString EntryScreen::RowModelOr(const QString &otherwise)
{
    const QString model = dbhouse->qsg->asString(QStringLiteral("hh"));
    return model.isEmpty() ? otherwise : model;
}

PickResult EntryScreen::lookUpRowModel(const QString &sql, const QString &noRowMessage)
{
    Dataset *qsg = dbhouse->qsg;
    Dataset *q = dbhouse->qdchh;
    q->close();
    q->clearSql();
    q->addSql(sql);
    q->setParam(QStringLiteral("hh"), QStringLiteral("%") + qsg->asString(QStringLiteral("hh")) + QStringLiteral("%"));
    q->open();
    const PickResult result = PickLookup(
        q, [this] { return new TFormdchh(this); },
        [qsg, q] {
            qsg->edit();
            qsg->setValue(QStringLiteral("hh"), q->asString(QStringLiteral("hh")));
        },
        {.noRowMessage = noRowMessage});
    q->close();
    focusSheetField(result == PickResult::NoRow ? QStringLiteral("hh") : QStringLiteral("gxbh"));
    return result;
}

PickResult EntryScreen::lookUpRowEmployee(const QString &nextField, const std::function<void()> &alsoCopy)
{
    Dataset *qsg = dbhouse->qsg;
    Dataset *q = dbhouse->qdcry;
    const PickResult result = PickEmployee(
        this, QStringLiteral("%") + qsg->asString(QStringLiteral("ygbh")) + QStringLiteral("%"),
        [qsg, q, &alsoCopy] {
            TakeEmployee(*qsg, *q);
            if (alsoCopy)
                alsoCopy();
        },
        nullptr);
    focusSheetField(result == PickResult::NoRow ? QStringLiteral("ygbh") : nextField);
    return result;
}

bool EntryScreen::quantityGiven()
{
    Dataset *qsg = dbhouse->qsg;
    if (qsg->isNull(QStringLiteral("sl")) || qsg->asFloat(QStringLiteral("sl")) == 0) {
        messages().showMessage(QStringLiteral("数量不能为零或为空！"));
        focusSheetField(QStringLiteral("sl"));
        return false;
    }
    return true;
}

void EntryScreen::acceptQuantity(const QString &nextField, const std::function<void()> &onNextRow)
{
    if (!quantityGiven())
        return;
    // A header that does not convert would refuse the write: say so, and keep the row as typed.
    if (std::any_of(m_rules.copied.cbegin(), m_rules.copied.cend(), std::mem_fn(&HeaderField::written)) &&
        !headerConverts())
        return;
    if (!processOfModel())
        return;
    Dataset *qsg = dbhouse->qsg;
    qsg->edit();
    if (!qsg->post())
        return; // refused: the rule has said why and put the cursor where it belongs
    const int row = qsg->currentRow();
    qsg->next();
    if (qsg->currentRow() != row && onNextRow)
        onNextRow();
    focusSheetField(nextField);
}

bool EntryScreen::processOfModel()
{
    Dataset *qsg = dbhouse->qsg;
    const QString model = m_rules.modelOf(*qsg);
    const QString process = qsg->asString(QStringLiteral("gxbh"));
    if (!EntrySheet::FindProcess(model, process)->isEmpty())
        return true;
    messages().showMessage(
        QStringLiteral("型号“%1”没有编号为“%2”的工序，不能录入数量！请在工序编号处回车查出工序。").arg(model, process));
    focusSheetField(QStringLiteral("gxbh"));
    return false;
}

bool EntryScreen::headerConverts()
{
    try {
        TextFormat::parseDateTime(Edit4->text());
        TextFormat::parseWageYear(Edit5->text());
        TextFormat::parseWageMonth(ComboBox1->currentText());
    } catch (const AppError &error) {
        messages().showMessage(error.message());
        return false;
    }
    return true;
}

void EntryScreen::showTotals()
{
    const EntrySheet::Totals totals = EntrySheet::Sum();
    sb2->setPanelText(1, TextFormat::numberText(totals.quantity));
    sb2->setPanelText(3, TextFormat::numberText(totals.amount));
}

void EntryScreen::fillRowFromProcess(Dataset *process, const QList<HeaderField> &fields)
{
    SheetRules::fillProcess(*dbhouse->qsg, *process);
    SheetRules::copyHeader(*dbhouse->qsg, fields);
}

void EntryScreen::emptySheet(int blankRows, bool blankRemark)
{
    m_accepted.clear();
    Transaction transaction;
    Dataset *qc = dbhouse->qc;
    qc->close();
    qc->clearSql();
    qc->addSql(QStringLiteral("delete from jjgz_sgk   "));
    qc->exec();
    if (blankRows > 0)
        EntrySheet::AddBlankRows(blankRows, blankRemark);
    transaction.commit();
}

void EntryScreen::reopenSheet() { EntrySheet::Reopen(m_sheetOrder); }

// What a save writes: which sheet rows, and the value each saved column takes, the header's as read at the save,
// else the row's (texts Null as the empty text, numbers as 0). The save's checks read the same.
struct EntryScreen::SavedRows
{
    QHash<QString, QVariant> header;
    QString where;
    bool employeeFromRow = false;

    QString value(const QString &column) const
    {
        if (header.contains(column))
            return QLatin1Char(':') + column;
        if (column == QLatin1String("je"))
            return Tdbhouse::RowAmountSql();
        if (column == QLatin1String("gxdj") || column == QLatin1String("sl"))
            return QStringLiteral("coalesce(jjgz_sgk.%1,0)").arg(column);
        return QStringLiteral("coalesce(jjgz_sgk.%1,'')").arg(column);
    }
    // `sql` on `q`, the header's values its parameters.
    void prepare(Dataset *q, const QString &sql) const
    {
        q->close();
        q->clearSql();
        q->addSql(sql);
        for (auto it = header.cbegin(); it != header.cend(); ++it)
            q->setParam(it.key(), it.value());
    }
};

bool EntryScreen::saveSheet()
{
    const SheetSave &save = m_save;
    Dataset *qsg = dbhouse->qsg;
    if (!qsg->hasRows())
        return false;
    if (!headerConverts())
        return false;
    // The header's values, read now: every saved row of the sheet carries the same.
    SavedRows saved;
    saved.header.insert(QStringLiteral("rq"), TextFormat::parseDateTime(Edit4->text()));
    saved.header.insert(QStringLiteral("nf"), TextFormat::parseWageYear(Edit5->text()));
    saved.header.insert(QStringLiteral("yf"), TextFormat::parseWageMonth(ComboBox1->currentText()));
    saved.header.insert(QStringLiteral("czy"), dbhouse->CurrentUserCode);
    for (const HeaderField &field : m_rules.copied) {
        if (field.saved())
            saved.header.insert(field.field, TextFormat::nonNullText(FieldText(field.from)));
    }
    if (save.initialsOf)
        saved.header.insert(QStringLiteral("pyzjh"),
                            TextFormat::nonNullText(PinyinInitials(FieldText(save.initialsOf))));
    // The rows the save writes, as the over-quantity question counts them.
    saved.employeeFromRow = m_rules.employeeFromRow();
    saved.where = m_rules.savedRows();
    // An order that cannot be saved is refused before the current row is written, with the cell being typed in it.
    if (!DBGrid1->commitOpenEditor() || !ordersSavable(saved))
        return false;
    // The current row is posted first, in the same transaction as the save, so that a save writes to the disk
    // once; its over-quantity question waits for the save's, which come after every refusal. A row refused by its
    // write ends the save. Whatever the post wrote stays, even when a later check fails or the save itself is rolled
    // back, unless the clerk refuses the total the row raised.
    std::optional<Transaction> typedRow(std::in_place);
    // The row as typed, given back to "取消保存" once the save's write of it is undone.
    QList<std::pair<QString, QVariant>> typed;
    if (qsg->isModified()) {
        for (const FieldDef &field : qsg->fields()) {
            if (!field.calculated && field.name.compare(QLatin1String("iid"), Qt::CaseInsensitive) != 0)
                typed.append({field.name, qsg->value(field.name)});
        }
    }
    {
        m_savingRow = true;
        const auto written = qScopeGuard([this] { m_savingRow = false; });
        qsg->edit();
        if (!qsg->post()) {
            typedRow->commit();
            return false;
        }
    }
    const QVariant currentIid = qsg->value(QStringLiteral("iid"));

    try {
        if (!rowsSavable(saved) || !employeesOnFile(saved)) {
            typedRow->commit();
            return false;
        }
        if (const Weighed weighed = weighSavedRows(); weighed != Weighed::Kept) {
            // "取消保存" on a total that the row typed at the save raised: the row as its write's refusal leaves it.
            if (weighed == Weighed::RefusedCurrent && !typed.isEmpty()) {
                typedRow.reset();
                reopenSheet();
                // A row the save added is gone with its write.
                if (!qsg->locate(QStringLiteral("iid"), currentIid))
                    return false;
                for (const auto &[field, value] : typed)
                    qsg->setValue(field, value);
                m_rules.refuse(*qsg);
            } else {
                typedRow->commit();
            }
            return false;
        }
        Transaction transaction;
        // One saved record per row written, in the sheet's order, by one statement.
        QStringList columns = {
            QStringLiteral("ygbh"), QStringLiteral("ygxm"), QStringLiteral("pyzjh"), QStringLiteral("hh"),
            QStringLiteral("gxbh"), QStringLiteral("gxmc"), QStringLiteral("gxdj"),  QStringLiteral("sl"),
            QStringLiteral("je"),   QStringLiteral("nf"),   QStringLiteral("yf"),    QStringLiteral("rq"),
            QStringLiteral("bmmc"), QStringLiteral("czy"),  QStringLiteral("dw"),    QStringLiteral("djh")};
        if (save.remark)
            columns << QStringLiteral("bzsm");
        QStringList values;
        for (const QString &column : columns)
            values << saved.value(column);
        Dataset *qin = dbhouse->qin;
        saved.prepare(
            qin, QStringLiteral("insert into jjgzbak(%1) select %2 from jjgz_sgk where %3 %4")
                     .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')), saved.where, m_sheetOrder));
        // Nothing to save is not a success: the rollback keeps the sheet as it was.
        if (qin->exec() == 0)
            throw AppError(m_rules.onlyWithAmount ? QStringLiteral("没有可保存的数据：没有一行同时有员工、工序和金额！")
                                                  : QStringLiteral("没有可保存的数据：没有一行同时有员工和工序！"));
        // The rows not written (blank, or without process or employee) go with the rest.
        Dataset *qc = dbhouse->qc;
        qc->close();
        qc->clearSql();
        qc->addSql(QStringLiteral("delete from jjgz_sgk "));
        qc->exec();
        if (m_header.blankRows > 0)
            EntrySheet::AddBlankRows(m_header.blankRows, save.blankRemark);
        transaction.commit();
        typedRow->commit();
        m_accepted.clear();
    } catch (const AppError &) {
        if (typedRow)
            typedRow->commit();
        // Rolled back: the sheet is shown as the post left it, on the row the clerk was on.
        try {
            reopenSheet();
            if (!currentIid.isNull())
                qsg->locate(QStringLiteral("iid"), currentIid);
        } catch (const AppError &) {
        }
        throw;
    }
    reopenSheet();
    return true;
}

bool EntryScreen::lookUpProcess(const ProcessLookup &lookup)
{
    clearProcessTicks(lookup.model);
    queryProcesses(lookup.model, lookup.orderClause);
    Dataset *q = dbhouse->qdcgx;
    const auto closeList = qScopeGuard([q] { q->close(); });
    if (q->isEmpty()) {
        messages().messageBox(lookup.noRowMessage, QStringLiteral("软件提示"), MessageService::Icon::None);
        focusSheetField(QStringLiteral("gxbh"));
        return false;
    }
    if (q->recordCount() == 1) {
        // A fill that fails leaves what it set so far; the quantity's write says what was wrong.
        try {
            lookup.fill(q, true);
        } catch (const AppError &) {
        } catch (const Abort &) {
        }
        focusSheetField(QStringLiteral("sl"));
        return false;
    }
    return multiSelectProcesses(lookup.model, lookup.fill);
}

void EntryScreen::prepareAsWritten(Dataset *q, const SavedRows &saved, const QString &sql) const
{
    saved.prepare(q, sql);
    m_rules.bindAsWritten(q, *dbhouse->qsg);
}

bool EntryScreen::ordersSavable(const SavedRows &saved)
{
    if (!dbhouse->reminderOn())
        return true;
    if (m_rules.order && !headerOrderChecks())
        return false;
    // The rows written under an order the save does not accept for them, with whether that order is on file and its
    // model.
    const QString model = saved.value(QStringLiteral("hh"));
    const QString order = saved.value(QStringLiteral("djh"));
    Dataset *q = dbhouse->qcx;
    prepareAsWritten(
        q, saved,
        QStringLiteral("select iid, %1 as hh, (select x_ddb.hh from x_ddb where x_ddb.htbh=%2 limit 1) as "
                       "ddhh, exists (select * from x_ddb where x_ddb.htbh=%2) as onfile from %3 where %4 "
                       "and not exists (select * from x_ddb where %5) ")
            .arg(model, order, SheetRules::SheetAsWritten, saved.where, m_rules.acceptedOrder(model, order)));
    q->open();
    // By iid; a row being added has no iid yet.
    struct Refused
    {
        bool onFile;
        QString model;
        QString orderModel;
    };
    QHash<qlonglong, Refused> refused;
    std::optional<Refused> currentRefused;
    for (q->first(); !q->eof(); q->next()) {
        const Refused row{q->asInteger(QStringLiteral("onfile")) != 0, q->asString(QStringLiteral("hh")),
                          q->asString(QStringLiteral("ddhh"))};
        if (q->isNull(QStringLiteral("iid")))
            currentRefused = row;
        else
            refused.insert(q->value(QStringLiteral("iid")).toLongLong(), row);
    }
    q->close();

    Dataset *qsg = dbhouse->qsg;
    const int key = qsg->fieldIndex(QStringLiteral("iid"));
    QStringList notOnFile;
    QStringList otherModel;
    QStringList models;
    QString orderModel;
    int first = -1;
    for (int row = 0; row < qsg->recordCount(); ++row) {
        const QVariant iid = qsg->valueAt(row, key);
        std::optional<Refused> found;
        if (iid.isNull()) {
            if (row == qsg->currentRow())
                found = currentRefused;
        } else if (const auto it = refused.constFind(iid.toLongLong()); it != refused.cend()) {
            found = *it;
        }
        if (!found)
            continue;
        (found->onFile ? otherModel : notOnFile) << QString::number(row + 1);
        if (!models.contains(found->model))
            models << found->model;
        orderModel = found->orderModel;
        // The cursor stays on the row being typed when it is one of them: moving would write it.
        if (first < 0 || row == qsg->currentRow())
            first = row;
    }
    if (first < 0)
        return true;
    const QString header = FieldText(m_rules.order);
    // The header's order of another model than the sheet's is what is wrong, whatever its rows.
    if (m_rules.order && m_header.model && !Tdbhouse::SameText(FieldText(m_header.model), orderModel)) {
        messages().showMessage(QStringLiteral("合同/订单号“%1”是型号“%2”的订单，不是型号“%3”的订单，本次没有保存任何"
                                              "数据！请改正合同/订单号后再保存。")
                                   .arg(header, orderModel, models.join(QStringLiteral("、"))));
        return false;
    }
    if (m_rules.order)
        messages().showMessage(NamedRows({{QStringLiteral("第%1行的型号不是订单的型号"), otherModel}}) +
                               QStringLiteral("（合同/订单号“%1”是型号“%2”的订单），本次没有保存任何数据！"
                                              "请把这些行的型号改成“%2”，或改正合同/订单号后再保存。")
                                   .arg(header, orderModel));
    else
        messages().showMessage(NamedRows({{QStringLiteral("第%1行的合同/订单号没有查到订单记录"), notOnFile},
                                          {QStringLiteral("第%1行的合同/订单号不是该行型号的订单"), otherModel}}) +
                               QStringLiteral("，本次没有保存任何数据！请改正这些行的合同/订单号后再保存。"));
    qsg->moveTo(first);
    focusSheetField(m_rules.order ? QStringLiteral("hh") : QStringLiteral("djh"));
    return false;
}

EntryScreen::Weighed EntryScreen::weighSavedRows()
{
    if (!dbhouse->reminderOn())
        return Weighed::Kept;
    Dataset *qsg = dbhouse->qsg;
    for (const OrderTotal &total : m_rules.orderTotals(*qsg, false)) {
        if (!total.over() || m_accepted.covers(total))
            continue;
        QStringList rows;
        for (const int row : total.rows)
            rows << QString::number(row + 1);
        if (m_rules.keepsExcess(total, QStringLiteral("第%1行 ").arg(rows.join(QStringLiteral("、"))))) {
            m_accepted.accept(total);
            continue;
        }
        // The cursor stays on the current row when the total holds it: moving would write it.
        if (!total.holdsCurrent && !total.rows.isEmpty())
            qsg->moveTo(total.rows.first());
        focusSheetField(QStringLiteral("sl"));
        return total.holdsCurrent ? Weighed::RefusedCurrent : Weighed::Refused;
    }
    return Weighed::Kept;
}

bool EntryScreen::rowsSavable(const SavedRows &saved)
{
    // The rows that hold no process of their model, by one statement: every row written, whatever its quantity,
    // and every row with a quantity, written or not (a sheet that saves only amounts would drop it unsaid).
    QSet<qlonglong> notOfModel;
    Dataset *q = dbhouse->qcx;
    saved.prepare(q, QStringLiteral("select iid from jjgz_sgk where ((%1) or (coalesce(gxbh,'')<>'' and "
                                    "coalesce(sl,0)<>0)) and not exists (select * from sgkgx where "
                                    "sgkgx.hh=%2 and sgkgx.gxbh=%3) ")
                         .arg(saved.where, saved.value(QStringLiteral("hh")), saved.value(QStringLiteral("gxbh"))));
    q->open();
    for (q->first(); !q->eof(); q->next())
        notOfModel.insert(q->value(QStringLiteral("iid")).toLongLong());
    q->close();

    Dataset *qsg = dbhouse->qsg;
    const int key = qsg->fieldIndex(QStringLiteral("iid"));
    const int quantity = qsg->fieldIndex(QStringLiteral("sl"));
    const int process = qsg->fieldIndex(QStringLiteral("gxbh"));
    const int employee = qsg->fieldIndex(QStringLiteral("ygbh"));
    const int price = qsg->fieldIndex(QStringLiteral("gxdj"));
    QStringList noEmployee;
    QStringList noProcess;
    QStringList otherModel;
    QStringList noAmount;
    int first = -1;
    int firstWithoutAmount = -1;
    for (int row = 0; row < qsg->recordCount(); ++row) {
        QStringList *rows = nullptr;
        if (notOfModel.contains(qsg->valueAt(row, key).toLongLong()))
            rows = &otherModel;
        else if (qsg->valueAt(row, quantity).toDouble() == 0)
            continue;
        else if (qsg->valueAt(row, process).toString().isEmpty())
            rows = &noProcess;
        else if (saved.employeeFromRow && qsg->valueAt(row, employee).toString().isEmpty())
            rows = &noEmployee;
        else if (m_rules.onlyWithAmount &&
                 qsg->valueAt(row, price).toDouble() * qsg->valueAt(row, quantity).toDouble() == 0) {
            noAmount << QString::number(row + 1);
            if (firstWithoutAmount < 0)
                firstWithoutAmount = row;
            continue;
        } else
            continue;
        *rows << QString::number(row + 1);
        if (first < 0)
            first = row;
    }
    if (first < 0) {
        // A sheet that saves only amounts leaves out the rows typed without one: only when the clerk says so.
        if (noAmount.isEmpty() ||
            messages().ask(NamedRows({{QStringLiteral("第%1行有员工和数量，但金额为0(工序单价为0)"), noAmount}}) +
                               QStringLiteral("，保存时不会保存这些行。是否只保存其它行？"
                                              "(选“否”则不保存，可以先改好单价或删除这些行)"),
                           QStringLiteral("询问")))
            return true;
        qsg->moveTo(firstWithoutAmount);
        return false;
    }
    messages().showMessage(NamedRows({{QStringLiteral("第%1行有数量但没有员工"), noEmployee},
                                      {QStringLiteral("第%1行有数量但没有工序"), noProcess},
                                      {QStringLiteral("第%1行的工序不是该行型号的工序"), otherModel}}) +
                           QStringLiteral("，本次没有保存任何数据！请补上或删除这些行后再保存。"));
    qsg->moveTo(first);
    return false;
}

bool EntryScreen::employeesOnFile(const SavedRows &saved)
{
    if (!saved.employeeFromRow)
        return true;
    QSet<qlonglong> unknown;
    Dataset *q = dbhouse->qcx;
    saved.prepare(q, QStringLiteral("select iid from jjgz_sgk where %1 and ygbh<>'' and not exists (select * from ryk "
                                    "where ryk.ygbh=jjgz_sgk.ygbh) ")
                         .arg(saved.where));
    q->open();
    for (q->first(); !q->eof(); q->next())
        unknown.insert(q->value(QStringLiteral("iid")).toLongLong());
    q->close();
    if (unknown.isEmpty())
        return true;

    Dataset *qsg = dbhouse->qsg;
    const int key = qsg->fieldIndex(QStringLiteral("iid"));
    const int employee = qsg->fieldIndex(QStringLiteral("ygbh"));
    QList<std::pair<QString, QStringList>> numbers; // "第%1行的员工编号“E99”…", with its rows
    int first = -1;
    for (int row = 0; row < qsg->recordCount(); ++row) {
        if (!unknown.contains(qsg->valueAt(row, key).toLongLong()))
            continue;
        const QString text = QStringLiteral("第%1行的员工编号“") + qsg->valueAt(row, employee).toString() +
                             QStringLiteral("”没有员工信息");
        auto it =
            std::find_if(numbers.begin(), numbers.end(), [&text](const auto &kind) { return kind.first == text; });
        if (it == numbers.end())
            it = numbers.insert(numbers.end(), {text, {}});
        it->second << QString::number(row + 1);
        if (first < 0)
            first = row;
    }
    messages().showMessage(NamedRows(numbers) + QStringLiteral("，本次没有保存任何数据！请改正或删除这些行后再保存。"));
    qsg->moveTo(first);
    focusSheetField(QStringLiteral("ygbh"));
    return false;
}

bool EntryScreen::multiSelectProcesses(const QString &model,
                                       const std::function<void(Dataset *process, bool single)> &fill)
{
    Dataset *qsg = dbhouse->qsg;
    Dataset *q = dbhouse->qdcgx;
    // No tick outlives the dialog, whatever the clerk chose and however the fill ended.
    const auto clearTicks = qScopeGuard([] { runCommand([] { ProcessPicks::clearTicks(); }); });
    {
        TFormdcgx dialog(this, model);
        if (dialog.exec() != ModalResult::mrYes)
            return false;
    }
    const QList<int> ticked = ProcessPicks::tickedRows(q);
    if (ticked.size() >= 2) {
        if (!ProcessPicks::fillFreeRows(qsg, q, ticked, [&fill, q] { fill(q, false); }))
            return false;
    } else if (q->hasRows()) {
        // One tick is the clerk's pick; without a tick, the highlighted process is.
        if (ticked.size() == 1)
            q->moveTo(ticked.first());
        fill(q, true);
    }
    focusSheetField(QStringLiteral("sl"));
    return true;
}
