#include "tformmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "admin/databasecopy.h"
#include "admin/helpwindow.h"
#include "admin/tloginfm.h"
#include "app/screenfactory.h"
#include "core/apperror.h"
#include "core/closeotherforms.h"
#include "core/closequery.h"
#include "core/command.h"
#include "core/data/databasecheck.h"
#include "core/data/databaselock.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/programfolder.h"
#include "core/text/textformat.h"
#include "core/text/tglobal.h"
#include "core/widgets/busynotice.h"

namespace {
struct MenuItem
{
    const char *name;
    const char *caption; // nullptr for a separator
    void (TFormmain::*handler)();
    bool hidden;
};

struct TopMenu
{
    const char *name;
    const char *caption;
    QList<MenuItem> items;
};

const char *const quitItem = "ifmessageboxhandlembiconquestionormbyesnoidyesthen1";

// The main menu; the component names are also the names of the rights.
const QList<TopMenu> &mainMenu()
{
    static const QList<TopMenu> menu = {
        {"m_jcsjgl",
         "基础数据管理",
         {{"N2", "产品名称/型号设置", &TFormmain::N2Click, false},
          {"s_zggx", "基础工序设置(可以不设置)", &TFormmain::s_zggxClick, false},
          {"s_sgkgx", "型号/名称工序设置", &TFormmain::s_sgkgxClick, false},
          {"s_rysz", "员工管理", &TFormmain::s_ryszClick, false},
          {"N15", "员工超产奖算法", &TFormmain::N15Click, false},
          {"s_dysj", "从Excel导入基础数据", &TFormmain::s_dysjClick, true},
          {"N17", "其它参数设置(启用最大工序数值提醒)", &TFormmain::N17Click, false},
          {"N11", nullptr, nullptr, false},
          {"N12", "导入计件工资数据", &TFormmain::N12Click, false}}},
        {"m_jjgzlr",
         "工资录入",
         {{"N16", "订单录入", &TFormmain::N16Click, false},
          {"s_zgjjlr", "计件工资录入1", &TFormmain::s_zgjjlrClick, false},
          {"N21", "计件工资录入2", &TFormmain::N21Click, false},
          {"N5", "销售人员工资录入", &TFormmain::N5Click, false},
          {"N6", "行政人员工资录入", &TFormmain::N6Click, false},
          {"N7", nullptr, nullptr, false},
          {"N8", "计时工资录入", &TFormmain::N8Click, false},
          {"N13", nullptr, nullptr, false},
          {"N14", "员工考勤录入", &TFormmain::N14Click, false},
          {"N18", nullptr, nullptr, false},
          {"N19", "生产进度查询", &TFormmain::N19Click, false}}},
        {"m_kkgl",
         "加班/扣款管理",
         {{"s_gzkk", "工资扣款录入", &TFormmain::s_gzkkClick, false},
          {"s_jblr", "加班工资录入", &TFormmain::s_jblrClick, false}}},
        {"m_ggsz", "工资报表", {{"s_gzbb", "生成工资报表", &TFormmain::s_gzbbClick, false}}},
        {"m_czygl",
         "操作员管理",
         {{"s_czy", "编辑操作员", &TFormmain::s_czyClick, false},
          {"s_czysqgl", "操作员授权管理", &TFormmain::s_czysqglClick, false}}},
        {"m_xtwh",
         "系统维护",
         {{"s_sjbf", "数据备份和恢复", &TFormmain::s_sjbfClick, false},
          {"N3", nullptr, nullptr, false},
          {"s_csh", "系统初始化", &TFormmain::s_cshClick, false}}},
        {"About",
         "在线帮助",
         {{"N9", "软件操作帮助", &TFormmain::N9Click, false},
          {"N4", "在线帮助", &TFormmain::N4Click, false},
          {"N116", nullptr, nullptr, false},
          {quitItem, "退出", &TFormmain::ifmessageboxhandlembiconquestionormbyesnoidyesthen1Click, false}}},
    };
    return menu;
}

struct NavigationButton
{
    const char *name;
    const char *caption;
    void (TFormmain::*handler)();
    bool hidden;
};

// The navigation panel, top to bottom.
const NavigationButton navigationButtons[] = {
    {"spSkinButton15", "订单录入", &TFormmain::spSkinButton15Click, false},
    {"spSkinButton11", "型号工序设置", &TFormmain::spSkinButton11Click, false},
    {"spSkinButton13", "计件工资录入1", &TFormmain::spSkinButton13Click, false},
    {"spSkinButton1", "加班工资录入", &TFormmain::spSkinButton1Click, false},
    {"spSkinButton5", "扣款录入", &TFormmain::spSkinButton5Click, false},
    {"spSkinButton6", "生成计件工资", &TFormmain::spSkinButton6Click, false},
    {"spSkinButton4", "销售员工资录入", &TFormmain::spSkinButton4Click, false},
    {"spSkinButton7", "行政员工资录入", &TFormmain::spSkinButton7Click, false},
    {"spSkinButton8", "计时工资录入", &TFormmain::spSkinButton8Click, false},
    {"spSkinButton3", "员工所做工序汇总", &TFormmain::spSkinButton3Click, false},
    {"spSkinButton2", "车间产量汇总", &TFormmain::spSkinButton2Click, false},
    {"spSkinButton10", "货号/名称产量", &TFormmain::spSkinButton10Click, false},
    {"spSkinButton9", "计件工资录入2", &TFormmain::spSkinButton9Click, false},
    {"spSkinButton12", "计件工资录入3", &TFormmain::spSkinButton12Click, false},
    {"spSkinButton16", "计件工资录入4", &TFormmain::spSkinButton16Click, false},
    {"spSkinButton14", "工资明细汇总查询", &TFormmain::spSkinButton14Click, true},
};

} // namespace

TFormmain::TFormmain(QWidget *parent) : FormShownOnce<QMainWindow>(parent)
{
    setObjectName(QStringLiteral("Formmain"));
    setWindowTitle(QApplication::applicationDisplayName());

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    QLinearGradient background(0, 0, 0, 1000);
    background.setColorAt(0, QColor(222, 235, 247));
    background.setColorAt(1, QColor(158, 192, 225));
    m_mdiArea->setBackground(background);

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_navigation = buildNavigationPanel();
    layout->addWidget(m_navigation);
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);

    buildMenu();
    buildStatusBar();
    takeCommands(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connectCommand(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// Here, where DatabaseLock is complete.
TFormmain::~TFormmain() = default;

void TFormmain::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const TopMenu &top : mainMenu()) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(QString::fromLatin1(top.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(top.name));
        for (const MenuItem &item : top.items) {
            QAction *action = item.caption ? menu->addAction(QString::fromUtf8(item.caption)) : menu->addSeparator();
            action->setObjectName(QString::fromLatin1(item.name));
            action->setVisible(!item.hidden);
            if (item.handler) {
                const auto handler = item.handler;
                connectCommand(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
            }
        }
    }
    findChild<QAction *>(QStringLiteral("N9"))->setShortcut(QKeySequence(Qt::Key_F1));
}

QWidget *TFormmain::buildNavigationPanel()
{
    auto *ExPanel1 = new QFrame(this);
    ExPanel1->setObjectName(QStringLiteral("ExPanel1"));
    ExPanel1->setFrameShape(QFrame::StyledPanel);
    ExPanel1->setFixedWidth(146);

    auto *caption = new QLabel(QStringLiteral("导航向导"), ExPanel1);
    caption->setObjectName(QStringLiteral("ExPanel1Caption"));
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    caption->setFont(captionFont);
    auto *roll = new QToolButton(ExPanel1);
    roll->setObjectName(QStringLiteral("ExPanel1Roll"));
    roll->setArrowType(Qt::LeftArrow);
    roll->setAutoRaise(true);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(4, 2, 2, 2);
    header->addWidget(caption, 1);
    header->addWidget(roll);

    auto *Pcssz = new QWidget(ExPanel1);
    Pcssz->setObjectName(QStringLiteral("Pcssz"));
    auto *buttons = new QVBoxLayout(Pcssz);
    buttons->setContentsMargins(6, 4, 6, 4);
    QFont buttonFont;
    buttonFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
    buttonFont.setPixelSize(16);
    buttonFont.setBold(true);
    for (const NavigationButton &entry : navigationButtons) {
        auto *button = new QPushButton(QString::fromUtf8(entry.caption), Pcssz);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setFixedWidth(133);
        button->setFont(buttonFont);
        // The longest caption has eight characters of 16 pixels; the frame leaves it no room for padding.
        button->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 0px; }"));
        button->setVisible(!entry.hidden);
        const auto handler = entry.handler;
        connectCommand(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    const char *hints[] = {"提示:工资录入1和工资", "录入2用户选择一个适合", "自已录入方式就可以了！"};
    int line = 1;
    for (const char *hint : hints) {
        auto *label = new QLabel(QString::fromUtf8(hint), Pcssz);
        label->setObjectName(QStringLiteral("HintLabel%1").arg(line++));
        label->setStyleSheet(QStringLiteral("color: blue;"));
        buttons->addWidget(label);
    }

    auto *layout = new QVBoxLayout(ExPanel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(Pcssz, 1);

    // The roll button folds the panel sideways to a narrow strip and back.
    connect(roll, &QToolButton::clicked, ExPanel1, [ExPanel1, Pcssz, caption, roll] {
        const bool fold = Pcssz->isVisible();
        Pcssz->setVisible(!fold);
        caption->setVisible(!fold);
        roll->setArrowType(fold ? Qt::RightArrow : Qt::LeftArrow);
        ExPanel1->setFixedWidth(fold ? roll->sizeHint().width() + 6 : 146);
    });
    return ExPanel1;
}

void TFormmain::buildStatusBar()
{
    auto *sb1 = new QStatusBar(this);
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setSizeGripEnabled(false);
    const QString texts[] = {QStringLiteral("当前操作员："), QString(), QStringLiteral("日期："), QString()};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(texts[i], sb1);
        panel->setObjectName(QStringLiteral("sb1Panel%1").arg(i));
        panel->setFixedWidth(160);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i == 0 || i == 2)
            panel->setAlignment(Qt::AlignCenter);
        sb1->addWidget(panel);
        if (i == 1)
            m_operatorPanel = panel;
        else if (i == 3)
            m_datePanel = panel;
    }
    setStatusBar(sb1);
}

// Until a login succeeds nobody may open a screen: the menus, their shortcuts and the navigation panel refuse
// clicks and keys, also those that the start's check held back and hands on once it is done.
void TFormmain::takeCommands(bool take)
{
    menuBar()->setEnabled(take);
    m_navigation->setEnabled(take);
}

// Every item under the menus subject to rights is set anew: an earlier attempt of the same login leaves nothing
// behind. The top menus are never disabled.
void TFormmain::showOperator(const QString &code, const QStringList &granted)
{
    m_operatorPanel->setText(code);
    m_datePanel->setText(TextFormat::dateText(QDate::currentDate()));
    QList<QAction *> menus = menuBar()->actions();
    menus.removeLast();
    for (QAction *menu : std::as_const(menus)) {
        for (QAction *item : menu->menu()->actions())
            item->setEnabled(granted.isEmpty() || granted.contains(item->objectName()));
    }
}

// A window's show event comes before the window is on the screen: the start goes on from the message loop, so that
// the notice over the window is seen while the database is checked.
void TFormmain::FormShow()
{
    QMetaObject::invokeMethod(
        this, [this] { runCommand([this] { startWork(); }); }, Qt::QueuedConnection);
}

void TFormmain::startWork()
{
    const QString problem = openDatabaseForWork();
    if (!problem.isEmpty()) {
        messages().messageBox(problem + QStringLiteral("\n\n程序将退出。"), QStringLiteral("无法启动"),
                              MessageService::Icon::Error);
        // Ends the program once its message loop runs; no login and no exit copy.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    if (Global->strautopath.isEmpty())
        Global->strautopath = backupFolder();
    // The backup screen offers this folder from the first day on, before any exit copy has made it.
    QDir().mkpath(backupFolder());
    // A settings file that cannot be written is reported; the login still follows.
    runCommand([] { Global->SaveSettings(); });
    Timer1->start();
}

// Empty when the database is open and locked for this copy of the program, else what is wrong with it.
QString TFormmain::openDatabaseForWork()
{
    // The check reads the whole file: seconds on a large workshop's year.
    const BusyNotice busy(this, QStringLiteral("正在检查数据库，请稍候……"));
    waitUntilOnScreen();
    const QString path = databaseFile();
    m_lock = std::make_unique<DatabaseLock>(path);
    QString problem = DatabaseCheck::startupProblem(path, *m_lock);
    if (problem.isEmpty()) {
        try {
            dbhouse->openDatabase(path);
        } catch (const AppError &error) {
            problem = error.message();
        }
    }
    // A copy cut short by a kill is never finished: what it left goes once this copy holds the database.
    if (problem.isEmpty())
        DatabaseCopy::removeUnfinishedCopies(path, DatabaseCheck::backupFolders());
    if (!problem.isEmpty())
        m_lock.reset();
    return problem;
}

void TFormmain::waitUntilOnScreen()
{
    QTimer limit; // a window that does not come (a minimised start) keeps nothing waiting
    limit.setSingleShot(true);
    limit.start(1000);
    while (windowHandle() && !windowHandle()->isExposed() && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

void TFormmain::Timer1Timer()
{
    Timer1->stop();
    bool loggedIn = false;
    {
        Tloginfm login(this);
        connect(&login, &Tloginfm::attempted, this, &TFormmain::showOperator);
        loggedIn = login.exec() == QDialog::Accepted;
    }
    if (!loggedIn) {
        close();
        return;
    }
    takeCommands(true);
    Dataset *qcx = dbhouse->qcx;
    qcx->close();
    qcx->clearSql();
    qcx->addSql(QStringLiteral("select * from x_csb "));
    qcx->open();
    dbhouse->MaxQtyReminder = qcx->asString("cs1");
    qcx->close();
}

void TFormmain::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    QList<QWidget *> children;
    for (QMdiSubWindow *child : m_mdiArea->subWindowList()) {
        if (!child->isHidden())
            children << child;
    }
    if (!CloseQuery::closeAllOrNone(children)) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFormmain::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    dbhouse->closeDatabase();
    // Only the copy that opened the database makes the exit copy; the lock goes last, so that a second copy
    // cannot start while this one still copies.
    if (m_lock) {
        copyDatabaseToBackup();
        m_lock.reset();
    }
}

void TFormmain::copyDatabaseToBackup() const
{
    const QString folder = Global->strautopath;
    if (folder.isEmpty())
        return;
    const auto report = [](const QString &text) {
        messages().messageBox(text, QStringLiteral("自动备份"), MessageService::Icon::Warning);
    };
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    if (!QFileInfo(folder).isDir()) {
        report(QStringLiteral("无法建立备份文件夹：%1\n这次退出没有自动备份数据库。")
                   .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    const QString name =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHH")) + QStringLiteral("qobdemo.db");
    const QString path = QDir(folder).filePath(name);
    const QString live = databaseFile();
    // A damaged database, or one that nobody can log in to, would replace the good copy of this hour: it is not
    // copied at all.
    if (QFileInfo(live).isFile()) {
        if (!DatabaseCheck::isSound(live)) {
            report(DatabaseCheck::damagedMessage(live, QStringLiteral("这次退出没有自动备份")) +
                   DatabaseCopy::olderCopyNote(path));
            return;
        }
        if (!DatabaseCopy::hasOperatorWhoCanLogIn(live)) {
            report(QStringLiteral("数据库里没有能登录的操作员，这次退出没有自动备份。") +
                   DatabaseCopy::olderCopyNote(path));
            return;
        }
    }
    try {
        DatabaseCopy::backupFile(live, path);
    } catch (const AppError &error) {
        report(QStringLiteral("退出时自动备份数据库失败：%1").arg(error.message()));
    }
}

QWidget *TFormmain::openedScreen(const QString &className) const
{
    const QPointer<QMdiSubWindow> form = m_forms.value(className);
    return form && !form->isHidden() ? form->widget() : nullptr;
}

bool TFormmain::gateAllows(const QString &gate) const
{
    if (gate.isEmpty())
        return true;
    const QAction *item = findChild<QAction *>(gate);
    return item && item->isEnabled();
}

void TFormmain::openChild(const QString &className, bool closeOthers)
{
    // A screen that stays open may hold unsaved sheet rows that the new screen would empty.
    if (closeOthers && !CloseOtherForms())
        return;
    // The form variable: a closed screen has cleared it even while its instance still awaits destruction.
    if (openedScreen(className))
        return;
    QWidget *screen = createChildScreen(className);
    const bool maximised = screen->windowState().testFlag(Qt::WindowMaximized);
    // A screen that chose its own title-bar hints (e.g. none of the buttons) keeps them in its frame.
    const Qt::WindowFlags hints = screen->windowFlags() & ~Qt::WindowType_Mask;
    QMdiSubWindow *frame = m_mdiArea->addSubWindow(
        screen, hints.testFlag(Qt::CustomizeWindowHint) ? hints | Qt::SubWindow : Qt::WindowFlags());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    m_forms[className] = frame;
    if (maximised)
        frame->showMaximized();
    else
        frame->show();
}

int TFormmain::openModal(const QString &className, bool closeOthers)
{
    if (closeOthers && !CloseOtherForms())
        return ModalResult::mrCancel;
    return runModalScreen(className, this);
}

void TFormmain::openGatedChild(const QString &gate, const QString &className)
{
    if (!gateAllows(gate)) {
        messages().showMessage(QStringLiteral("您没有使用本功能的权限，请和管理员联系"));
        return;
    }
    openChild(className);
}

// Menu items.
void TFormmain::N2Click() { openChild(QStringLiteral("TFormhhgl")); }
void TFormmain::s_zggxClick() { openChild(QStringLiteral("TFormjzgxcx")); }
void TFormmain::s_sgkgxClick() { openChild(QStringLiteral("TFormsgkgxcx")); }
void TFormmain::s_ryszClick() { openChild(QStringLiteral("TFormygcx")); }
void TFormmain::N15Click() { openChild(QStringLiteral("TFormccjegl")); }
void TFormmain::s_dysjClick() { openModal(QStringLiteral("TFormdyzl"), true); }
void TFormmain::N17Click() { openChild(QStringLiteral("TFormcsgl")); }
void TFormmain::N12Click() { openModal(QStringLiteral("TFormdrgz"), false); }
void TFormmain::N16Click() { openChild(QStringLiteral("TFormddgl")); }
void TFormmain::s_zgjjlrClick() { openChild(QStringLiteral("TFormgzlr2")); }
void TFormmain::N21Click() { openChild(QStringLiteral("TFormsglr")); }
void TFormmain::N5Click() { openChild(QStringLiteral("TFormxsgz")); }
void TFormmain::N6Click() { openChild(QStringLiteral("TFormxzgzgl")); }
void TFormmain::N8Click() { openChild(QStringLiteral("TFormjsgzcx")); }
void TFormmain::N19Click() { openChild(QStringLiteral("TFormscjdcx")); }
void TFormmain::s_gzkkClick() { openChild(QStringLiteral("TFormgzkk")); }
void TFormmain::s_jblrClick() { openChild(QStringLiteral("TFormjbgzlr")); }
void TFormmain::s_gzbbClick() { openChild(QStringLiteral("TFormgzsc")); }
void TFormmain::s_czyClick() { openChild(QStringLiteral("Tuserfm")); }
void TFormmain::s_czysqglClick() { openChild(QStringLiteral("Tyhsqglfm")); }
void TFormmain::s_sjbfClick() { openChild(QStringLiteral("TFormxtbf")); }
void TFormmain::s_cshClick() { openChild(QStringLiteral("TFormcsh")); }
void TFormmain::N4Click() { openChild(QStringLiteral("TFormzxbz")); }

void TFormmain::N14Click()
{
    // The attendance rule first; the attendance list opens only when the rule was confirmed.
    if (openModal(QStringLiteral("TFormkqsz"), true) == ModalResult::mrYes)
        openChild(QStringLiteral("TFormygkqcx"), false);
}

void TFormmain::N9Click() { HelpWindow::showPage(this, QStringLiteral("index.html")); }

// The program ends with its main window; a screen that refuses to close keeps both.
void TFormmain::ifmessageboxhandlembiconquestionormbyesnoidyesthen1Click() { close(); }

// Navigation buttons; the entry screens 3 and 4 and the summary have no menu item and follow "计件工资录入1".
void TFormmain::spSkinButton15Click() { openGatedChild(QStringLiteral("N16"), QStringLiteral("TFormddgl")); }
void TFormmain::spSkinButton11Click() { openGatedChild(QStringLiteral("s_sgkgx"), QStringLiteral("TFormsgkgxcx")); }
void TFormmain::spSkinButton13Click() { openGatedChild(QStringLiteral("s_zgjjlr"), QStringLiteral("TFormgzlr2")); }
void TFormmain::spSkinButton1Click() { openGatedChild(QStringLiteral("s_jblr"), QStringLiteral("TFormjbgzlr")); }
void TFormmain::spSkinButton5Click() { openGatedChild(QStringLiteral("s_gzkk"), QStringLiteral("TFormgzkk")); }
void TFormmain::spSkinButton6Click() { openGatedChild(QStringLiteral("s_gzbb"), QStringLiteral("TFormgzsc")); }
void TFormmain::spSkinButton4Click() { openGatedChild(QStringLiteral("N5"), QStringLiteral("TFormxsgz")); }
void TFormmain::spSkinButton7Click() { openGatedChild(QStringLiteral("N6"), QStringLiteral("TFormxzgzgl")); }
void TFormmain::spSkinButton8Click() { openGatedChild(QStringLiteral("N8"), QStringLiteral("TFormjsgzcx")); }
void TFormmain::spSkinButton3Click() { openGatedChild(QString(), QStringLiteral("TFormygclhz")); }
void TFormmain::spSkinButton2Click() { openGatedChild(QString(), QStringLiteral("TFormcjclhz")); }
void TFormmain::spSkinButton10Click() { openGatedChild(QString(), QStringLiteral("TFormkhhzcx")); }
void TFormmain::spSkinButton9Click() { openGatedChild(QStringLiteral("N21"), QStringLiteral("TFormsglr")); }
void TFormmain::spSkinButton12Click() { openGatedChild(QStringLiteral("s_zgjjlr"), QStringLiteral("TFormgzlr3")); }
void TFormmain::spSkinButton16Click() { openGatedChild(QStringLiteral("s_zgjjlr"), QStringLiteral("TFormgzlr4")); }

void TFormmain::spSkinButton14Click()
{
    if (!gateAllows(QStringLiteral("s_zgjjlr"))) {
        messages().showMessage(QStringLiteral("您没有使用本功能的权限，请和管理员联系"));
        return;
    }
    openModal(QStringLiteral("TFormmthzcx"), true);
}
