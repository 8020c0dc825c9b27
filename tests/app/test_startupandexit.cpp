#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "app/screenfactory.h"
#include "app/tformmain.h"
#include "core/data/databaselock.h"
#include "core/programfolder.h"
#include "fixture/apptest.h"
#include "fixture/filefault.h"
#include "mainwindowsteps.h"

namespace {

bool writable(const QString &path)
{
    if (QFileInfo(path).isDir()) {
        QTemporaryFile probe(QDir(path).filePath(QStringLiteral("probeXXXXXX")));
        return probe.open();
    }
    QFile file(path);
    return file.open(QIODevice::ReadWrite);
}

void chattr(const QString &change, const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("chattr"), {change, path});
    process.waitForFinished();
}

// Makes a file or folder read-only for this process too: the permission bits, and where they do not bind (the
// tests may run as root) the immutable attribute. False when neither works here.
bool makeReadOnly(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    if (!writable(path))
        return true;
    chattr(QStringLiteral("+i"), path);
    return !writable(path);
}

void undoReadOnly(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    chattr(QStringLiteral("-i"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Writes over the pages after the schema's first ones: the file still opens, its tables are damaged.
void damagePages(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(4096 * 2);
    file.write(QByteArray(4096 * 2, '\xff'));
}

// The first line SQLite's quick check gives of a file that no connection of the program holds, or its error.
QString quickCheckOf(const QString &path)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "quickCheckOf");
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        QSqlQuery query(db);
        if (!db.open())
            result = db.lastError().text();
        else if (!query.exec("pragma quick_check"))
            result = query.lastError().text();
        else if (query.next())
            result = query.value(0).toString();
    }
    QSqlDatabase::removeDatabase("quickCheckOf");
    return result;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a statement on a database file that no connection of the program holds.
void execOn(const QString &path, const QString &sql)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "execOn");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(sql));
    }
    QSqlDatabase::removeDatabase("execOn");
}

class StartupAndExitTest : public MainWindowTestBase
{
protected:
    void TearDown() override
    {
        window.reset();
        AppTest::TearDown();
    }

public:
    // The cases' preparations reach these.
    using AppTest::folder;
    using AppTest::rows;
    using AppTest::run;
    QString database() const { return folder() + QStringLiteral("/dat/qobdemo.db"); }
    QString lockFile() const { return DatabaseLock::lockFileOf(database()); }
    bool loginTimerRuns() const { return window->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive(); }
    // Starts the main window as the program does; the login timer is left to the test.
    void startWindow()
    {
        window = std::make_unique<TFormmain>();
        startMainWindow(window.get());
    }
    QString hourCopy() const
    {
        return folder() + QStringLiteral("/backup/") +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHH")) + QStringLiteral("qobdemo.db");
    }

    std::unique_ptr<FileFault> fault;
};

TEST_F(StartupAndExitTest, AStartOnABadDatabaseSaysWhatIsWrongAndEnds)
{
    struct Case
    {
        const char *name;
        std::function<bool(StartupAndExitTest &)> prepare; // false: the case cannot be made here
        QString expected;
    };
    const QList<Case> cases = {
        {"missing", [](auto &t) { return QFile::remove(t.database()); }, "找不到数据库文件"},
        {"zero length", [](auto &t) { return QFile::resize(t.database(), 0); }, "不是本程序的数据库"},
        {"another program's database",
         [](auto &t) {
             QFile::remove(t.database());
             {
                 QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
                 other.setDatabaseName(t.database());
                 other.open();
                 QSqlQuery(other).exec("create table customers(name text)");
             }
             QSqlDatabase::removeDatabase("other");
             return true;
         },
         "不是本程序的数据库"},
        {"a table missing",
         [](auto &t) {
             t.run("drop table jjgzbak");
             return true;
         },
         "缺少数据表 jjgzbak"},
        {"every table with other columns",
         [](auto &t) {
             for (const QString &table : t.rows("select name from sqlite_master where type='table' and "
                                                "name not like 'sqlite%'")) {
                 t.run(QStringLiteral("drop table %1").arg(table));
                 t.run(QStringLiteral("create table %1(x)").arg(table));
             }
             return true;
         },
         "数据表 ryk 缺少列 iid、ygbh"},
        {"not a database",
         [](auto &t) {
             QFile file(t.database());
             return file.open(QIODevice::WriteOnly) && file.write(QByteArray(8192, 'x')) == 8192;
         },
         "已损坏"},
        {"read-only file", [](auto &t) { return makeReadOnly(t.database()); }, "数据库文件是只读的"},
        {"read-only folder", [](auto &t) { return makeReadOnly(t.folder() + "/dat"); }, "文件夹不能写入"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool made = c.prepare(*this);
        dbhouse->closeDatabase();
        if (made) {
            startWindow();
            const QStringList texts = takeTexts();
            EXPECT_EQ(texts.size(), 1);
            const QString text = texts.value(0);
            EXPECT_TRUE(text.contains(c.expected) && text.contains("程序将退出")) << text.toStdString();
            EXPECT_FALSE(loginTimerRuns());
            EXPECT_FALSE(dbhouse->isConnected());
            EXPECT_FALSE(QFile::exists(lockFile()));
            window.reset();
        } else {
            std::printf("[  SKIPPED ] %s: cannot be made on this machine\n", c.name);
        }
        // The next case starts again from the shipped database.
        undoReadOnly(folder() + "/dat");
        undoReadOnly(database());
        QFile::remove(database());
        ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_DB), database()));
        QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner);
        dbhouse->openDatabase(database());
    }
}

// The check of the database reads the whole file, seconds on a large workshop: the window is on the screen with
// a notice over it while the check runs, and the notice is gone before the login or the message of a bad start.
TEST_F(StartupAndExitTest, TheStartShowsANoticeOverTheWindowWhileItChecksTheDatabase)
{
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a damaged database" : "a sound database");
        dbhouse->closeDatabase();
        if (damaged)
            damagePages(database());
        QStringList seen;
        QObject watch;
        // A notice shows before the check, and goes once it is done: the check reads the file under it.
        const auto noticeOf = [&](QObject *object) {
            auto *notice = qobject_cast<QLabel *>(object);
            if (!notice || notice->objectName() != "BusyNotice" || seen.contains("shown"))
                return;
            seen << "shown" << notice->text();
            seen << (notice->parentWidget() == window.get() && notice->isVisible() ? "over the window" : "elsewhere");
            QObject::connect(notice, &QObject::destroyed, &watch, [&] {
                seen << (window->windowHandle()->isExposed() ? "window on the screen" : "window not on the screen");
                seen << (msg().shown().isEmpty() ? "nothing said yet" : "said before it went");
            });
        };
        {
            ShowWatcher watcher(noticeOf);
            startWindow();
        }
        EXPECT_EQ(seen.join(" / "), "shown / 正在检查数据库，请稍候…… / over the window / window on the screen / "
                                    "nothing said yet");
        EXPECT_EQ(window->findChild<QLabel *>("BusyNotice"), nullptr);
        EXPECT_EQ(loginTimerRuns(), !damaged);
        EXPECT_EQ(takeTexts().size(), damaged ? 1 : 0);
        window.reset();
        QFile::remove(database());
        ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_DB), database()));
        QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner);
        dbhouse->openDatabase(database());
    }
}

// A program that will not start cannot restore inside itself: the message names the copy to put in place.
TEST_F(StartupAndExitTest, AStartOnADamagedDatabaseNamesTheNewestCopyAndWhereItGoes)
{
    const QString exitFolder = folder() + "/exit copies";
    Global->strautopath = exitFolder;
    dbhouse->closeDatabase();
    ASSERT_TRUE(QFile::resize(database(), 0));
    startWindow();
    QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("备份文件夹 " + folder() + "/backup、" + exitFolder + " 中没有数据库的备份"))
        << qPrintable(texts[0]);
    window.reset();

    // Copies in both folders, of different ages: the newest is named, with its folder and the file it replaces.
    QDir().mkpath(folder() + "/backup");
    QDir().mkpath(exitFolder);
    const struct
    {
        QString path;
        int daysOld;
    } copies[] = {{folder() + "/backup/qobdemo.db", 3},
                  {exitFolder + "/2026120109qobdemo.db", 1},
                  {exitFolder + "/2026113017qobdemo.db", 2}};
    for (const auto &copy : copies) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_DB), copy.path));
        QFile file(copy.path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addDays(-copy.daysOld), QFileDevice::FileModificationTime);
    }
    startWindow();
    texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("把备份文件夹 " + exitFolder + " 中最新的备份\n2026120109qobdemo.db（") &&
                texts[0].contains("复制为\n" + database() + "\n替换原来的文件"))
        << qPrintable(texts[0]);
    EXPECT_FALSE(loginTimerRuns());
}

// The schema lies in the first pages and reads well when a table's pages further on are damaged: the start checks
// the whole file, names the damage before any login with the newest copy that is sound, and leaves the file as it
// was.
TEST_F(StartupAndExitTest, AStartOnADatabaseDamagedInsideATableNamesTheNewestSoundCopyBeforeTheLogin)
{
    // Rows of a long remark, one to a page or so: the pages past the shipped file are mostly the table's own.
    const qint64 shippedSize = QFileInfo(database()).size();
    run("with recursive n(i) as (select 1 union all select i+1 from n where i<400) "
        "insert into jjgzbak(ygbh,ygxm,hh,gxbh,sl,nf,yf,bzsm) "
        "select printf('E%04d',i),'张三','A1','01',i,2024,5,hex(zeroblob(1000)) from n");
    dbhouse->closeDatabase();
    const qint64 size = QFileInfo(database()).size();
    ASSERT_GT(size - shippedSize, 400 * 2000);
    {
        QFile file(database());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek((shippedSize + size) / 2);
        file.write(QByteArray(40 * 1024, '\x5a'));
    }
    ASSERT_NE(quickCheckOf(database()), "ok");

    // The newest copy was taken from the damaged file; an older one is sound.
    const QString exitFolder = folder() + "/exit copies";
    Global->strautopath = exitFolder;
    QDir().mkpath(folder() + "/backup");
    QDir().mkpath(exitFolder);
    const QString damagedCopy = folder() + "/backup/qobdemo.db", soundCopy = exitFolder + "/2026113017qobdemo.db";
    ASSERT_TRUE(QFile::copy(database(), damagedCopy));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_DB), soundCopy));
    const QDateTime soundTaken = QDateTime::currentDateTime().addDays(-2);
    for (const auto &[copy, taken] :
         {std::pair{damagedCopy, QDateTime::currentDateTime().addDays(-1)}, std::pair{soundCopy, soundTaken}}) {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(taken, QFileDevice::FileModificationTime);
    }
    const QByteArray before = contentsOf(database());

    startWindow();
    QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].toStdString(),
              ("数据库文件已损坏，不能使用：" + database() + "\n从备份恢复的办法：把备份文件夹 " + exitFolder +
               " 中最新的备份\n2026113017qobdemo.db（" + soundTaken.toString("yyyy-MM-dd HH:mm") + "）\n复制为\n" +
               database() + "\n替换原来的文件（原来的文件可以先改名留下），然后重新启动本程序。\n\n程序将退出。")
                  .toStdString());
    EXPECT_FALSE(loginTimerRuns());
    EXPECT_FALSE(dbhouse->isConnected());
    EXPECT_FALSE(QFile::exists(lockFile()));
    EXPECT_TRUE(contentsOf(database()) == before) << "the damaged file was changed";
    window.reset();

    // With every copy damaged, none is offered.
    ASSERT_TRUE(QFile::remove(soundCopy));
    startWindow();
    texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("备份文件夹 " + folder() + "/backup、" + exitFolder + " 中的备份也都已损坏"))
        << qPrintable(texts[0]);
    EXPECT_FALSE(loginTimerRuns());
}

TEST_F(StartupAndExitTest, ADatabaseLockedByAnotherProgramIsNamedAsSuch)
{
    dbhouse->closeDatabase();
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
    other.setDatabaseName(database());
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
    startWindow();
    const QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("正被其他程序锁定")) << texts[0].toStdString();
    EXPECT_FALSE(loginTimerRuns());
    QSqlQuery(other).exec("ROLLBACK");
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other");
}

TEST_F(StartupAndExitTest, ASecondCopyRefusesToStartAndACrashedCopyLeavesNoLock)
{
    // The program itself, laid out in this test's program folder, is the first copy.
    const QString program = folder() + "/jjgz";
    ASSERT_TRUE(QFile::copy(QStringLiteral(JJGZ_PROGRAM), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    first.setProcessEnvironment(environment);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    // The lock file is there a moment before it is locked; the note naming the holder is written once it is.
    const auto firstHoldsTheLock = [&] {
        QFile file(lockFile());
        return file.open(QIODevice::ReadOnly) && file.readLine().trimmed() == QByteArray::number(first.processId());
    };
    for (int waited = 0; !firstHoldsTheLock() && waited < 30000; waited += 100)
        QThread::msleep(100);
    ASSERT_TRUE(firstHoldsTheLock()) << "the first copy never took the database";

    dbhouse->closeDatabase();
    startWindow();
    const QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("另一个副本正在使用数据库")) << texts[0].toStdString();
    EXPECT_FALSE(loginTimerRuns());
    EXPECT_FALSE(dbhouse->isConnected());
    window.reset();
    EXPECT_TRUE(QFile::exists(lockFile())) << "the refused copy removed the first copy's lock";

    // A copy of the program folder made while the first copy works carries its lock file, naming a live process
    // of this computer, but not the lock itself: the copy starts.
    const QString copy = folder() + "/copy";
    ASSERT_TRUE(QDir().mkpath(copy + "/dat"));
    for (const QString &file : {database(), lockFile()})
        ASSERT_TRUE(QFile::copy(file, copy + "/dat/" + QFileInfo(file).fileName()));
    setProgramFolder(copy);
    startWindow();
    EXPECT_TRUE(takeTexts().isEmpty());
    EXPECT_TRUE(loginTimerRuns());
    EXPECT_TRUE(dbhouse->isConnected());
    window->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    window->close();
    window.reset();
    dbhouse->closeDatabase();
    setProgramFolder(folder());

    // The first copy crashes: its lock stays behind, names a process that is gone and does not stop the next start.
    first.kill();
    first.waitForFinished();
    ASSERT_TRUE(QFile::exists(lockFile()));
    startWindow();
    EXPECT_TRUE(loginTimerRuns());
    EXPECT_TRUE(dbhouse->isConnected());
    window->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    window->close();
    EXPECT_FALSE(QFile::exists(lockFile())) << "the lock outlived the program";
}

TEST_F(StartupAndExitTest, TheExitCopyNeverReplacesAGoodCopyAndSaysWhenItIsNotMade)
{
    struct Case
    {
        const char *name;
        std::function<void(StartupAndExitTest &)> prepare;
        QString expected; // empty: the copy is made, nothing is said
    };
    const QList<Case> cases = {
        {"a sound database", [](auto &) {}, ""},
        {"a damaged database", [](auto &t) { damagePages(t.database()); }, "已损坏，这次退出没有自动备份"},
        {"a database nobody can log in to", [](auto &t) { execOn(t.database(), "update userk set pd=''"); },
         "数据库里没有能登录的操作员，这次退出没有自动备份。\n原有的备份文件没有改变。"},
        {"a copy that cannot be written",
         [](auto &t) {
             QFile::remove(t.hourCopy());
             QDir().mkpath(t.hourCopy()); // a folder where the copy should go
         },
         "自动备份数据库失败"},
        {"a full disk",
         [](auto &t) { t.fault = std::make_unique<FileFault>(FileFault::DiskFull, t.folder() + "/backup/"); },
         "磁盘空间不足"},
        {"a backup folder that cannot be made",
         [](auto &t) { Global->strautopath = t.folder() + "/no such folder/backup"; }, "无法建立备份文件夹"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(folder() + "/backup");
        Global->strautopath = folder() + "/backup";
        {
            QFile good(hourCopy());
            if (!QFileInfo(hourCopy()).isDir()) {
                ASSERT_TRUE(good.open(QIODevice::WriteOnly));
                good.write("good copy");
            }
        }
        startWindow();
        window->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
        ASSERT_TRUE(takeTexts().isEmpty());
        run("insert into userk(dm,loginuser,pd,userid) values('exit','','','002')");
        dbhouse->closeDatabase();
        c.prepare(*this);
        window->close();
        fault.reset();
        const QList<ScriptedMessageService::Shown> shown = msg().takeShown();
        if (QString(c.expected).isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
            QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "copy");
            copy.setDatabaseName(hourCopy());
            ASSERT_TRUE(copy.open());
            {
                QSqlQuery query(copy);
                ASSERT_TRUE(query.exec("select count(*) from userk where dm='exit'") && query.next());
                EXPECT_EQ(query.value(0).toInt(), 1);
            }
            copy.close();
            copy = QSqlDatabase();
            QSqlDatabase::removeDatabase("copy");
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].text.contains(c.expected)) << shown[0].text.toStdString();
            QFile good(hourCopy());
            if (!QFileInfo(hourCopy()).isDir() && good.open(QIODevice::ReadOnly)) {
                EXPECT_EQ(good.readAll(), QByteArray("good copy"));
            }
        }
        window.reset();
        QDir(folder() + "/backup").removeRecursively();
        QFile::remove(database());
        ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_DB), database()));
        QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner);
        dbhouse->openDatabase(database());
    }
}

// Damage found while the clerk works is said as the start-up check says it: the newest copy, its time and where it
// goes; the exit warning the same, in Chinese only.
TEST_F(StartupAndExitTest, DamageFoundAtWorkNamesTheNewestCopyAndWhereItGoes)
{
    QDir().mkpath(folder() + "/backup");
    const QString copy = folder() + "/backup/qobdemo.db";
    ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_DB), copy));
    const QDateTime taken = QDateTime::currentDateTime().addDays(-1);
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(taken, QFileDevice::FileModificationTime);
    }
    startWindow();
    window->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    loginByKeys();
    ASSERT_TRUE(takeTexts().isEmpty());
    // The employees' table, which the time-wage screen reads as it opens, is damaged where it starts.
    const qint64 pageSize = scalar("pragma page_size").toLongLong();
    const qint64 root = scalar("select rootpage from sqlite_master where name='ryk'").toLongLong();
    {
        QFile file(database());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek((root - 1) * pageSize);
        file.write(QByteArray(pageSize, '\xff'));
    }
    const QString advice = "从备份恢复的办法：把备份文件夹 " + folder() + "/backup 中最新的备份\nqobdemo.db（" +
                           taken.toString("yyyy-MM-dd HH:mm") + "）\n复制为\n" + database() +
                           "\n替换原来的文件（原来的文件可以先改名留下），然后重新启动本程序。";

    window->findChild<QPushButton *>(QStringLiteral("spSkinButton8"))->click();
    const QStringList texts = takeTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts[0], "数据库文件已损坏，这次操作没有完成：" + database() + "\n" + advice);
    EXPECT_EQ(texts.count(texts[0]), texts.size()) << qPrintable(texts.join(" / "));

    window->close();
    EXPECT_EQ(takeTexts(), QStringList{"数据库文件已损坏，这次退出没有自动备份：" + database() + "\n" + advice});
}

// What a backup or a restore cut short by a kill left behind goes at the next start; finished copies stay.
TEST_F(StartupAndExitTest, WhatACopyCutShortLeftGoesAtTheNextStart)
{
    const QString exitFolder = folder() + "/exit copies";
    Global->strautopath = exitFolder;
    QDir().mkpath(folder() + "/backup");
    QDir().mkpath(exitFolder);
    const QStringList unfinished = {folder() + "/backup/qobdemo.db.part", exitFolder + "/2026121309qobdemo.db.part",
                                    database() + ".restoring", database() + ".restoring-journal"};
    const QStringList finished = {folder() + "/backup/qobdemo.db", exitFolder + "/2026121308qobdemo.db",
                                  folder() + "/backup/notes.txt"};
    for (const QString &path : unfinished + finished) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left");
    }
    dbhouse->closeDatabase();
    startWindow();
    window->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    EXPECT_TRUE(takeTexts().isEmpty());
    for (const QString &path : unfinished)
        EXPECT_FALSE(QFile::exists(path)) << qPrintable(path);
    for (const QString &path : finished)
        EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
}

// Closing the program asks every open screen first: one that refuses keeps the others open too.
TEST_F(StartupAndExitTest, WhenOneScreenRefusesToCloseTheOthersStayOpen)
{
    startWindow();
    window->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    window->findChild<QAction *>(QStringLiteral("s_rysz"))->trigger();
    QPointer<QWidget> employees = window->openedScreen(QStringLiteral("TFormygcx"));
    ASSERT_TRUE(employees);
    // An entry sheet opened beside the list, with a quantity not yet saved.
    QMdiSubWindow *entry = window->mdiArea()->addSubWindow(createChildScreen(QStringLiteral("TFormgzlr2")));
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->show();
    run("update jjgz_sgk set sl=5 where iid=(select min(iid) from jjgz_sgk)");
    const QString question = "输入的数据还没有保存，您确定要关闭本窗体吗(建议先保存数据，再关闭窗体)？";

    msg().answer(false);
    window->close();
    EXPECT_EQ(takeTexts(), QStringList{question});
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(employees);
    EXPECT_FALSE(employees->parentWidget()->isHidden());
    EXPECT_TRUE(dbhouse->qyg->isOpen());
    EXPECT_FALSE(entry->isHidden());
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl=5").toInt(), 1);

    // Asked again, the clerk lets the sheet go: everything closes and the program ends.
    msg().answer(true);
    window->close();
    EXPECT_EQ(takeTexts(), QStringList{question});
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(dbhouse->isConnected());
}

} // namespace
