/*
 * Drives the main window through its menus, navigation buttons, login dialog, status bar, help and
 * exit, and checks what each step opens, shows or writes. The fixture builds a new TFormmain over
 * the test database for each test and destroys it before the base teardown. Most tests call start,
 * which shows the window and stops its login timer, then log in themselves through login or
 * loginByKeys. Modal dialogs are answered by handlers registered with onNextModal before the
 * action that opens them. Messages are read back with takeTexts, and screens in the MDI area are
 * found by class name through openedScreen.
 */
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include "admin/passwordhash.h"
#include "admin/ttsfm.h"
#include "admin/tuserfm.h"
#include "app/programicon.h"
#include "app/screenfactory.h"
#include "app/tformmain.h"
#include "core/modalresult.h"
#include "core/programfolder.h"
#include "fixture/apptest.h"
#include "mainwindowsteps.h"

namespace {

// Clicks the first link to `href` in the browser, as the clerk does with the mouse.
void clickLink(QTextBrowser *browser, const QString &href)
{
    // Walks every block of the document and every fragment in it; the first fragment whose anchor
    // equals href gets the click, and later links to the same page are ignored.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorHref() != href)
                continue;
            // A cursor at the fragment's start position gives the on-screen caret rectangle of the
            // link's first character.
            QTextCursor cursor(browser->document());
            cursor.setPosition(it.fragment().position());
            const QRect caret = browser->cursorRect(cursor);
            // The click lands 4 pixels right of the caret's left edge, inside the first character
            // rather than on the boundary before it, at the caret's vertical centre, in viewport
            // coordinates.
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, QPoint(caret.left() + 4, caret.center().y()));
            return;
        }
    }
    // Reached only when no fragment carries the href; the test is marked failed but goes on.
    ADD_FAILURE() << "no link to " << href.toStdString();
}

// Each test gets its own main window, created after the base set-up and destroyed before the base
// teardown.
class MainWindowTest : public MainWindowTestBase
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        window = std::make_unique<TFormmain>();
    }
    void TearDown() override
    {
        // The window is released first, so it no longer exists while the base fixture tears its
        // state down.
        window.reset();
        AppTest::TearDown();
    }

    // Shows the main window without letting its login timer fire; the test runs the login itself.
    void start()
    {
        startMainWindow(window.get());
        // Stopping the timer straight after the window is shown keeps it from opening the login
        // dialog by itself.
        window->findChild<QTimer *>("Timer1")->stop();
    }
    void login(const QString &code, const QStringList &passwords)
    {
        // The handler must be registered before Timer1Timer, since the login dialog is modal and
        // blocks inside that call. Each password is typed into Edit2 and confirmed with
        // spSkinButton3 in turn, so a list of three gives three attempts in one dialog.
        onNextModal([code, passwords](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("Edit1")->setText(code);
            for (const QString &password : passwords) {
                dialog->findChild<QLineEdit *>("Edit2")->setText(password);
                dialog->findChild<QPushButton *>("spSkinButton3")->click();
            }
        });
        // Calling the timer's slot directly opens the login dialog that the stopped timer would
        // have opened.
        window->Timer1Timer();
    }
    // The start, and admin logged in: the window takes commands.
    void startAsAdmin()
    {
        start();
        login("admin", {"1"});
    }
    void addOperator(const QString &code, const QString &password, const QStringList &rights)
    {
        // The operator's login name is its code and its password is stored only as
        // PasswordHash::hash of the given text; each right then becomes one yhqxb row keyed by
        // that login name, with an empty caption.
        run("insert into userk(dm,loginuser,pd,userid) values(?,?,?,?)",
            {code, code, PasswordHash::hash(password), QStringLiteral("009")});
        for (const QString &right : rights)
            run("insert into yhqxb(loginuser,funcename,funccname) values(?,?,'')", {code, right});
    }
    QAction *action(const QString &name) { return window->findChild<QAction *>(name); }
    void press(const QString &name) { window->findChild<QPushButton *>(name)->click(); }
    // The status bar panels are labels named sb1Panel0, sb1Panel1 and so on; panel(1) reads
    // sb1Panel1, which the tests expect to hold the operator's code.
    QString panel(int i) { return window->findChild<QLabel *>(QStringLiteral("sb1Panel%1").arg(i))->text(); }
    // Hidden files are listed too, so any file left in the backup folder counts.
    QStringList backups() { return QDir(folder() + QStringLiteral("/backup")).entryList(QDir::Files | QDir::Hidden); }
    // The current time formatted as yyyyMMddHH followed by qobdemo.db: every moment within one
    // clock hour yields the same name, which is what lets a second exit in that hour replace the
    // first copy.
    static QString hourName() { return QDateTime::currentDateTime().toString("yyyyMMddHH") + "qobdemo.db"; }
};

TEST_F(MainWindowTest, MenuNavigationPanelAndStatusBar)
{
    // Object names of the top menus in menu bar order; About is last.
    const QStringList tops = {"m_jcsjgl", "m_jjgzlr", "m_kkgl", "m_ggsz", "m_czygl", "m_xtwh", "About"};
    QStringList names;
    for (QAction *top : window->findChild<QMenuBar *>("MainMenu1")->actions())
        names << top->menu()->objectName();
    EXPECT_EQ(names, tops);

    // Each item paired with its caption; the loop below also expects every item visible except
    // s_dysj.
    const QList<QPair<const char *, const char *>> items = {
        {"N2", "产品名称/型号设置"},
        {"s_zggx", "基础工序设置(可以不设置)"},
        {"s_sgkgx", "型号/名称工序设置"},
        {"s_rysz", "员工管理"},
        {"N15", "员工超产奖算法"},
        {"s_dysj", "从Excel导入基础数据"},
        {"N17", "其它参数设置(启用最大工序数值提醒)"},
        {"N12", "导入计件工资数据"},
        {"N16", "订单录入"},
        {"s_zgjjlr", "计件工资录入1"},
        {"N21", "计件工资录入2"},
        {"N5", "销售人员工资录入"},
        {"N6", "行政人员工资录入"},
        {"N8", "计时工资录入"},
        {"N14", "员工考勤录入"},
        {"N19", "生产进度查询"},
        {"s_gzkk", "工资扣款录入"},
        {"s_jblr", "加班工资录入"},
        {"s_gzbb", "生成工资报表"},
        {"s_czy", "编辑操作员"},
        {"s_czysqgl", "操作员授权管理"},
        {"s_sjbf", "数据备份和恢复"},
        {"s_csh", "系统初始化"},
        {"N9", "软件操作帮助"},
        {"N4", "在线帮助"},
        {"ifmessageboxhandlembiconquestionormbyesnoidyesthen1", "退出"}};
    for (const auto &[name, caption] : items) {
        QAction *item = action(QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(item->text(), QString::fromUtf8(caption)) << name;
        EXPECT_EQ(item->isVisible(), QLatin1String(name) != QLatin1String("s_dysj")) << name;
    }
    // These actions must be menu separators.
    for (const char *separator : {"N11", "N7", "N13", "N18", "N3", "N116"})
        EXPECT_TRUE(action(QString::fromLatin1(separator))->isSeparator()) << separator;
    EXPECT_EQ(action("N9")->shortcut(), QKeySequence(Qt::Key_F1));

    QStringList captions;
    // Only buttons that are not hidden, in the order findChildren returns them; spSkinButton14 is
    // not in the list and is checked hidden on its own.
    for (QPushButton *button : window->findChild<QWidget *>("Pcssz")->findChildren<QPushButton *>()) {
        if (!button->isHidden())
            captions << button->objectName() + "=" + button->text();
    }
    EXPECT_EQ(
        captions,
        (QStringList{"spSkinButton15=订单录入", "spSkinButton11=型号工序设置", "spSkinButton13=计件工资录入1",
                     "spSkinButton1=加班工资录入", "spSkinButton5=扣款录入", "spSkinButton6=生成计件工资",
                     "spSkinButton4=销售员工资录入", "spSkinButton7=行政员工资录入", "spSkinButton8=计时工资录入",
                     "spSkinButton3=员工所做工序汇总", "spSkinButton2=车间产量汇总", "spSkinButton10=货号/名称产量",
                     "spSkinButton9=计件工资录入2", "spSkinButton12=计件工资录入3", "spSkinButton16=计件工资录入4"}));
    EXPECT_TRUE(window->findChild<QPushButton *>("spSkinButton14")->isHidden());
    EXPECT_EQ(panel(0), QStringLiteral("当前操作员："));
    EXPECT_EQ(panel(2), QStringLiteral("日期："));
    // This test never calls start, so the login timer is not running.
    EXPECT_FALSE(window->findChild<QTimer *>("Timer1")->isActive());
}

TEST_F(MainWindowTest, FirstStartWritesTheBackupFolderAndStartsTheLoginTimer)
{
    // The precondition that no backup path is set yet, so the first start is the one that fills it
    // in.
    ASSERT_TRUE(Global->strautopath.isEmpty());
    startMainWindow(window.get());
    EXPECT_TRUE(window->findChild<QTimer *>("Timer1")->isActive());
    window->findChild<QTimer *>("Timer1")->stop();
    const QString expected = programFolder() + QStringLiteral("/backup");
    EXPECT_EQ(Global->strautopath, expected);
    // A TGlobal built from the ini file name reads the path back, showing it was written to the
    // file and not only kept in memory.
    EXPECT_EQ(TGlobal(Global->IniFileName).strautopath, expected);

    // On the first day the backup screen's default folder is there to back up into.
    action("s_sjbf")->trigger();
    QWidget *backup = window->openedScreen("TFormxtbf");
    ASSERT_TRUE(backup);
    // spb1 backs up into the default folder just set, which must leave qobdemo.db there.
    QTest::mouseClick(backup->findChild<QPushButton *>("spb1"), Qt::LeftButton);
    EXPECT_EQ(takeTexts(), QStringList{"数据备份完毕"});
    EXPECT_TRUE(QFileInfo(expected + "/qobdemo.db").isFile());
}

// Before a login has succeeded the window opens nothing: what is clicked while the start checks the database under
// its notice, or after the check and before the login, is not carried out, not even once an operator has logged in.
TEST_F(MainWindowTest, NothingClickedOrKeyedBeforeTheLoginIsCarriedOut)
{
    // The click goes to the top-level window at the target's centre mapped into window
    // coordinates, so it is routed like a real mouse click to whatever widget lies at that point.
    const auto clickAt = [this](QWidget *target) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          target->mapTo(window.get(), target->rect().center()));
    };
    const auto clickLauncher = [&] { clickAt(window->findChild<QPushButton *>("spSkinButton13")); };
    // Clicks the second top-level menu title, at the centre of its geometry in the menu bar.
    const auto clickMenu = [&] {
        auto *bar = window->findChild<QMenuBar *>("MainMenu1");
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          bar->mapTo(window.get(), bar->actionGeometry(bar->actions().at(1)).center()));
    };
    // Nothing opened means no MDI subwindow, no popup menu, no help window and no message since
    // the last takeTexts.
    const auto nothingOpened = [this](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_FALSE(window->findChild<QWidget *>("HelpWindow"));
        EXPECT_EQ(takeTexts(), QStringList());
    };

    // The clicks of a clerk who does not wait for the notice to go.
    bool clickedDuringTheCheck = false;
    {
        // The watcher sees every shown object; the flag limits the clicks to the first showing of
        // BusyNotice, and the block scope ends the watcher before the later steps.
        ShowWatcher watcher([&](QObject *object) {
            if (object->objectName() != "BusyNotice" || clickedDuringTheCheck)
                return;
            clickedDuringTheCheck = true;
            clickLauncher();
            clickMenu();
        });
        startMainWindow(window.get());
    }
    // Fails unless the notice was actually shown while the start checked the database, so the
    // clicks really happened during the check.
    ASSERT_TRUE(clickedDuringTheCheck);
    // Delivers any events those clicks queued before checking that none of them opened anything.
    QApplication::processEvents();
    nothingOpened("after the check");

    // After the check, before the login.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    clickLauncher();
    clickMenu();
    QTest::keyClick(window.get(), Qt::Key_F1);
    nothingOpened("before the login");

    window->findChild<QTimer *>("Timer1")->stop();
    // The timer is stopped first so the login below is the only one run.
    loginByKeys();
    QApplication::processEvents();
    nothingOpened("after the login");

    // Logged in, the same click opens its screen.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The same launcher click that did nothing before the login now opens TFormgzlr2.
    clickLauncher();
    EXPECT_TRUE(window->openedScreen("TFormgzlr2"));
}

TEST_F(MainWindowTest, MissingDatabaseSaysSoAndStartsNoLogin)
{
    // The database is closed so its file can be removed; the start then reports the missing file
    // and leaves the login timer stopped.
    dbhouse->closeDatabase();
    ASSERT_TRUE(QFile::remove(folder() + "/dat/qobdemo.db"));
    startMainWindow(window.get());
    const QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("找不到数据库文件")) << texts[0].toStdString();
    EXPECT_FALSE(window->findChild<QTimer *>("Timer1")->isActive());
}

TEST_F(MainWindowTest, AdminFirstLoginKeepsEverythingAndLoadsTheReminderSwitch)
{
    // Setting cs1 to a known value lets the test see that the admin login loads it into
    // MaxQtyReminder.
    run("update x_csb set cs1='否'");
    start();
    login("admin", {"1"});
    EXPECT_TRUE(window->isVisible());
    for (QAction *item : window->findChildren<QAction *>()) {
        if (!item->isVisible())
            continue; // a hidden item reads as disabled
        // Admin has no rights rows, so every visible item must be enabled.
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    }
    EXPECT_EQ(dbhouse->MaxQtyReminder, QStringLiteral("否"));
    EXPECT_EQ(panel(1), QStringLiteral("admin"));
    EXPECT_EQ(panel(3), QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST_F(MainWindowTest, RightsLeaveOnlyTheGrantedItemsAndGateTheButtons)
{
    // The clerk holds exactly two item rights; all other items except the last menu's must be
    // disabled.
    addOperator("clerk", "5", {"s_gzkk", "N21"});
    start();
    login("clerk", {"5"});
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(panel(1), QStringLiteral("clerk"));

    const QList<QAction *> tops = window->findChild<QMenuBar *>("MainMenu1")->actions();
    for (QAction *top : tops) {
        EXPECT_TRUE(top->isEnabled()) << top->menu()->objectName().toStdString();
        // The last top menu is About, whose items stay enabled for any operator.
        const bool help = top == tops.last();
        for (QAction *item : top->menu()->actions()) {
            const bool granted = item->objectName() == "s_gzkk" || item->objectName() == "N21";
            EXPECT_EQ(item->isEnabled(), help || granted) << item->objectName().toStdString();
        }
    }

    // These buttons each show the no-rights message once and open no screen.
    for (const char *refused : {"spSkinButton13", "spSkinButton12", "spSkinButton16", "spSkinButton15"}) {
        press(refused);
        EXPECT_EQ(takeTexts(), QStringList{"您没有使用本功能的权限，请和管理员联系"}) << refused;
        EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty()) << refused;
    }
    const QList<QPair<const char *, const char *>> opened = {{"spSkinButton3", "TFormygclhz"},
                                                             {"spSkinButton2", "TFormcjclhz"},
                                                             {"spSkinButton10", "TFormkhhzcx"},
                                                             {"spSkinButton9", "TFormsglr"},
                                                             {"spSkinButton5", "TFormgzkk"}};
    // These buttons open their screen for the clerk; spSkinButton5 opens TFormgzkk and
    // spSkinButton9 opens TFormsglr, the screens of the two granted items.
    for (const auto &[button, screen] : opened) {
        press(button);
        QWidget *form = window->openedScreen(screen);
        ASSERT_TRUE(form) << button;
        EXPECT_EQ(QLatin1String(form->metaObject()->className()), QLatin1String(screen)) << button;
    }
    action("N21")->trigger();
    EXPECT_TRUE(window->openedScreen("TFormsglr"));
}

// The rights of one login are those of the operator who logs in: an earlier attempt in the same dialog leaves
// nothing of its own behind. Without rights, every item is enabled.
TEST_F(MainWindowTest, TheOperatorWhoLogsInHasOwnRightsWhateverWasTriedBefore)
{
    // lisi holds two top-menu names and two items; only the items s_gzkk and N21 decide which menu
    // items are enabled, since top menus stay enabled anyway. zhao holds no rights at all.
    addOperator("lisi", "5", {"m_kkgl", "s_gzkk", "m_jjgzlr", "N21"});
    addOperator("zhao", "6", {});
    struct Case
    {
        const char *name;
        QList<std::pair<QString, QString>> attempts; // the last one logs in
        QStringList granted;                         // empty: every item
    };
    const QList<Case> cases = {
        {"a restricted operator fails, then admin", {{"lisi", "9"}, {"admin", "1"}}, {}},
        {"a restricted operator fails, then one without rights", {{"lisi", "9"}, {"zhao", "6"}}, {}},
        {"admin fails, then a restricted operator", {{"admin", "9"}, {"lisi", "5"}}, {"s_gzkk", "N21"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case, so nothing from the previous case's login carries over.
        window = std::make_unique<TFormmain>();
        start();
        loginByKeys(c.attempts);
        // Only the first attempt of each case fails, so exactly one wrong-password message
        // appears.
        EXPECT_EQ(takeTexts(), QStringList{"口令错误!,请核对后重新输入！"});
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(panel(1), c.attempts.last().first);
        const QList<QAction *> tops = window->findChild<QMenuBar *>("MainMenu1")->actions();
        for (QAction *top : tops) {
            EXPECT_TRUE(top->isEnabled()) << top->menu()->objectName().toStdString();
            for (QAction *item : top->menu()->actions()) {
                if (item->isSeparator() || !item->isVisible())
                    continue;
                // An item is enabled when it is in the last menu, when the operator has no rights
                // rows, or when its name is among those granted.
                const bool expected =
                    top == tops.last() || c.granted.isEmpty() || c.granted.contains(item->objectName());
                EXPECT_EQ(item->isEnabled(), expected) << item->objectName().toStdString();
            }
        }
    }
}

// The program's icon, not Qt's logo, on the main window, on the frame of a screen and on a dialog.
TEST_F(MainWindowTest, EveryWindowShowsTheProgramsIcon)
{
    // The program icon is installed application-wide; the last line resets it so later tests start
    // without it.
    installProgramIcon();
    const QImage icon = programIcon().pixmap(32).toImage();
    ASSERT_FALSE(icon.isNull()) << "the icon is not among the program's resources";
    start();
    action("N2")->trigger();
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    QImage dialogIcon;
    // Records the dialog's icon at 32 pixels, then closes the dialog with mrNo so the trigger
    // returns.
    onNextModal([&dialogIcon](QWidget *dialog) {
        dialogIcon = dialog->windowIcon().pixmap(32).toImage();
        qobject_cast<QDialog *>(dialog)->done(ModalResult::mrNo);
    });
    action("N12")->trigger();
    EXPECT_EQ(window->windowIcon().pixmap(32).toImage(), icon);
    EXPECT_EQ(window->mdiArea()->subWindowList().first()->windowIcon().pixmap(32).toImage(), icon);
    EXPECT_EQ(dialogIcon, icon);
    QApplication::setWindowIcon(QIcon());
}

TEST_F(MainWindowTest, UnknownCodeShowsTheInitialOperator)
{
    start();
    // Three attempts with an unknown code give three messages; the status bar keeps qob and the
    // window stays hidden.
    login("nobody", {"1", "1", "1"});
    EXPECT_EQ(takeTexts(), QStringList(3, "用户或密码输入不对！"));
    EXPECT_EQ(panel(1), QStringLiteral("qob"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ThreeWrongNumericPasswordsEndTheProgram)
{
    start();
    // The non-numeric x1 gets its own message; the three wrong numeric passwords 7, 8 and 9 end
    // the program, which closes the database and leaves one copy named after the hour.
    login("admin", {"7", "x1", "8", "9"});
    EXPECT_EQ(takeTexts(), (QStringList{"口令错误!,请核对后重新输入！", "密码必须为数字值！",
                                        "口令错误!,请核对后重新输入！", "口令错误!,请核对后重新输入！"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(dbhouse->isConnected());
    EXPECT_EQ(backups(), QStringList{hourName()});
}

TEST_F(MainWindowTest, ExitCopyIsNamedAfterTheHourAndTheSameHourOverwritesIt)
{
    start();
    const QString name = hourName();
    // The exit item closes the window and writes the hour's copy.
    action("ifmessageboxhandlembiconquestionormbyesnoidyesthen1")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(backups(), QStringList{name});

    // A second run in the same hour: its copy replaces the first one.
    dbhouse->openDatabase(folder() + "/dat/qobdemo.db");
    run("insert into userk(dm,loginuser,pd,userid) values('second','','','002')");
    window = std::make_unique<TFormmain>();
    start();
    window->close();
    // The test is meaningful only if both exits fall in the same hour.
    if (hourName() != name)
        GTEST_SKIP() << "the hour changed during the test";
    EXPECT_EQ(backups(), QStringList{name});
    // A separate connection named copy reads the backup without touching the default connection.
    QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "copy");
    copy.setDatabaseName(folder() + "/backup/" + name);
    ASSERT_TRUE(copy.open());
    {
        QSqlQuery query(copy);
        ASSERT_TRUE(query.exec("select count(*) from userk where dm='second'") && query.next());
        EXPECT_EQ(query.value(0).toInt(), 1);
    }
    copy.close();
    // The handle is emptied before removeDatabase, since Qt warns when a connection is removed
    // while a QSqlDatabase still refers to it.
    copy = QSqlDatabase();
    QSqlDatabase::removeDatabase("copy");
}

TEST_F(MainWindowTest, FailedExitCopyKeepsTheGoodOne)
{
    start();
    QDir().mkpath(folder() + "/backup");
    const QString good = folder() + "/backup/" + hourName();
    {
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("good copy");
    }
    dbhouse->closeDatabase();
    // Without the database file the exit copy must fail, report it once and leave the existing
    // file unchanged and alone in the folder.
    ASSERT_TRUE(QFile::remove(folder() + "/dat/qobdemo.db"));
    window->close();
    const QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("退出时自动备份数据库失败")) << texts[0].toStdString();
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("good copy"));
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(MainWindowTest, F1AndTheHelpItemShowTheManualInTheProgram)
{
    startAsAdmin();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto help = [this] { return window->findChild<QWidget *>("HelpWindow"); };

    // Without the manual beside the program, a message says where it belongs.
    QTest::keyClick(window.get(), Qt::Key_F1);
    QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("找不到操作说明")) << texts[0].toStdString();
    EXPECT_FALSE(help());

    // Links the manual from the source tree beside the program, where the second F1 finds it.
    ASSERT_TRUE(QFile::link(SOURCE_DIR "/resources/操作说明", folder() + "/操作说明"));
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_TRUE(help());
    EXPECT_TRUE(help()->isVisible());
    auto *browser = help()->findChild<QTextBrowser *>("Browser");
    const QUrl first = QUrl::fromLocalFile(folder() + "/操作说明/index.html");
    EXPECT_EQ(browser->source(), first);
    EXPECT_TRUE(browser->toPlainText().contains("每月的工作顺序"));
    EXPECT_EQ(help()->windowTitle(), "软件操作帮助 - " + browser->documentTitle());

    // Follows a link and back again; Back restores the first page.
    clickLink(browser, "backup.html");
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(folder() + "/操作说明/backup.html"));
    EXPECT_TRUE(browser->toPlainText().contains("恢复"));
    help()->findChild<QPushButton *>("Back")->click();
    EXPECT_EQ(browser->source(), first);
    // Leaves the browser on another page so that the later menu item visibly returns it to the
    // first page.
    clickLink(browser, "backup.html");

    // Opening a screen leaves the manual open beside it; the menu item shows the first page again.
    action("s_rysz")->trigger();
    ASSERT_TRUE(window->openedScreen("TFormygcx"));
    ASSERT_TRUE(help());
    EXPECT_TRUE(help()->isVisible());
    action("N9")->trigger();
    // The help menu item reuses the open help window rather than creating a second one.
    EXPECT_EQ(window->findChildren<QWidget *>("HelpWindow").size(), 1);
    EXPECT_EQ(browser->source(), first);
}

TEST_F(MainWindowTest, SupportWindowNamesTheHelpMenuItemAsItIs)
{
    start();
    action("N4")->trigger();
    QWidget *support = window->openedScreen("TFormzxbz");
    ASSERT_TRUE(support);
    // The expected text is built from the live menu title and item caption, so the label must
    // match them as they are.
    const QString menu = window->findChild<QMenu *>("About")->title() + " → " + action("N9")->text();
    EXPECT_TRUE(support->findChild<QLabel *>("Label1")->text().contains(menu)) << menu.toStdString();
}

TEST_F(MainWindowTest, ChoosingAnOpenScreenAgainOpensAFreshOneAndTheImportKeepsIt)
{
    start();
    action("s_rysz")->trigger();
    QPointer<QWidget> first = window->openedScreen("TFormygcx");
    ASSERT_TRUE(first);
    action("s_rysz")->trigger();
    QWidget *second = window->openedScreen("TFormygcx");
    ASSERT_TRUE(second);
    // Choosing the screen again gives a new widget; only one frame stays visible.
    EXPECT_NE(second, first.data());
    int open = 0;
    for (QMdiSubWindow *frame : window->mdiArea()->subWindowList())
        open += frame->isHidden() ? 0 : 1;
    EXPECT_EQ(open, 1);

    // The import dialog is declined; the screen already open must be the same widget afterwards.
    onNextModal([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->done(ModalResult::mrNo); });
    action("N12")->trigger();
    EXPECT_EQ(window->openedScreen("TFormygcx"), second);

    // The operator screens are the real ones.
    action("s_czy")->trigger();
    QWidget *operators = window->openedScreen("Tuserfm");
    EXPECT_TRUE(qobject_cast<Tuserfm *>(operators));
    // It closes through its own button only.
    EXPECT_EQ(operators->parentWidget()->windowFlags() &
                  (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowTitleHint),
              Qt::WindowFlags(Qt::WindowTitleHint));
    // Opening the operator screen leaves no TFormygcx open.
    EXPECT_FALSE(window->openedScreen("TFormygcx"));
}

TEST_F(MainWindowTest, AttendanceListOpensOnlyAfterTheRuleIsConfirmed)
{
    start();
    // Declining the rule dialog opens no attendance list; confirming it opens one.
    onNextModal([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->done(ModalResult::mrNo); });
    action("N14")->trigger();
    EXPECT_FALSE(window->openedScreen("TFormygkqcx"));
    onNextModal([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->done(ModalResult::mrYes); });
    action("N14")->trigger();
    EXPECT_TRUE(window->openedScreen("TFormygkqcx"));
}

TEST_F(MainWindowTest, ReopenedOperatorScreenStillWritesOperatorsOnlyThroughItsSave)
{
    start();
    action("s_czy")->trigger();
    action("s_czy")->trigger();
    // The first screen is destroyed only now, after the second one opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window->openedScreen("Tuserfm"));
    Dataset *quserk = dbhouse->quserk;
    // The reopened screen leaves quserk in insert mode; a post from outside its save must be
    // refused with the message and add no userk row.
    ASSERT_EQ(quserk->state(), Dataset::State::Insert);
    quserk->setValue("dm", QStringLiteral("ghost"));
    EXPECT_FALSE(quserk->post());
    EXPECT_EQ(takeTexts(), QStringList{"当前记录正在修改，请先保存或取消，再选择其他记录！"});
    EXPECT_EQ(scalar("select count(*) from userk").toInt(), 1);
}

} // namespace

namespace {

// Each entry screen opens from its navigation button; "返回" of its saved-records tab closes only that screen.
TEST_F(MainWindowTest, EntryScreensOpenFromTheirButtonsAndCloseThroughTheirTab)
{
    startAsAdmin();
    struct Case
    {
        const char *button, *screen;
    };
    for (const Case &c : {Case{"spSkinButton13", "TFormgzlr2"}, Case{"spSkinButton9", "TFormsglr"},
                          Case{"spSkinButton12", "TFormgzlr3"}, Case{"spSkinButton16", "TFormgzlr4"}}) {
        press(c.button);
        QWidget *form = window->openedScreen(c.screen);
        ASSERT_TRUE(form) << c.button;
        EXPECT_EQ(QLatin1String(form->metaObject()->className()), QLatin1String(c.screen));
        // The second tab holds the back button; spSkinButton9 is searched only inside TabSheet2
        // because the screen can have other buttons of that name.
        form->findChild<QTabWidget *>("pg1")->setCurrentIndex(1);
        QPushButton *back = form->findChild<QWidget *>("TabSheet2")->findChild<QPushButton *>("spSkinButton9");
        back->click();
        // Processes the deferred delete so the closed screen is really gone before checking.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window->openedScreen(c.screen)) << c.screen;
        EXPECT_TRUE(window->isVisible());
    }
}

// The entry screens share one sheet. A clerk who keeps an entry screen open for its unsaved rows keeps those rows:
// the launcher of another screen then opens nothing, since showing an entry screen empties the sheet.
TEST_F(MainWindowTest, AScreenThatRefusesToCloseKeepsItsUnsavedSheet)
{
    startAsAdmin();
    press("spSkinButton13");
    ASSERT_TRUE(window->openedScreen("TFormgzlr2"));
    // Writing a row of the shared sheet directly makes the open entry screen hold unsaved data.
    run("update jjgz_sgk set ygbh='E01', sl=5 where iid=(select min(iid) from jjgz_sgk)");
    for (const char *launcher : {"spSkinButton12", "spSkinButton16", "spSkinButton1"}) {
        SCOPED_TRACE(launcher);
        // Each launcher asks the open screen to close; answering no must keep the screen, its row
        // and the single subwindow.
        msg().answer(false);
        press(launcher);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(takeTexts(), QStringList{"输入的数据还没有保存，您确定要关闭本窗体吗(建议先保存数据，再关闭窗体)？"});
        EXPECT_TRUE(window->openedScreen("TFormgzlr2"));
        EXPECT_EQ(scalar("select count(*) from jjgz_sgk where ygbh='E01' and sl=5").toInt(), 1);
        EXPECT_EQ(window->findChild<QMdiArea *>()->subWindowList().size(), 1);
    }
    // Agreeing to close lets the other screen open.
    msg().answer(true);
    press("spSkinButton12");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(takeTexts().size(), 1);
    EXPECT_FALSE(window->openedScreen("TFormgzlr2"));
    EXPECT_TRUE(window->openedScreen("TFormgzlr3"));
}

// 退出 closes the main window: the open screen asks once, and when it refuses the program and the screen stay as
// they were; agreed, the program ends.
TEST_F(MainWindowTest, ExitAsksEachScreenOnceAndARefusalKeepsTheProgram)
{
    startAsAdmin();
    press("spSkinButton13");
    ASSERT_TRUE(window->openedScreen("TFormgzlr2"));
    run("update jjgz_sgk set ygbh='E01', sl=5 where iid=(select min(iid) from jjgz_sgk)");
    const QString question = "输入的数据还没有保存，您确定要关闭本窗体吗(建议先保存数据，再关闭窗体)？";
    // The program's own message loop runs, as it does when the clerk chooses 退出; it ends with the program or,
    // when the program stays, after a second.
    const auto exitChosen = [this] {
        QTimer stays;
        stays.setSingleShot(true);
        QObject::connect(&stays, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stays.start(1000);
        QTimer::singleShot(0, window.get(),
                           [this] { action("ifmessageboxhandlembiconquestionormbyesnoidyesthen1")->trigger(); });
        return QApplication::exec() == 0;
    };

    msg().answer(false);
    EXPECT_FALSE(exitChosen());
    EXPECT_EQ(takeTexts(), QStringList{question});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->openedScreen("TFormgzlr2"));
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where ygbh='E01' and sl=5").toInt(), 1);
    EXPECT_TRUE(dbhouse->isConnected());

    msg().answer(true);
    EXPECT_TRUE(exitChosen());
    EXPECT_EQ(takeTexts(), QStringList{question});
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(dbhouse->isConnected());
}

} // namespace

TEST_F(MainWindowTest, AdministrationItemsOpenTheirScreensAndARestoreIsSeenByScreensOpenedLater)
{
    // Creates the forms made at start-up; tsfm exists but stays hidden.
    createStartupForms(window.get());
    ASSERT_TRUE(tsfm);
    EXPECT_FALSE(tsfm->isVisible());
    start();
    const struct
    {
        const char *item;
        const char *className;
        const char *caption;
    } screens[] = {{"s_sjbf", "TFormxtbf", "数据备份与恢复"},
                   {"s_csh", "TFormcsh", "系统初始化"},
                   {"N4", "TFormzxbz", "在线技术支持"}};
    for (const auto &s : screens) {
        SCOPED_TRACE(s.item);
        action(s.item)->trigger();
        QWidget *screen = window->openedScreen(s.className);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->windowTitle(), s.caption);
        EXPECT_EQ(QLatin1String(screen->metaObject()->className()), QLatin1String(s.className));
    }
    const QList<QPair<const char *, const char *>> dialogs = {{"s_dysj", "TFormdyzl"}, {"N12", "TFormdrgz"}};
    // Each dialog item opens its class modally; the handler records the class and closes it with
    // mrNo.
    for (const auto &[dialogItem, className] : dialogs) {
        SCOPED_TRACE(dialogItem);
        QString shown;
        onNextModal([&shown](QWidget *dialog) {
            shown = QLatin1String(dialog->metaObject()->className());
            qobject_cast<QDialog *>(dialog)->done(ModalResult::mrNo);
        });
        action(dialogItem)->trigger();
        EXPECT_EQ(shown, QLatin1String(className));
    }
    EXPECT_FALSE(action("s_dysj")->isVisible());

    // admin backs up, works on, restores; a screen opened afterwards reads the restored rows.
    dbhouse->CurrentUserCode = QStringLiteral("admin");
    run("insert into ryk(ygbh,ygxm) values('E01','张三')");
    QDir(folder()).mkpath("copies");
    action("s_sjbf")->trigger();
    QWidget *backup = window->openedScreen("TFormxtbf");
    // RadioButton2 with a folder in Edit1 backs up into copies.
    backup->findChild<QRadioButton *>("RadioButton2")->click();
    backup->findChild<QLineEdit *>("Edit1")->setText(folder() + "/copies");
    backup->findChild<QPushButton *>("spb1")->click();
    EXPECT_EQ(takeTexts(), QStringList{"数据备份完毕"});
    // Rows deleted after the backup must come back with the restore.
    run("delete from ryk");
    action("s_sjbf")->trigger();
    backup = window->openedScreen("TFormxtbf");
    backup->findChild<QRadioButton *>("rb3")->click();
    backup->findChild<QLineEdit *>("Edit2")->setText(folder() + "/copies/qobdemo.db");
    // The restore asks for confirmation, answered yes in advance.
    msg().answer(true);
    backup->findChild<QPushButton *>("spb2")->click();
    EXPECT_TRUE(takeTexts().last().startsWith("数据已经恢复!"));
    // Lets the backup screen close after the restore.
    QApplication::processEvents();
    EXPECT_FALSE(window->openedScreen("TFormxtbf"));
    action("s_rysz")->trigger();
    ASSERT_TRUE(window->openedScreen("TFormygcx"));
    // The screen opened after the restore reads the restored row E01.
    EXPECT_EQ(dbhouse->qyg->recordCount(), 1);
    EXPECT_EQ(dbhouse->qyg->asString("ygbh"), "E01");
}
