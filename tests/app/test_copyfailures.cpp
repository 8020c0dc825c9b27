/*
 * A table-driven test that makes the backup, the restore and the copy at exit fail on an injected
 * disk fault, or on a folder standing where the copy should go. For each case it checks the one
 * message shown and that nothing on disk has changed. SetUp builds the folders and a readable
 * restore source, and adds one employee row. Each case may place an older copy or a blocking
 * folder first, runs the action while the fault exists, and then checks the files and the
 * database. It ends by emptying the backup folder for the next case.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <optional>

#include "admin/tformxtbf.h"
#include "app/tformmain.h"
#include "fixture/apptest.h"
#include "fixture/filefault.h"

namespace {

// The backup, the restore and the copy made at exit fail on the same faults of the disk; each says the cause in
// the clerk's words and, of an older copy, only what is true.
class CopyFailureTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        dbhouse->CurrentUserCode = QStringLiteral("admin");
        // Pointing strautopath at the test's backup folder is what makes b and h in the expected
        // messages lie under backupFolder().
        Global->strautopath = backupFolder();
        QDir().mkpath(backupFolder());
        QDir().mkpath(folder() + "/copies");
        // The shipped database becomes the restore source. ASSERT_TRUE ends SetUp if the copy
        // fails, because every restore case reads this file.
        ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_DB), chosenCopy()));
        run("insert into ryk(ygbh,ygxm) values('E01','张三')");
    }

public:
    QString backupFolder() const { return folder() + "/backup"; }
    QString backupCopy() const { return backupFolder() + "/qobdemo.db"; }
    QString hourCopy() const
    {
        return backupFolder() + "/" + QDateTime::currentDateTime().toString("yyyyMMddHH") + "qobdemo.db";
    }
    QString database() const { return folder() + "/dat/qobdemo.db"; }
    QString chosenCopy() const { return folder() + "/copies/chosen.db"; }

    // 备份 on the backup screen, to the default folder.
    QStringList backUp()
    {
        // The screen is a local object, so each backup gets a fresh screen that is destroyed on
        // return.
        TFormxtbf screen;
        screen.show();
        QTest::mouseClick(screen.findChild<QPushButton *>("spb1"), Qt::LeftButton);
        return takeTexts();
    }
    // 恢复 from the chosen copy, typed into its field and confirmed.
    QStringList restore()
    {
        TFormxtbf screen;
        screen.show();
        clickOption(screen.findChild<QRadioButton *>("rb3"));
        auto *edit = screen.findChild<QLineEdit *>("Edit2");
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, chosenCopy());
        msg().answer(true);
        QTest::mouseClick(screen.findChild<QPushButton *>("spb2"), Qt::LeftButton);
        QStringList texts = takeTexts();
        if (!texts.isEmpty())
            texts.removeFirst(); // the question
        return texts;
    }
};

TEST_F(CopyFailureTest, EachCauseIsNamedInTheClerksWordsAndAnOlderCopyOnlyWhereThereIsOne)
{
    enum class Copy
    {
        Backup,
        Restore,
        Exit
    };
    struct Case
    {
        const char *name;
        Copy copy;
        std::optional<FileFault::Kind> fault; // none: a folder stands where the copy goes
        QString where;
        bool older; // a copy of the same name is there before
        QString expected;
    };
    // Computed once so that the expected texts and the file checks use the same names.
    const QString b = backupCopy(), h = hourCopy(), d = database(), c = chosenCopy();
    const QString kept = QStringLiteral("\n原有的备份文件没有改变。");
    const QString unchanged = QStringLiteral("\n原来的数据库没有改变。");
    const QList<Case> cases = {
        {"backup, full disk", Copy::Backup, FileFault::DiskFull, "/backup/", true,
         "数据备份出错：磁盘空间不足，写不下 " + b + "！" + kept},
        {"backup, full disk, first copy", Copy::Backup, FileFault::DiskFull, "/backup/", false,
         "数据备份出错：磁盘空间不足，写不下 " + b + "！"},
        {"backup, no write permission", Copy::Backup, FileFault::NoPermission, "/backup/", true,
         "数据备份出错：没有写入权限，不能写 " + b + "！" + kept},
        {"backup, no write permission, first copy", Copy::Backup, FileFault::NoPermission, "/backup/", false,
         "数据备份出错：没有写入权限，不能写 " + b + "！"},
        {"backup, read-only disk", Copy::Backup, FileFault::ReadOnlyDisk, "/backup/", true,
         "数据备份出错：磁盘是只读的，不能写 " + b + "！" + kept},
        {"backup, a folder of the copy's name",
         Copy::Backup,
         std::nullopt,
         {},
         false,
         "数据备份出错：" + b + " 是一个文件夹，文件不能写在它的位置上！"},
        {"restore, full disk", Copy::Restore, FileFault::DiskFull, "/dat/", false,
         "数据恢复出错：磁盘空间不足，写不下 " + d + "！" + unchanged},
        {"restore, no write permission", Copy::Restore, FileFault::NoPermission, "/dat/", false,
         "数据恢复出错：没有写入权限，不能写 " + d + "！" + unchanged},
        {"restore, a copy that may not be read", Copy::Restore, FileFault::NoReadPermission, "/copies/", false,
         "数据恢复出错：没有读取权限，不能读 " + c + "！" + unchanged},
        {"exit, full disk", Copy::Exit, FileFault::DiskFull, "/backup/", true,
         "退出时自动备份数据库失败：磁盘空间不足，写不下 " + h + "！" + kept},
        {"exit, no write permission, first copy of the hour", Copy::Exit, FileFault::NoPermission, "/backup/", false,
         "退出时自动备份数据库失败：没有写入权限，不能写 " + h + "！"},
        {"exit, read-only disk", Copy::Exit, FileFault::ReadOnlyDisk, "/backup/", true,
         "退出时自动备份数据库失败：磁盘是只读的，不能写 " + h + "！" + kept},
        {"exit, a folder of the copy's name",
         Copy::Exit,
         std::nullopt,
         {},
         false,
         "退出时自动备份数据库失败：" + h + " 是一个文件夹，文件不能写在它的位置上！"},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        // Restore cases never set older and always carry a fault, so the target only matters for
        // Backup and Exit.
        const QString target = t.copy == Copy::Backup ? b : h;
        // The older copy is written before any fault exists, so it can later be compared byte for
        // byte.
        if (t.older) {
            QFile older(target);
            ASSERT_TRUE(older.open(QIODevice::WriteOnly));
            older.write("older copy");
        }
        // A folder at the copy's own path stands in for a fault in the cases without one.
        if (!t.fault && t.copy != Copy::Restore)
            QDir().mkpath(target);
        std::unique_ptr<TFormmain> window;
        if (t.copy == Copy::Exit) {
            window = std::make_unique<TFormmain>();
            startMainWindow(window.get());
            // Timer1 is stopped so it cannot fire during the case. Startup itself must show no
            // text, or the later texts would be mixed with its own.
            window->findChild<QTimer *>("Timer1")->stop();
            ASSERT_EQ(takeTexts(), QStringList());
        }
        QStringList texts;
        {
            // The fault lives only in this scope, so it ends before the files are read back below.
            std::optional<FileFault> fault;
            if (t.fault)
                fault.emplace(*t.fault, folder() + t.where);
            if (t.copy == Copy::Backup)
                texts = backUp();
            else if (t.copy == Copy::Restore)
                texts = restore();
            else {
                // Closing the main window is what starts the copy made at exit.
                window->close();
                texts = takeTexts();
            }
        }
        // Exactly one text is expected: the cause, plus the sentence about an older copy only
        // where there was one.
        EXPECT_EQ(texts, QStringList{t.expected});
        // Nothing changed: the older copy, the folder without unfinished files, the database.
        QStringList expectedFiles;
        if (t.older) {
            QFile older(target);
            ASSERT_TRUE(older.open(QIODevice::ReadOnly));
            EXPECT_EQ(older.readAll(), QByteArray("older copy"));
            expectedFiles << QFileInfo(target).fileName();
        }
        // Only the older copy may remain, which shows that no half-written file was left behind.
        EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), expectedFiles);
        // The pattern qobdemo* would catch any leftover file beside the database whose name starts
        // that way.
        EXPECT_EQ(QDir(folder() + "/dat").entryList({"qobdemo*"}, QDir::Files), QStringList{"qobdemo.db"});
        window.reset();
        // After a failed restore or an exit the connection may be closed, so it is reopened before
        // the rows are checked.
        if (!dbhouse->isConnected())
            dbhouse->openDatabase(database());
        EXPECT_EQ(rows("select ygbh from ryk"), QStringList{"E01"});
        // The backup folder is emptied and recreated so each case starts with no older copy and no
        // folder in its way.
        QDir(backupFolder()).removeRecursively();
        QDir().mkpath(backupFolder());
    }
}

} // namespace
