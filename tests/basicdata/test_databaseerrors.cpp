/*
 * Drives the dialog that TFormhhgl opens into three SQLite faults in turn: a connection switched
 * to query-only, an exclusive lock held by a second connection to the same file, and a page limit
 * that leaves no free room. Each Case pairs a make step with an undo step around one save attempt.
 * The test checks that exactly one error box appears, that its text names the cause without
 * mentioning SQL, that its detail carries SQLite's own wording and the table x_hhb, and that no
 * row holds the typed model afterwards.
 */
#include <QSqlDatabase>
#include <QSqlQuery>

#include "basicdata/tformhhgl.h"
#include "basiclisttest.h"

namespace {

// A database fault met during work: the clerk reads its cause in Chinese, SQLite's text and the statement wait
// behind the details button, and nothing is written.
class DatabaseErrorsTest : public BasicListTest
{
};

TEST_F(DatabaseErrorsTest, AFailedSaveNamesTheCauseAndKeepsTheDetailBehind)
{
    // undo runs right after the save and before any assertion, so an ASSERT that stops a case
    // still leaves the fault removed for the next case.
    struct Case
    {
        const char *name;
        std::function<void()> make;
        std::function<void()> undo;
        QString cause;
        QString sqliteText;
    };
    // The name is longer than the 40-character filler rows the disk-full case stops at, so it
    // cannot fit in whatever space that filling leaves.
    const QString model = QStringLiteral("A100-LONG-MODEL-NAME-FOR-THE-AUTUMN-AND-WINTER-SEASON-2024");
    QSqlDatabase other;
    const QList<Case> cases = {
        {"read-only", [] { QSqlQuery(dbhouse->database()).exec("PRAGMA query_only=1"); },
         [] { QSqlQuery(dbhouse->database()).exec("PRAGMA query_only=0"); }, "只读", "readonly"},
        {"locked by another program",
         [&other] {
             other = QSqlDatabase::addDatabase("QSQLITE", "other");
             other.setDatabaseName(dbhouse->databasePath());
             other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
             other.open();
             // The exclusive transaction holds the lock on the file until undo rolls it back.
             QSqlQuery(other).exec("BEGIN EXCLUSIVE");
         },
         [&other] {
             QSqlQuery(other).exec("ROLLBACK");
             other.close();
             other = QSqlDatabase();
             QSqlDatabase::removeDatabase("other");
         },
         "锁定", "locked"},
        {"disk full",
         [] {
             QSqlQuery query(dbhouse->database());
             query.exec("PRAGMA page_count");
             query.next();
             // Capping max_page_count at the current page count stops the file from growing, so
             // only free space inside existing pages can still take rows.
             query.exec(QStringLiteral("PRAGMA max_page_count=%1").arg(query.value(0).toInt()));
             // Fills the pages that are left, to less than the model the clerk types.
             int n = 0;
             // The 400-character rows use up the large gaps first and the 40-character rows then
             // fill the smaller ones; n stops both loops at 100000 inserts in all, even if the
             // limit is never reached.
             for (int size : {400, 40}) {
                 while (n < 100000 && query.exec(QStringLiteral("insert into x_hhb(hh) values('填充%1%2')")
                                                     .arg(n)
                                                     .arg(QString(size, QLatin1Char('x')))))
                     ++n;
             }
         },
         [] {
             QSqlQuery query(dbhouse->database());
             // The filler rows all start with the same marker text, so one LIKE removes them; the
             // page limit is then raised again.
             query.exec("delete from x_hhb where hh like '填充%'");
             query.exec("PRAGMA max_page_count=1073741823");
         },
         "磁盘已满", "full"},
    };
    auto *screen = new TFormhhgl;
    screen->show();
    QApplication::processEvents();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // The dialog handler is registered before the button click that opens the dialog; it types
        // the model, saves, then closes with the second button.
        withNextModal([&](QDialog *dlg) {
            type(dlg, "Edit1", model);
            click(dlg, "spSkinButton1");
            click(dlg, "spSkinButton2");
        });
        // This click opens the dialog and returns only after the handler above has run.
        click(screen, "spSkinButton2");
        c.undo();
        const QList<ScriptedMessageService::Shown> shown = msg().takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].title, "错误");
        EXPECT_TRUE(shown[0].text.contains(c.cause)) << shown[0].text.toStdString();
        EXPECT_FALSE(shown[0].text.contains("SQL", Qt::CaseInsensitive)) << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].detail.contains(c.sqliteText, Qt::CaseInsensitive)) << shown[0].detail.toStdString();
        EXPECT_TRUE(shown[0].detail.contains("x_hhb")) << shown[0].detail.toStdString();
        EXPECT_EQ(scalar("select count(*) from x_hhb where hh=?", {model}).toInt(), 0);
    }
    screen->close();
}

} // namespace
