/*
 * Tests the backup and restore screen TFormxtbf and DatabaseCopy against a real SQLite data
 * folder. The fixture seeds two employees and one piece-work row, makes a copies folder and opens
 * the screen. Its helpers choose options, fill edits and press buttons by object name, and read
 * the messages shown through takeTexts. fileRows reads any other database file through a
 * connection of its own, so copies and kept files can be checked without touching the live
 * connection. The cases cover round trips, large, WAL and mid-transaction copies, refusals, locks,
 * bind mounts, disk faults, operator visibility, folder pickers, and a restore killed in a forked
 * child.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "admin/databasecopy.h"
#include "admin/folderpicker.h"
#include "admin/tformxtbf.h"
#include "admin/ttsfm.h"
#include "core/programfolder.h"
#include "fixture/apptest.h"
#include "fixture/filefault.h"

namespace {

class BackupRestoreTest : public AppTest
{
protected:
    // The user code is set to admin because only that operator sees the restore controls. The
    // single jjgzbak row is what the restore checks compare against later.
    void SetUp() override
    {
        AppTest::SetUp();
        notice = std::make_unique<Ttsfm>();
        dbhouse->CurrentUserCode = QStringLiteral("admin");
        run("insert into ryk(ygbh,ygxm,bmmc) values('E01','张三','裁剪车间'),('E02','李四','缝制车间')");
        run("insert into jjgzbak(ygbh,ygxm,hh,gxbh,gxdj,sl,nf,yf) values('E01','张三','HH1','01',0.35,3,2024,5)");
        QDir(folder()).mkpath(QStringLiteral("copies"));
        openScreen();
    }
    // Objects are released in reverse order of creation, so the screen and notice are gone before
    // the base tears down the database.
    void TearDown() override
    {
        screen.reset();
        notice.reset();
        AppTest::TearDown();
    }
    void openScreen()
    {
        // This replaces any previous screen, so tests that already ran a restore call it to start
        // again from a newly built screen.
        screen = std::make_unique<TFormxtbf>();
        screen->show();
    }
    QString copies() const { return folder() + QStringLiteral("/copies"); }
    QString live() const { return databaseFile(); }
    // Returns null when no child has that object name.
    template <class T> T *find(const char *name) { return screen->findChild<T *>(name); }
    void press(const char *name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }

    // Types over what an edit holds: a click into it, Ctrl+A, then the keys.
    static void typeOver(QLineEdit *edit, const QString &text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        ASSERT_EQ(edit->text(), text);
    }
    void backupTo(const QString &target)
    {
        // The path is set with setText rather than typed, because Edit1 drops every key but
        // letters and digits and would lose the slashes.
        clickOption(find<QRadioButton>("RadioButton2"));
        find<QLineEdit>("Edit1")->setText(target);
        press("spb1");
    }
    void restoreFrom(const QString &file, bool confirm = true)
    {
        clickOption(find<QRadioButton>("rb3"));
        typeOver(find<QLineEdit>("Edit2"), file);
        // The answer is queued before the press, because the confirmation question comes up during
        // the press. A false answer means No.
        msg().answer(confirm);
        press("spb2");
    }
    QStringList employees() { return rows("select ygbh from ryk order by ygbh"); }
    // What the data folder holds besides the database: kept copies, and anything else left behind.
    QStringList datFiles() const
    {
        // Hidden files are listed too, so leftovers whose names start with a dot are counted.
        return QDir(folder() + QStringLiteral("/dat")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The kept copies are found by the part of their name before the date and time.
    QStringList keptCopies() const { return datFiles().filter(QStringLiteral("qobdemo-恢复前-")); }
    QString question() const
    {
        return QStringLiteral("您确定要恢复数据吗?数据如果被恢复,则原有的数据将被覆盖!\n原有的数据库会另存在 %1 "
                              "文件夹中，文件名为 qobdemo-恢复前-日期-时间.db。")
            .arg(folder() + QStringLiteral("/dat"));
    }

    std::unique_ptr<Ttsfm> notice;
    std::unique_ptr<TFormxtbf> screen;
};

// Rows of a database file read through a connection of its own.
QStringList fileRows(const QString &path, const QString &sql)
{
    QStringList result;
    {
        // The inner scope ends the query and database handles before removeDatabase, which Qt
        // wants with no handle to the connection still alive. A file that cannot be opened or
        // queried gives an empty list.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql))
                while (query.next())
                    result << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return result;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST_F(BackupRestoreTest, BackupThenRestoreBringsBackTheRowsAndKeepsTheReplacedDatabase)
{
    // The copy is written under a ".part" name first. The next check shows it is renamed once the
    // backup is complete.
    backupTo(copies());
    EXPECT_EQ(takeTexts(), QStringList{"数据备份完毕"});
    const QString copy = copies() + QStringLiteral("/qobdemo.db");
    EXPECT_EQ(fileRows(copy, "select ygbh from ryk order by ygbh"), (QStringList{"E01", "E02"}));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".part")));

    // Work goes on after the backup, then the clerk restores it.
    run("delete from ryk where ygbh='E01'");
    run("insert into ryk(ygbh,ygxm) values('E03','王五')");
    openScreen();
    // A fresh screen is opened for the restore so that nothing from the backup step carries over.
    restoreFrom(copy);
    const QStringList texts = takeTexts();
    // A confirmed restore shows two messages: the question, then the result.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], question());
    ASSERT_TRUE(dbhouse->isConnected());
    EXPECT_EQ(employees(), (QStringList{"E01", "E02"}));
    EXPECT_EQ(rows("select ygbh,hh,gxdj,sl from jjgzbak"), QStringList{"E01|HH1|0.35|3"});
    // The database it replaced is kept beside it under a dated name, and the message says where.
    ASSERT_EQ(keptCopies().size(), 1);
    const QString kept = folder() + "/dat/" + keptCopies()[0];
    EXPECT_EQ(texts[1], "数据已经恢复!\n原来的数据库另存为：" + kept);
    // The kept file holds the state just before the restore, which is E01 deleted and E03 added.
    EXPECT_EQ(fileRows(kept, "select ygbh from ryk order by ygbh"), (QStringList{"E02", "E03"}));
    EXPECT_FALSE(notice->isVisible());
}

// A database of some megabytes is written in many pieces; the copy holds every row, and the restore's checks
// find it sound.
TEST_F(BackupRestoreTest, ALargeDatabaseIsCopiedWholeAndRestoredWhole)
{
    // 20000 rows, each with 80 hex characters of random data, make a file of several megabytes.
    run("with recursive n(i) as (select 1 union all select i+1 from n where i<20000) "
        "insert into jjgzbak(ygbh,ygxm,hh,gxbh,sl,nf,yf) select 'E01', printf('员工%05d', i), "
        "hex(randomblob(40)), printf('%03d', i % 100), i, 2024, 5 from n");
    // The count, the sum of sl and the concatenation of every name and model form one fingerprint,
    // so any lost or changed row changes it. The sum of 1 to 20000 is 200010000.
    const QString contents =
        QStringLiteral("select count(*) || '|' || sum(sl) || '|' || group_concat(ygxm || hh, '') from jjgzbak");
    const QStringList expected = rows(contents);
    const QString copy = copies() + QStringLiteral("/large.db");
    DatabaseCopy::backup(copy);
    // 4 << 20 is 4194304 bytes.
    ASSERT_GT(QFileInfo(copy).size(), 4 << 20);
    EXPECT_EQ(fileRows(copy, "pragma integrity_check"), QStringList{"ok"});
    EXPECT_EQ(fileRows(copy, contents), expected);

    run("delete from jjgzbak");
    restoreFrom(copy);
    ASSERT_EQ(takeTexts().size(), 2);
    EXPECT_EQ(rows(contents), expected);
}

// A second restore (the first one chose the wrong copy) keeps the original too.
TEST_F(BackupRestoreTest, EveryRestoreKeepsTheDatabaseItReplaced)
{
    // Copy a holds a, E01 and E02; copy b also holds b. With "original" added, restoring a keeps a
    // file with five rows; restoring b then keeps a file with a, E01 and E02.
    const QString copyA = copies() + QStringLiteral("/a.db"), copyB = copies() + QStringLiteral("/b.db");
    for (const QString &copy : {copyA, copyB}) {
        run("insert into ryk(ygbh,ygxm) values(?,'某人')", {QFileInfo(copy).baseName()});
        DatabaseCopy::backup(copy);
    }
    run("insert into ryk(ygbh,ygxm) values('original','某人')");
    restoreFrom(copyA);
    openScreen();
    restoreFrom(copyB);
    // Two messages come from each of the two restores.
    EXPECT_EQ(takeTexts().size(), 4);
    EXPECT_EQ(employees(), (QStringList{"a", "b", "E01", "E02"}));
    const QStringList kept = keptCopies();
    ASSERT_EQ(kept.size(), 2) << datFiles().join(',').toStdString();
    QStringList keptRows;
    for (const QString &file : kept)
        keptRows << fileRows(folder() + "/dat/" + file,
                             "select group_concat(ygbh) from (select ygbh from ryk order by ygbh)");
    keptRows.sort();
    EXPECT_EQ(keptRows, (QStringList{"a,E01,E02", "a,b,E01,E02,original"}));
}

// A copy taken while its database was in WAL mode has its latest rows in the -wal file beside it.
TEST_F(BackupRestoreTest, ACopyInWalModeIsRestoredWholeAndTheDatabaseKeepsItsJournal)
{
    // A copy of the live file gets WAL journaling with automatic checkpoints off, so the inserted
    // row stays only in the -wal file and not in the main file.
    const QString source = copies() + QStringLiteral("/wal.db");
    QFile::copy(live(), source);
    QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
    writer.setDatabaseName(source);
    ASSERT_TRUE(writer.open());
    QSqlQuery(writer).exec("pragma journal_mode=wal");
    QSqlQuery(writer).exec("pragma wal_autocheckpoint=0");
    QSqlQuery(writer).exec("insert into ryk(ygbh,ygxm) values('W01','只在wal中')");
    // The copy is what a file copy of the open database gives: the main file and its -wal, no -shm.
    QDir(copies()).mkpath("taken");
    const QString taken = copies() + QStringLiteral("/taken/qobdemo.db");
    QFile::copy(source, taken);
    QFile::copy(source + "-wal", taken + "-wal");
    writer.close();
    // The handle is dropped before removeDatabase so no connection object is left in use.
    writer = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    ASSERT_GT(QFileInfo(taken + "-wal").size(), 0);

    // W01 after the restore shows the -wal file was read. The journal mode check shows the live
    // database is not left in WAL mode.
    restoreFrom(taken);
    EXPECT_EQ(takeTexts().size(), 2);
    EXPECT_EQ(employees(), (QStringList{"E01", "E02", "W01"}));
    EXPECT_EQ(scalar("pragma journal_mode").toString(), "delete");
    // The list is sorted by name, and '-' sorts before '.', so the kept copies come before
    // qobdemo.db. The check also shows no -wal or -shm file is left beside the live file.
    EXPECT_EQ(datFiles(), (keptCopies() + QStringList{"qobdemo.db"}));
    // The chosen copy's folder is left as it was found.
    EXPECT_EQ(QDir(copies() + "/taken").entryList(QDir::Files), (QStringList{"qobdemo.db", "qobdemo.db-wal"}));

    // The copy is written and checked side by side; whichever reads the -wal first, both see its rows.
    for (int round = 0; round < 30; ++round) {
        restoreFrom(taken);
        EXPECT_EQ(takeTexts().size(), 2);
        ASSERT_EQ(employees(), (QStringList{"E01", "E02", "W01"})) << "restore " << round;
    }
}

// A copy taken (a plain file copy) in the middle of a transaction: its journal beside it holds the pages the
// transaction changed, and only rolling it back gives the database as it was before.
TEST_F(BackupRestoreTest, ACopyWithItsJournalIsRolledBackAndRestoredWholeAndItsFilesStayAsTheyWere)
{
    const QString source = copies() + QStringLiteral("/busy.db");
    QFile::copy(live(), source);
    QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
    writer.setDatabaseName(source);
    ASSERT_TRUE(writer.open());
    // A small cache makes the transaction write its pages into the file before it ends.
    QSqlQuery(writer).exec("pragma cache_size=2");
    QSqlQuery(writer).exec("begin");
    QSqlQuery(writer).exec("delete from ryk");
    QSqlQuery(writer).exec("delete from jjgzbak");
    for (int n = 0; n < 500; ++n)
        QSqlQuery(writer).exec(
            QStringLiteral("insert into ryk(ygbh,ygxm,pyzjh) values('T%1','半途',hex(randomblob(1000)))").arg(n));
    QDir(copies()).mkpath("taken");
    const QString taken = copies() + QStringLiteral("/taken/qobdemo.db");
    ASSERT_TRUE(QFile::copy(source, taken));
    ASSERT_TRUE(QFile::copy(source + "-journal", taken + "-journal"));
    QSqlQuery(writer).exec("rollback");
    writer.close();
    writer = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    ASSERT_GT(QFileInfo(taken + "-journal").size(), 0);
    // An unreadable file gives empty bytes. The saved bytes are compared after the restore to show
    // the chosen files were not written.
    const auto bytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray file = bytes(taken), journal = bytes(taken + "-journal");

    run("insert into ryk(ygbh,ygxm) values('E03','王五')");
    restoreFrom(taken);
    const QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith("数据已经恢复!")) << qPrintable(texts[1]);
    // The state from before the transaction comes back, and E03, added to the live file after the
    // copy was taken, is gone.
    EXPECT_EQ(employees(), (QStringList{"E01", "E02"}));
    EXPECT_EQ(rows("select ygbh,hh,gxdj,sl from jjgzbak"), QStringList{"E01|HH1|0.35|3"});
    EXPECT_EQ(scalar("pragma quick_check").toString(), "ok");
    EXPECT_EQ(QDir(copies() + "/taken").entryList(QDir::Files), (QStringList{"qobdemo.db", "qobdemo.db-journal"}));
    EXPECT_EQ(bytes(taken), file);
    EXPECT_EQ(bytes(taken + "-journal"), journal);

    // The same copy cut short stays refused as damaged, journal or not.
    QFile::resize(taken, 4096 * 3);
    openScreen();
    restoreFrom(taken);
    EXPECT_EQ(takeTexts().value(1), "所选的数据库文件已损坏，不能恢复！");
    // E01 and E02 are what the previous restore left, so the refusal changed nothing.
    EXPECT_EQ(employees(), (QStringList{"E01", "E02"}));
}

TEST_F(BackupRestoreTest, BackupRefusalsAndAFailedCopyLeaveTheOlderCopy)
{
    // The default folder "backup" does not exist yet.
    press("spb1");
    EXPECT_EQ(takeTexts(), QStringList{"路径不存在，不能备份！"});
    backupTo(folder() + QStringLiteral("/dat"));
    EXPECT_EQ(takeTexts(), QStringList{"备份路径不对，不能备份！"});
    backupTo(folder() + QStringLiteral("/copies/../dat"));
    EXPECT_EQ(takeTexts(), QStringList{"备份路径不对，不能备份！"});
    clickOption(find<QRadioButton>("rb3"));
    press("spb1");
    EXPECT_EQ(takeTexts(), QStringList{"请您先选择备份路径！"});

    const QString older = copies() + QStringLiteral("/qobdemo.db");
    writeFile(older, "older copy");
    // Nothing can be written where the new copy goes first.
    QDir(copies()).mkdir(QStringLiteral("qobdemo.db.part"));
    backupTo(copies());
    const QStringList failed = takeTexts();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].startsWith("数据备份出错：") && failed[0].endsWith("原有的备份文件没有改变。"))
        << failed[0].toStdString();
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("older copy"));
    EXPECT_TRUE(screen->isVisible());
}

// Another program keeps the database locked (an open exclusive transaction): the backup gives up and says why.
TEST_F(BackupRestoreTest, ABackupGivesUpOnADatabaseHeldByAnotherProgram)
{
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(live());
    ASSERT_TRUE(other.open());
    // The exclusive transaction keeps every other connection from reading the live file.
    ASSERT_TRUE(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
    backupTo(copies());
    const QStringList texts = takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("数据备份出错：数据库正被其他程序占用")) << texts[0].toStdString();
    // Only files are listed, so the check shows no partial copy was left behind.
    EXPECT_EQ(QDir(copies()).entryList(QDir::Files), QStringList{});
    EXPECT_FALSE(notice->isVisible());
    QSqlQuery(other).exec("ROLLBACK");
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // Once the other program lets go, the backup works.
    backupTo(copies());
    EXPECT_EQ(takeTexts(), QStringList{"数据备份完毕"});
}

// The data folder mounted a second time under another name: the backup would land on the live database.
TEST_F(BackupRestoreTest, ABackupRefusesTheDataFolderUnderAnotherName)
{
    const QString mirror = copies() + QStringLiteral("/mirror");
    QDir().mkpath(mirror);
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("--bind"), folder() + QStringLiteral("/dat"), mirror});
    mount.waitForFinished();
    // A bind mount needs privileges a test machine may lack. The test is skipped if the mount
    // fails or the live file cannot be seen through it.
    if (mount.exitCode() != 0 || !QFileInfo::exists(mirror + QStringLiteral("/qobdemo.db")))
        GTEST_SKIP() << "a second mount cannot be made on this machine";
    // Undone however the test ends, before the temporary folder is removed.
    const std::unique_ptr<const QString, void (*)(const QString *)> unmount(
        &mirror, [](const QString *path) { QProcess::execute(QStringLiteral("umount"), {*path}); });
    backupTo(mirror);
    EXPECT_EQ(takeTexts(), QStringList{"备份路径不对，不能备份！"});
    // The insert shows the live database is still usable after the refused backup.
    run("insert into ryk(ygbh,ygxm) values('E03','王五')");
    EXPECT_EQ(employees(), (QStringList{"E01", "E02", "E03"}));
}

// A full disk or a folder the program may not write: the clerk reads the cause, and nothing is changed.
TEST_F(BackupRestoreTest, AFullDiskOrAMissingWritePermissionIsNamedAndChangesNothing)
{
    const QString older = copies() + QStringLiteral("/qobdemo.db");
    // The first backup makes the older copy with E01 and E02; E03 is then added only to the live
    // file.
    backupTo(copies());
    takeTexts();
    run("insert into ryk(ygbh,ygxm) values('E03','王五')");
    const struct
    {
        const char *name;
        FileFault::Kind kind;
        bool backup; // else a restore of the older copy
        QString where;
        QString message;
    } cases[] = {
        {"backup, disk full", FileFault::DiskFull, true, "/copies/", "数据备份出错：磁盘空间不足，写不下 "},
        {"backup, no permission", FileFault::NoPermission, true, "/copies/", "数据备份出错：没有写入权限，不能写 "},
        {"restore, disk full", FileFault::DiskFull, false, "/dat/", "数据恢复出错：磁盘空间不足，写不下 "},
        {"restore, no permission", FileFault::NoPermission, false, "/dat/", "数据恢复出错：没有写入权限，不能写 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openScreen();
        {
            FileFault fault(c.kind, folder() + c.where);
            if (c.backup)
                backupTo(copies());
            else
                restoreFrom(older);
        }
        const QStringList texts = takeTexts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.last().startsWith(c.message)) << qPrintable(texts.last());
        EXPECT_TRUE(texts.last().endsWith(c.backup ? "原有的备份文件没有改变。" : "原来的数据库没有改变。"));
        ASSERT_TRUE(dbhouse->isConnected());
        EXPECT_EQ(employees(), (QStringList{"E01", "E02", "E03"}));
        // The data folder holds only the live file, with no kept copy or leftover, and the copies
        // folder holds only the untouched older copy.
        EXPECT_EQ(datFiles(), QStringList{"qobdemo.db"});
        EXPECT_EQ(QDir(copies()).entryList(QDir::Files), QStringList{"qobdemo.db"});
        EXPECT_EQ(fileRows(older, "select ygbh from ryk order by ygbh"), (QStringList{"E01", "E02"}));
    }
}

TEST_F(BackupRestoreTest, RestoreRefusesFilesThatAreNotASoundCopyAndChangesNothing)
{
    backupTo(copies());
    takeTexts();
    QFile whole(copies() + QStringLiteral("/qobdemo.db"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Beside the good copy, the test makes a text file, the first half of the good copy, and a
    // database with one table that has only ygbh.
    writeFile(copies() + QStringLiteral("/text.db"), "ygbh,ygxm\nE09,某人\n");
    writeFile(copies() + QStringLiteral("/truncated.db"), bytes.left(bytes.size() / 2));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(copies() + QStringLiteral("/foreign.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("create table ryk(ygbh text)"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    run("insert into ryk(ygbh,ygxm) values('E03','王五')");

    // Every table of the program, each with the one column x.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("columns"));
        db.setDatabaseName(copies() + QStringLiteral("/columns.db"));
        ASSERT_TRUE(db.open());
        // The table names come from the live database, leaving out SQLite's internal tables.
        for (const QString &table :
             rows("select name from sqlite_master where type='table' and name not like 'sqlite%'"))
            QSqlQuery(db).exec(QStringLiteral("create table %1(x)").arg(table));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("columns"));

    // Copies whole and sound in which nobody could log in: no operator, or none with a password.
    for (const auto &[name, sql] :
         {std::pair{"nooperator.db", "delete from userk"}, std::pair{"nopassword.db", "update userk set pd=''"}}) {
        ASSERT_TRUE(QFile::copy(copies() + QStringLiteral("/qobdemo.db"), copies() + "/" + name));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("operators"));
        db.setDatabaseName(copies() + "/" + name);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(sql));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("operators"));
    }

    const struct
    {
        QString file;
        QString refusal; // the message starts with this
        // It defaults to empty, and QString::contains of an empty string is true, so cases without
        // names check only the start of the message.
        QString names = {};
    } cases[] = {
        {copies() + "/text.db", "所选文件不是本系统的数据库文件，不能恢复！"},
        {copies() + "/truncated.db", "所选的数据库文件已损坏，不能恢复！"},
        {copies() + "/missing.db", "以前备份的路径或文件找不到,不能恢复！"},
        {live(), "所选文件就是正在使用的数据库，不能恢复！"},
        {folder() + "/copies/../dat/qobdemo.db", "所选文件就是正在使用的数据库，不能恢复！"},
        {copies() + "/foreign.db", "所选文件不是本系统的数据库（缺少数据表", "等 29 个数据表"},
        {copies() + "/columns.db", "所选文件不是本系统的数据库（数据表", "ryk 缺少列 iid、ygbh"},
        {copies() + "/nooperator.db", "所选文件里没有能登录的操作员，恢复后谁也不能登录，不能恢复！"},
        {copies() + "/nopassword.db", "所选文件里没有能登录的操作员，恢复后谁也不能登录，不能恢复！"},
    };
    // Each case shows the question first, then the refusal, and leaves the data folder with only
    // the live file.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        restoreFrom(c.file);
        const QStringList texts = takeTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], question());
        EXPECT_TRUE(texts[1].startsWith(c.refusal) && texts[1].contains(c.names)) << qPrintable(texts[1]);
        ASSERT_TRUE(dbhouse->isConnected());
        EXPECT_EQ(employees(), (QStringList{"E01", "E02", "E03"}));
        EXPECT_EQ(datFiles(), QStringList{"qobdemo.db"});
    }

    // Without the choice of rb3, or after No, nothing happens.
    clickOption(find<QRadioButton>("RadioButton1"));
    press("spb2");
    EXPECT_EQ(takeTexts(), QStringList{"请您先选择需恢复的源数据路径！"});
    restoreFrom(copies() + "/qobdemo.db", false);
    EXPECT_EQ(takeTexts(), QStringList{question()});
    EXPECT_EQ(employees(), (QStringList{"E01", "E02", "E03"}));
}

TEST_F(BackupRestoreTest, OnlyTheOperatorAdminSeesTheRestore)
{
    const struct
    {
        const char *code;
        bool sees;
    } cases[] = {{"admin", true}, {" Admin ", true}, {"ADMIN", true}, {"qob", false}, {"admin2", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        dbhouse->CurrentUserCode = QString::fromUtf8(c.code);
        openScreen();
        EXPECT_EQ(find<QPushButton>("spb2")->isVisible(), c.sees);
        EXPECT_EQ(find<QRadioButton>("rb3")->isVisible(), c.sees);
        EXPECT_EQ(find<QLineEdit>("Edit2")->isVisible(), c.sees);
    }
}

TEST_F(BackupRestoreTest, TheFileButtonShowsWhileTheRestoreFieldHasTheFocus)
{
    // The window is made active so that clicks move the keyboard focus, which decides whether
    // BitBtn5 shows.
    QApplication::setActiveWindow(screen.get());
    auto *button = find<QPushButton>("BitBtn5");
    clickOption(find<QRadioButton>("rb3"));
    EXPECT_TRUE(button->isVisible());
    msg().answerFile(copies() + "/qobdemo.db");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("Edit2")->text(), copies() + "/qobdemo.db");
    // Moving the focus to Edit213 hides the button again.
    QTest::mouseClick(find<QLineEdit>("Edit213"), Qt::LeftButton);
    EXPECT_FALSE(button->isVisible());
    msg().takeShown();
}

TEST_F(BackupRestoreTest, TheFolderFieldTakesLettersAndDigitsOnlyAndTheExitFolderIsKeptOnClose)
{
    EXPECT_EQ(find<QLineEdit>("Edit1")->text(), folder() + "/backup");
    EXPECT_EQ(Global->strautopath, folder() + "/backup");
    clickOption(find<QRadioButton>("RadioButton2"));
    QLineEdit *edit = find<QLineEdit>("Edit1");
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Slash, space, dot and backslash are dropped, leaving "abc1d2". Home and then Delete remove
    // the leading a.
    QTest::keyClicks(edit, "ab/c 1.\\d2");
    EXPECT_EQ(edit->text(), "abc1d2");
    QTest::keyClick(edit, Qt::Key_Home);
    pressDelete(edit);
    EXPECT_EQ(edit->text(), "bc1d2") << "Delete deletes";

    typeOver(find<QLineEdit>("Edit213"), copies());
    // Closing the screen stores the exit folder both in Global and in jjgz.ini, which a new
    // TGlobal reads back.
    screen->close();
    EXPECT_EQ(Global->strautopath, copies());
    TGlobal reread(folder() + QStringLiteral("/jjgz.ini"));
    EXPECT_EQ(reread.strautopath, copies());
}

TEST_F(BackupRestoreTest, FolderPickersFillTheBackupFolderAndTheExitFolderAndMakeNewFolders)
{
    clickOption(find<QRadioButton>("RadioButton2"));
    // The picker opens; a new folder is made inside the one shown, then chosen.
    onNextModal([this](QWidget *dialog) {
        auto *picker = qobject_cast<FolderPicker *>(dialog);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->windowTitle(), "确定路径");
        picker->setFolder(copies());
        onNextModal([this, picker](QWidget *ask) {
            typeOver(ask->findChild<QLineEdit *>("Edit1"), "../外面");
            QTest::mouseClick(ask->findChild<QPushButton *>("spSkinButton1"), Qt::LeftButton);
            onNextModal([picker](QWidget *again) {
                typeOver(again->findChild<QLineEdit *>("Edit1"), "五月备份");
                QTest::mouseClick(again->findChild<QPushButton *>("spSkinButton1"), Qt::LeftButton);
                QTest::mouseClick(picker->BitBtn1, Qt::LeftButton);
            });
            QTest::mouseClick(picker->BitBtn2, Qt::LeftButton);
        });
        QTest::mouseClick(picker->BitBtn2, Qt::LeftButton);
    });
    press("BitBtn4");
    EXPECT_EQ(takeTexts(), QStringList{"不能建立文件夹：../外面"});
    EXPECT_FALSE(QFileInfo::exists(folder() + "/外面"));
    EXPECT_EQ(find<QLineEdit>("Edit1")->text(), copies() + "/五月备份");
    EXPECT_TRUE(QFileInfo(copies() + "/五月备份").isDir());

    onNextModal([this](QWidget *dialog) {
        auto *picker = qobject_cast<FolderPicker *>(dialog);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->windowTitle(), "自动备份路径选择");
        picker->setFolder(copies());
        QTest::mouseClick(picker->BitBtn1, Qt::LeftButton);
    });
    // The exit folder picker writes jjgz.ini at once, without the screen being closed.
    press("BitBtn151");
    EXPECT_EQ(find<QLineEdit>("Edit213")->text(), copies());
    EXPECT_EQ(TGlobal(folder() + QStringLiteral("/jjgz.ini")).strautopath, copies());
}

// A restore killed at any moment leaves the database file either the old one or the new one, whole.
TEST(RestoreKilled, LeavesTheOldOrTheNewDatabaseWhole)
{
    // This test uses no fixture: the files live in a temporary folder and are reached only through
    // replaceDatabaseFile and fileRows.
    QTemporaryDir dir;
    const QString live = dir.filePath("qobdemo.db");
    const QString copies[] = {dir.filePath("a.db"), dir.filePath("b.db")};
    for (int i = 0; i < 2; ++i) {
        QFile::copy(QStringLiteral(SHIPPED_DB), copies[i]);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(copies[i]);
        ASSERT_TRUE(db.open());
        QSqlQuery fill(db);
        // 400 blobs of 8192 bytes add about 3.3 MB to each copy. The row in x_bzb marks it as A or
        // B.
        fill.exec("create table filler(x blob)");
        // Big enough that a copy takes a while.
        fill.exec("with recursive n(i) as (select 1 union all select i+1 from n where i<400) "
                  "insert into filler select randomblob(8192) from n");
        fill.exec(QStringLiteral("insert into x_bzb(bzsm) values('%1')").arg(i ? "B" : "A"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    }
    QFile::copy(copies[0], live);

    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child replaces the live file in turn with b, then a, and never returns. _exit ends
        // it on an exception without running the parent's destructors.
        if (child == 0) {
            for (int i = 1;; ++i) {
                try {
                    DatabaseCopy::replaceDatabaseFile(copies[i % 2], live);
                } catch (...) {
                    _exit(2);
                }
            }
        }
        // The kill comes after 5 ms in round 0 and after 82 ms in round 11, so it lands at
        // different moments of a copy.
        usleep(5000 + round * 7000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that exited by itself, for example with status 2 after an exception, would prove
        // nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
        const QStringList marker = fileRows(live, "select bzsm from x_bzb");
        // The file must hold exactly one marker, A or B, and pass quick_check, so it is one whole
        // copy and not a mix.
        ASSERT_TRUE(marker == QStringList{"A"} || marker == QStringList{"B"}) << marker.join(',').toStdString();
        EXPECT_EQ(fileRows(live, "pragma quick_check"), QStringList{"ok"});
    }
}

} // namespace
