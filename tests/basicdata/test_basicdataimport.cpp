/*
 * Exercises the import dialog TFormdyzl, which reads process and employee workbooks in xls or xlsx
 * form into sgkgx, x_hhb and ryk. Each test builds a workbook with TestWorkbook and writes it into
 * the test folder. importFile then picks replace or append, answers the replace question, supplies
 * the path to the file dialog and clicks the import button. Results are checked through the shown
 * message texts and pipe-joined row dumps, which also show that refused or failed imports leave
 * the tables as they were.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "basicdata/sampleworkbooks.h"
#include "basicdata/tformdyzl.h"
#include "fixture/apptest.h"
#include "fixture/testworkbook.h"

namespace {

// Asked only in replace mode; append runs show no question, so these texts open only the replace
// expectations.
const QString processQuestion = QStringLiteral("您确定要重新导入工序信息数据吗，如果是则原有数据会被清除");
const QString employeeQuestion = QStringLiteral("您确定要导入员工信息数据吗，如果是则原有数据会被清除");

// Expected success text, e.g. imported(3, 2) for three rows written and two skipped.
QString imported(int rows, int skipped)
{
    return QStringLiteral("导入成功！共导入 %1 行，跳过 %2 行（已有的或缺少编号的行）。").arg(rows).arg(skipped);
}

class BasicDataImportTest : public AppTest
{
protected:
    // Each test starts with two processes, for models OLD and T100, one employee E01, and a new
    // dialog already shown.
    void SetUp() override
    {
        AppTest::SetUp();
        // T100 01 collides with the workbook's first data row, so append keeps the old row and
        // counts the new one as skipped.
        run("insert into sgkgx(hh,gxbh,gxmc,gxdj,xs,pyzjh) values('OLD','01','旧工序',9,1.5,'jgx'),"
            "('T100','01','原有工序',2,1,'yygx')");
        run("insert into ryk(ygbh,ygxm,bmmc,jsdj,pyzjh) values('E01','张三','裁剪车间',12,'zs')");
        dialog = std::make_unique<TFormdyzl>();
        dialog->show();
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base fixture tears down.
        dialog.reset();
        AppTest::TearDown();
    }

    // Row 3 is left blank; row 5 has no number and row 6 repeats T200 01 in lower case, so a
    // replace writes 3 and skips 2. Padded text and numbers stored as text or as numbers test
    // trimming and conversion.
    static TestWorkbook processBook()
    {
        TestWorkbook book;
        book.sheet(QStringLiteral("工序"))
            .row(0, {QStringLiteral("型号"), QStringLiteral("工序编号"), QStringLiteral("工序名称"),
                     QStringLiteral("单位"), QStringLiteral("单价")})
            .row(1,
                 {QStringLiteral(" T100 "), QStringLiteral("01"), QStringLiteral(" 裁片 "), QStringLiteral("件"), 0.35})
            .row(2, {QStringLiteral("T100"), 2, QStringLiteral("缝合ABC"), QStringLiteral("件"), QStringLiteral("1.2")})
            .row(4, {QStringLiteral("T200"), QStringLiteral("01"), QStringLiteral("锁边"), QVariant(), 0})
            .row(5, {QStringLiteral("T200"), QVariant(), QStringLiteral("没有编号"), QVariant(), 1})
            .row(6, {QStringLiteral("t200"), QStringLiteral("01"), QStringLiteral("重复"), QVariant(), 5});
        return book;
    }
    // E01 is already in the seed; 0012 repeats the name 张三; E03 has no department and a rate that
    // is not a number; E04 has no rate.
    static TestWorkbook employeeBook()
    {
        TestWorkbook book;
        book.sheet(QStringLiteral("员工"))
            .row(0, {QStringLiteral("员工编号"), QStringLiteral("姓名"), QStringLiteral("部门"),
                     QStringLiteral("计时单价")})
            .row(1, {QStringLiteral("E01"), QStringLiteral("张三丰"), QStringLiteral("包装车间"), 30})
            .row(2, {QStringLiteral("0012"), QStringLiteral("张三"), QStringLiteral("裁剪车间"), 15.5})
            .row(3, {QStringLiteral("E03"), QStringLiteral("李 四"), QVariant(), QStringLiteral("abc")})
            .row(4, {QStringLiteral("E04"), QStringLiteral("王五"), QStringLiteral("缝制车间"), QVariant()});
        return book;
    }
    // Picks the format from the extension; a failed write fails the test but still returns the
    // path.
    QString write(const TestWorkbook &book, const QString &name)
    {
        const QString path = folder() + QLatin1Char('/') + name;
        const bool written = name.endsWith(QLatin1String(".xlsx")) ? book.writeXlsx(path) : book.writeXls(path);
        EXPECT_TRUE(written) << name.toStdString();
        return path;
    }
    // Chooses the way, answers the question when one comes, picks the file and presses the button.
    void importFile(const char *button, const QString &path, bool replace)
    {
        // The mode must be set before the click because only replace asks; answers are queued
        // ahead of the dialogs they answer.
        clickOption(dialog->findChild<QRadioButton *>(replace ? "RadioButton1" : "RadioButton2"));
        if (replace)
            msg().answer(true);
        msg().answerFile(path);
        QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
    }
    // Ordered by iid, so rows appear in insert order.
    QStringList processes() { return rows("select hh,gxbh,gxmc,dw,gxdj,xs,pyzjh from sgkgx order by iid"); }
    QStringList employees() { return rows("select ygbh,ygxm,bmmc,jsdj,pyzjh from ryk order by iid"); }

    std::unique_ptr<TFormdyzl> dialog;
};

TEST_F(BasicDataImportTest, ProcessesReplaceAndAppendFromXlsxAndXls)
{
    // The same workbook in both formats must import alike.
    for (const QString name : {"processes.xlsx", "processes.xls"}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = write(processBook(), name);
        importFile("spSkinButton1", path, true);
        // A row without its process number, and a second row of one model and process, are skipped.
        EXPECT_EQ(takeTexts(), (QStringList{processQuestion, imported(3, 2)}));
        // Replace drops both seed rows; names are trimmed, xs defaults to 1, initials come from
        // the name with Latin letters kept (fhABC), and an empty unit stays empty.
        EXPECT_EQ(processes(),
                  (QStringList{"T100|01|裁片|件|0.35|1|cp", "T100|2|缝合ABC|件|1.2|1|fhABC", "T200|01|锁边||0|1|sb"}));
        // Each model is registered once, with T200 and t200 counted as one.
        EXPECT_EQ(rows("select hh from x_hhb order by hh"), (QStringList{"T100", "T200"}));
        EXPECT_EQ(dialog->findChild<QProgressBar *>("ProgressBar1")->value(), 0);

        // Appended again: every key is present now, nothing changes.
        importFile("spSkinButton1", path, false);
        // Append after replace: 3 rows now present plus the 2 skipped before makes 5.
        EXPECT_EQ(takeTexts(), QStringList{imported(0, 5)});
        EXPECT_EQ(processes().size(), 3);
        EXPECT_EQ(rows("select hh from x_hhb order by hh"), (QStringList{"T100", "T200"}));
    }
}

TEST_F(BasicDataImportTest, AppendingProcessesKeepsARowWhoseKeyIsPresent)
{
    // Append over the seed: T100 01 is present and keeps its old name, so 2 are written and 3
    // skipped, and OLD survives.
    importFile("spSkinButton1", write(processBook(), "processes.xlsx"), false);
    EXPECT_EQ(takeTexts(), QStringList{imported(2, 3)});
    EXPECT_EQ(processes(), (QStringList{"OLD|01|旧工序|<null>|9|1.5|jgx", "T100|01|原有工序|<null>|2|1|yygx",
                                        "T100|2|缝合ABC|件|1.2|1|fhABC", "T200|01|锁边||0|1|sb"}));
}

TEST_F(BasicDataImportTest, EmployeesAppendAndReplace)
{
    const QString path = write(employeeBook(), "employees.xls");
    importFile("spSkinButton2", path, false);
    // E01 is present and stays as it was; a repeated name is no obstacle; a rate that is no number is 0.
    EXPECT_EQ(takeTexts(), QStringList{imported(3, 1)});
    // 李 四 gets the initials ls, so the space plays no part.
    EXPECT_EQ(employees(), (QStringList{"E01|张三|裁剪车间|12|zs", "0012|张三|裁剪车间|15.5|zs", "E03|李 四||0|ls",
                                        "E04|王五|缝制车间|0|ww"}));

    // Replace empties ryk first, so E01 comes in with the workbook's name and rate and nothing is
    // skipped.
    importFile("spSkinButton2", write(employeeBook(), "employees.xlsx"), true);
    EXPECT_EQ(takeTexts(), (QStringList{employeeQuestion, imported(4, 0)}));
    EXPECT_EQ(rows("select ygbh,ygxm,jsdj from ryk order by iid"),
              (QStringList{"E01|张三丰|30", "0012|张三|15.5", "E03|李 四|0", "E04|王五|0"}));
}

TEST_F(BasicDataImportTest, ABadRowOrAnUnreadableFileWritesNothingAndSaysWhy)
{
    // Starts with a zip signature but holds no workbook; used below as an unreadable xlsx.
    QFile damaged(folder() + "/damaged.xlsx");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("PK\x03\x04 this is not a whole workbook");
    damaged.close();
    // Each case puts a bad price in row 4, the heading being row 1; an empty cell, nan and 1e300
    // are refused like plain text.
    const struct
    {
        const char *name;
        QVariant price; // in row 4
        const char *why;
    } cases[] = {
        {"price.xlsx", QStringLiteral("一元"), "第 4 行：单价“一元”不是数字，没有导入任何数据！"},
        {"empty.xls", QString(), "第 4 行：单价“”不是数字，没有导入任何数据！"},
        {"nan.xlsx", QStringLiteral("nan"), "第 4 行：单价“nan”不是数字，没有导入任何数据！"},
        {"huge.xlsx", QStringLiteral("1e300"), "第 4 行：单价“1e300”不是数字，没有导入任何数据！"},
    };
    // Snapshot of the seed; every refused import must leave it unchanged and x_hhb empty.
    const QStringList before = processes();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestWorkbook book = processBook();
        book.row(3,
                 {QStringLiteral("T300"), QStringLiteral("01"), QStringLiteral("整烫"), QStringLiteral("件"), c.price});
        importFile("spSkinButton1", write(book, QString::fromLatin1(c.name)), true);
        EXPECT_EQ(takeTexts(), (QStringList{processQuestion, QString::fromUtf8(c.why)}));
        EXPECT_EQ(processes(), before);
        EXPECT_EQ(scalar("select count(*) from x_hhb").toInt(), 0);
    }

    TestWorkbook longName = processBook();
    // 221 characters, one over the 220 the message names.
    longName.row(3, {QStringLiteral("T300"), QStringLiteral("01"), QString(221, QChar(u'长')), QVariant(), 1});
    importFile("spSkinButton1", write(longName, "long.xlsx"), true);
    EXPECT_EQ(takeTexts(), (QStringList{processQuestion, "第 4 行：工序名称超过 220 个字，没有导入任何数据！"}));

    // A damaged xlsx and a path that does not exist must both end in a message other than success;
    // its wording is not pinned down here.
    for (const QString &path : {folder() + "/damaged.xlsx", folder() + "/missing.xls"}) {
        importFile("spSkinButton2", path, true);
        const QStringList texts = takeTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], employeeQuestion);
        EXPECT_FALSE(texts[1].startsWith("导入成功")) << texts[1].toStdString();
    }
    EXPECT_EQ(processes(), before);
    EXPECT_EQ(employees(), QStringList{"E01|张三|裁剪车间|12|zs"});
}

TEST_F(BasicDataImportTest, AMergedTitleAboveTheHeadingsIsRefusedNamingTheRowInBothImports)
{
    const QStringList processesBefore = processes();
    const QStringList employeesBefore = employees();
    // A title row pushes the headings to row 2, which both imports must report by row and value.
    TestWorkbook processBook;
    processBook.sheet("工序")
        .row(0, {"工序设置表"})
        .row(1, {"型号", "工序编号", "工序名称", "单位", "单价"})
        .row(2, {"T100", "05", "包装", "件", 0.3});
    TestWorkbook employeeBook;
    employeeBook.sheet("员工")
        .row(0, {"员工信息表"})
        .row(1, {"员工编号", "员工姓名", "所属部门", "计时单价"})
        .row(2, {"E09", "赵六", "包装车间", 15});
    // Each workbook is written in both formats; the employee import runs in append mode, so no
    // question precedes its refusal.
    for (const char *name : {"titled.xlsx", "titled.xls"}) {
        importFile("spSkinButton1", write(processBook, name), true);
        EXPECT_EQ(takeTexts(),
                  (QStringList{processQuestion,
                               "第 2 行：型号“型号”是标题，不是数据。只有第 1 行是标题，请删去多余的标题行后再导入，"
                               "没有导入任何数据！"}));
        importFile("spSkinButton2", write(employeeBook, name), false);
        EXPECT_EQ(takeTexts(), QStringList{"第 2 行：员工编号“员工编号”是标题，不是数据。只有第 1 行是标题，"
                                           "请删去多余的标题行后再导入，没有导入任何数据！"});
    }
    EXPECT_EQ(processes(), processesBefore);
    EXPECT_EQ(employees(), employeesBefore);
}

TEST_F(BasicDataImportTest, AModelSpelledTwoWaysIsRegisteredAsItsProcessesKeepIt)
{
    TestWorkbook book;
    book.sheet("工序")
        .row(0, {"型号", "工序编号", "工序名称", "单位", "单价"})
        .row(1, {"T300", "01", "裁片", "件", 1})
        .row(2, {"t300", "02", "缝合", "件", 1})
        .row(3, {"m5", "01", "裁片", "件", 1})
        .row(4, {"M5", "02", "缝合", "件", 1})
        .row(5, {"Ab7", "01", "裁片", "件", 1})
        .row(6, {"AB7", "02", "缝合", "件", 1});
    // All six processes are written, but each model is registered once under the first spelling
    // seen: T300, m5 and Ab7.
    importFile("spSkinButton1", write(book, "models.xlsx"), true);
    EXPECT_EQ(takeTexts(), (QStringList{processQuestion, imported(6, 0)}));
    EXPECT_EQ(rows("select hh from x_hhb order by hh"), (QStringList{"Ab7", "m5", "T300"}));

    // Appended: a model already there keeps the spelling its processes have.
    run("delete from x_hhb");
    TestWorkbook more;
    // The heading row has only two cells; the data row still has five.
    more.sheet("工序").row(0, {"型号", "工序编号"}).row(1, {"t300", "03", "锁边", "件", 1});
    importFile("spSkinButton1", write(more, "more.xlsx"), false);
    EXPECT_EQ(takeTexts(), QStringList{imported(1, 0)});
    EXPECT_EQ(rows("select hh from x_hhb order by hh"), QStringList{"T300"});
}

TEST_F(BasicDataImportTest, ADatabaseErrorIsSaidInTheClerksWordsAndWritesNothing)
{
    const QStringList before = employees();
    // The trigger aborts on E03, partway through the rows, so the earlier inserts must be undone
    // and the database's own error text is not shown.
    run("create trigger full before insert on ryk when new.ygbh='E03' begin select raise(abort, "
        "'database or disk is full'); end");
    importFile("spSkinButton2", write(employeeBook(), "employees.xlsx"), true);
    EXPECT_EQ(takeTexts(), (QStringList{employeeQuestion, "数据库操作失败，这次操作没有完成。"}));
    EXPECT_EQ(employees(), before);
}

TEST_F(BasicDataImportTest, ALongImportShowsANoticeAndMovesTheBarAsRowsAreWritten)
{
    TestWorkbook book;
    book.sheet("工序").row(0, {"型号", "工序编号", "工序名称", "单位", "单价"});
    // 2400 rows, 20 processes for each of models M0 to M119.
    constexpr int Rows = 2400;
    for (int i = 0; i < Rows; ++i)
        book.row(i + 1, {QString("M%1").arg(i / 20), QString::number(i % 20), "缝合", "件", 0.5});
    const QString path = write(book, "long.xlsx");
    // Paint events arrive only once the dialog is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    // What is drawn while the import runs: the notice, and the bar with the rows written so far.
    struct Log : QObject
    {
        QStringList notices;
        QList<int> barValues;
        // Logs the label text and bar value at each paint and never swallows the event.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && watched->objectName() == "BusyNotice")
                notices << static_cast<QLabel *>(watched)->text();
            else if (event->type() == QEvent::Paint && watched->objectName() == "ProgressBar1")
                barValues << static_cast<QProgressBar *>(watched)->value();
            return false;
        }
    } log;
    // Installed on the application, so it also sees paints of widgets created during the import,
    // such as the notice.
    qApp->installEventFilter(&log);
    importFile("spSkinButton1", path, true);
    qApp->removeEventFilter(&log);
    EXPECT_EQ(takeTexts(), (QStringList{processQuestion, imported(Rows, 0)}));
    EXPECT_EQ(log.notices.value(0), "正在导入，请稍候……");
    EXPECT_GE(log.barValues.size(), 50); // once for every percent it moves
    // The next-to-last painted value equals the row count, so the bar counts rows rather than
    // percent.
    EXPECT_EQ(log.barValues.value(log.barValues.size() - 2), Rows);
    // The notice is removed once the import ends.
    EXPECT_EQ(dialog->findChild<QLabel *>("BusyNotice"), nullptr);
}

TEST_F(BasicDataImportTest, TitlesOnlyImportNothingAndNoOrCancelStopsBeforeAnything)
{
    TestWorkbook titles;
    titles.sheet("员工").row(0, {QStringLiteral("员工编号"), QStringLiteral("姓名")});
    importFile("spSkinButton2", write(titles, "titles.xlsx"), true);
    // Only a heading row: nothing written or skipped, and replace has already emptied ryk.
    EXPECT_EQ(takeTexts(), (QStringList{employeeQuestion, imported(0, 0)}));
    EXPECT_TRUE(employees().isEmpty());

    run("insert into ryk(ygbh,ygxm) values('E01','张三')");
    // A declined question stops before the file dialog; an accepted one with an empty file name
    // stops after it; E01 survives both.
    msg().answer(false);
    QTest::mouseClick(dialog->findChild<QPushButton *>("spSkinButton2"), Qt::LeftButton);
    EXPECT_EQ(takeTexts(), QStringList{employeeQuestion});
    msg().answer(true);
    msg().answerFile(QString());
    QTest::mouseClick(dialog->findChild<QPushButton *>("spSkinButton2"), Qt::LeftButton);
    EXPECT_EQ(takeTexts(), QStringList{employeeQuestion});
    EXPECT_EQ(employees().size(), 1);
}

TEST_F(BasicDataImportTest, TheFormatLinksOpenTheSampleFolder)
{
    for (const char *link : {"Label1", "Label2"})
        QTest::mouseClick(dialog->findChild<QLabel *>(link), Qt::LeftButton);
    // Both links open the same dyexcel folder under the test folder.
    EXPECT_EQ(msg().openedPaths(), (QStringList{folder() + "/dyexcel", folder() + "/dyexcel"}));
}

TEST_F(BasicDataImportTest, TheSampleWorkbooksImportAsTheyStand)
{
    const QString samples = folder() + "/dyexcel";
    // Writes the sample workbooks and imports two of them unchanged; the piecework template is
    // only checked to exist.
    ASSERT_TRUE(WriteSampleWorkbooks(samples));
    EXPECT_TRUE(QFile::exists(samples + "/导入计件工资模板.xls"));
    importFile("spSkinButton1", samples + "/工序设置导入格式.xls", true);
    EXPECT_EQ(takeTexts(), (QStringList{processQuestion, imported(4, 0)}));
    EXPECT_EQ(processes().first(), "T100|01|裁片|件|0.35|1|cp");
    importFile("spSkinButton2", samples + "/员工信息导入格式.xls", true);
    EXPECT_EQ(takeTexts(), (QStringList{employeeQuestion, imported(3, 0)}));
    EXPECT_EQ(employees().last(), "0003|王五|包装车间|12.5|ww");
}

} // namespace
