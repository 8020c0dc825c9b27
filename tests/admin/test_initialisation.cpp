/*
 * Drives the TFormcsh screen through its initialise button and checks, by row counts, which tables
 * it empties and which it leaves alone. SetUp seeds one row into each table in emptied and into
 * four of the tables in kept, then shows the screen. Each test queues a yes or no answer to the
 * confirmation question, clicks spSkinButton1 and reads the shown messages with takeTexts.
 * TearDown destroys the screen before the base fixture's own teardown.
 */
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "admin/tformcsh.h"
#include "fixture/apptest.h"

namespace {

class InitialisationTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Each table gets exactly one row, so a count of 1 means untouched and 0 means emptied;
        // userk and x_csb in kept are not seeded here.
        run("insert into ryk(ygbh,ygxm) values('E01','张三')");
        run("insert into sgkgx(hh,gxbh,gxmc,gxdj) values('HH1','01','裁片',0.5)");
        run("insert into jjgzbak(ygbh,hh,gxbh,sl) values('E01','HH1','01',3)");
        run("insert into jjgz_sgk(ygbh) values('E01')");
        run("insert into gzkk(ygbh,kkje) values('E01',5)");
        run("insert into hfsck(ygbh) values('E01')");
        run("insert into gxk(gxbh) values('01')");
        run("insert into x_hhb(hh) values('HH1')");
        run("insert into x_ddb(htbh,hh,zsl) values('D1','HH1',100)");
        run("insert into gzjb(ygbh,jbje) values('E01',20)");
        run("insert into x_jsgzb(ygbh,jsje) values('E01',30)");
        screen = std::make_unique<TFormcsh>();
        screen->show();
    }
    void TearDown() override
    {
        // The screen goes first, before the base fixture tears down.
        screen.reset();
        AppTest::TearDown();
    }
    // The table name is joined into the query text, so callers pass table names only, never
    // values.
    int count(const char *table) { return scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

    std::unique_ptr<TFormcsh> screen;
    // emptied lists the tables that must end with zero rows after a confirmed run; kept lists
    // tables that must still hold at least one row.
    const std::vector<const char *> emptied = {"gxk", "gzkk", "hfsck", "jjgz_sgk", "jjgzbak", "ryk", "sgkgx"};
    const std::vector<const char *> kept = {"x_hhb", "x_ddb", "gzjb", "x_jsgzb", "userk", "x_csb"};
};

TEST_F(InitialisationTest, AsksThenEmptiesItsTablesAndKeepsTheRest)
{
    // userk is compared by exact count, so the run may neither add nor remove operators.
    const int operators = count("userk");
    // With a no answer the question is shown and every seeded table keeps its single row.
    msg().answer(false);
    QTest::mouseClick(screen->findChild<QPushButton *>("spSkinButton1"), Qt::LeftButton);
    EXPECT_EQ(takeTexts(), QStringList{"您确定要初始化吗？"});
    for (const char *table : emptied)
        EXPECT_EQ(count(table), 1) << table;

    // The second click answers yes: the question appears again, followed by the completion
    // message.
    msg().answer(true);
    QTest::mouseClick(screen->findChild<QPushButton *>("spSkinButton1"), Qt::LeftButton);
    EXPECT_EQ(takeTexts(), (QStringList{"您确定要初始化吗？", "系统初始化完毕!"}));
    for (const char *table : emptied)
        EXPECT_EQ(count(table), 0) << table;
    for (const char *table : kept)
        EXPECT_GE(count(table), 1) << table;
    EXPECT_EQ(count("userk"), operators);
    // The progress bar is back at 0 once the run ends.
    EXPECT_EQ(screen->findChild<QProgressBar *>("pg1")->value(), 0);
}

TEST_F(InitialisationTest, AFailingStatementLeavesEveryTableAsItWas)
{
    // A table the sequence needs is gone: nothing before it stays emptied.
    run("drop table jjgzbak");
    // Dropping jjgzbak makes one statement of the sequence fail, so the whole sequence has to act
    // as one unit for the counts below to stay at 1.
    msg().answer(true);
    QTest::mouseClick(screen->findChild<QPushButton *>("spSkinButton1"), Qt::LeftButton);
    const QStringList texts = takeTexts();
    // Two texts: the question, then a message other than the completion text.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_NE(texts[1], "系统初始化完毕!");
    // jjgzbak is left out because it no longer exists.
    for (const char *table : {"gxk", "gzkk", "hfsck", "jjgz_sgk", "ryk", "sgkgx"})
        EXPECT_EQ(count(table), 1) << table;
}

} // namespace
