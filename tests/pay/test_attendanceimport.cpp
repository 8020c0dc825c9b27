#include <QDate>
#include <QDialog>
#include <QFile>
#include <QProgressBar>

#include "basicdata/basiclisttest.h"
#include "fixture/testworkbook.h"
#include "pay/attendanceimport.h"
#include "pay/tformygkqcx.h"

namespace {

const QString Today = QDate::currentDate().toString("yyyy-MM-dd");
const char *RecordColumns = "select nf,yf,ygbh,ygxm,bmmc,kqts,ycqts,je,czy,substr(rq,1,10),bzsm from x_kqjlb order by nf,yf,ygbh";

enum class Format
{
    Xlsx,
    Xls
};

class AttendanceImportTest : public BasicListTest
{
protected:
    void SetUp() override
    {
        BasicListTest::SetUp();
        run("update x_kqcs set qqts=26,je=100,hcts=2");
        dbhouse->CurrentUserCode = "op7";
        screen = new TFormygkqcx;
        screen->show();
    }

    QString write(const TestWorkbook &book, Format format)
    {
        const QString path = folder() + (format == Format::Xlsx ? "/kq.xlsx" : "/kq.xls");
        QFile::remove(path);
        EXPECT_TRUE(format == Format::Xlsx ? book.writeXlsx(path) : book.writeXls(path));
        return path;
    }

    // Opens the import dialog from the attendance screen, imports the hand-filled sheet and leaves the dialog.
    QStringList importManual(const QString &path)
    {
        msg().answerFile(path);
        withNextModal([](QDialog *dialog) {
            click(dialog, "spSkinButton2");
            EXPECT_EQ(find<QProgressBar>(dialog, "pg1")->value(), 0);
            EXPECT_TRUE(dialog->isVisible()); // stays open for the next workbook
            click(dialog, "spSkinButton3");
        });
        click(screen, "BitBtn11");
        return takeTexts();
    }

    QStringList importMachine(const QString &path)
    {
        msg().answer(true);
        msg().answerFile(path);
        withNextModal([](QDialog *dialog) {
            click(dialog, "spSkinButton1");
            EXPECT_FALSE(dialog->isVisible());
        });
        click(screen, "BitBtn11");
        return takeTexts();
    }

    static QString summary(int imported, int replaced, int skipped)
    {
        return AttendanceImport::summary({imported, replaced, skipped});
    }

    TFormygkqcx *screen = nullptr;
};

TestWorkbook manualSheet()
{
    TestWorkbook book;
    book.sheet("考勤")
        .row(0, {"年份", "月份", "员工编号", "员工姓名", "部门", "出勤天数", "应出勤天数", "日期"})
        .row(1, {2024, 5, "E01", "张三", "裁剪车间", 24, 26, QDate(2024, 5, 31)})
        .row(2, {2024, 5, "E02", "李四", "缝制车间", "病假", "二十六", "五月底"})
        .row(3, {QVariant(), 5, "E03", "王五", "包装车间", 26, 26, QDate(2024, 5, 31)})
        .row(5, {" 2024 ", " 6 ", " E01 ", " 张三 ", QVariant(), 23.5, 26, "2024-06-30"})
        .row(6, {2024, 6, "E04", QVariant(), QVariant(), 27});
    return book;
}

TEST_F(AttendanceImportTest, HandFilledSheetIsImportedReplacingTheMonthsRecords)
{
    for (Format format : {Format::Xlsx, Format::Xls}) {
        SCOPED_TRACE(format == Format::Xlsx ? "xlsx" : "xls");
        run("delete from x_kqjlb");
        run("insert into x_kqjlb(nf,yf,ygbh,ygxm,kqts,je,rq,bzsm) values(2024,5,'e01','旧',1,0,'2024-05-01 00:00:00','旧')");
        run("insert into x_kqjlb(nf,yf,ygbh,ygxm,kqts,je,rq) values(2024,4,'E01','张三',26,100,'2024-04-30 00:00:00')");

        EXPECT_EQ(importManual(write(manualSheet(), format)), QStringList{summary(4, 1, 1)});
        // The year/month/number key replaces the old record (numbers compare without case); the rule's bonus,
        // 0 days for text, today for a date that is none; row 4 without a year is skipped; no remark is written.
        EXPECT_EQ(rows(RecordColumns), QStringList({
                                           "2024|4|E01|张三|<null>|26|<null>|100|<null>|2024-04-30|<null>",
                                           "2024|5|E01|张三|裁剪车间|24|26|100|op7|2024-05-31|<null>",
                                           "2024|5|E02|李四|缝制车间|0|0|0|op7|" + Today + "|<null>",
                                           "2024|6|E01|张三||23.5|26|0|op7|2024-06-30|<null>",
                                           "2024|6|E04|||27|0|100|op7|" + Today + "|<null>",
                                       }));

        // The same sheet again replaces every record it holds.
        EXPECT_EQ(importManual(write(manualSheet(), format)), QStringList{summary(4, 4, 1)});
        EXPECT_EQ(scalar("select count(*) from x_kqjlb").toInt(), 5);
    }
    // The entry list was reloaded after the dialog.
    EXPECT_EQ(find<PanelStatusBar>(screen, "StatusBar1")->panelText(1),
              QString::number(scalar("select count(*) from x_kqjlb where nf=? and yf=?",
                                     {QDate::currentDate().year(), QDate::currentDate().month()})
                                  .toInt()));
}

TEST_F(AttendanceImportTest, AWorkbookThatCannotBeReadOrCheckedWritesNothing)
{
    run("insert into x_kqjlb(nf,yf,ygbh,ygxm,kqts,je) values(2024,5,'E01','旧',1,0)");
    const QStringList before = rows(RecordColumns);

    // A bad year in a later row stops the import before the first write.
    TestWorkbook badYear = manualSheet();
    badYear.row(7, {"二〇二四", 5, "E09", "赵六"});
    EXPECT_EQ(importManual(write(badYear, Format::Xlsx)),
              QStringList{"第 8 行的年份“二〇二四”不是有效的年份，没有导入任何记录。"});
    TestWorkbook badMonth = manualSheet();
    badMonth.row(7, {2024, 13, "E09", "赵六"});
    EXPECT_EQ(importManual(write(badMonth, Format::Xls)),
              QStringList{"第 8 行的月份“13”不是有效的月份(1-12)，没有导入任何记录。"});

    // A damaged file and one that is no workbook.
    const QString path = write(manualSheet(), Format::Xlsx);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() / 2);
    file.close();
    const QStringList damaged = importManual(path);
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_TRUE(damaged[0].contains("已损坏")) << damaged[0].toStdString();
    QFile text(folder() + "/kq.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("年份,月份\n2024,5\n");
    text.close();
    EXPECT_EQ(importManual(folder() + "/kq.txt"),
              QStringList{QString("文件 %1 不是 Excel 工作簿（.xls 或 .xlsx），无法读取。")
                              .arg(QDir::toNativeSeparators(folder() + "/kq.txt"))});

    // Cancelling the file dialog ends the import silently.
    EXPECT_EQ(importManual(QString()), QStringList());
    EXPECT_EQ(rows(RecordColumns), before);
}

TestWorkbook machineReport(const QVariant &title)
{
    TestWorkbook book;
    book.sheet("汇总").cell(0, 0, "考勤汇总");
    book.sheet("考勤报表")
        .cell(0, 0, "考勤统计报表")
        .cell(1, 1, title)
        .row(3, {"工号", "姓名", "部门"})
        .row(4, {"E01", "张三", "裁剪车间"})
        .cell(4, 11, "26/24.5")
        .row(5, {" E02 ", " 李四 ", "缝制车间"})
        .cell(5, 11, "26/")
        .row(6, {"E03", "王五", "包装车间"})
        .cell(6, 11, "22")
        .row(7, {QVariant(), "合计"})
        .row(8, {1001, "赵六"})
        .cell(8, 11, "24/27      天"); // what follows the 8 characters is cut off
    return book;
}

TEST_F(AttendanceImportTest, AttendanceMachineReportIsImportedForTheMonthOfItsTitle)
{
    run("insert into x_kqjlb(nf,yf,ygbh,ygxm,kqts,je,rq) values(2024,5,'E01','旧',1,0,'2024-05-01 00:00:00')");
    for (Format format : {Format::Xls, Format::Xlsx}) {
        SCOPED_TRACE(format == Format::Xlsx ? "xlsx" : "xls");
        const QStringList shown = importMachine(write(machineReport("2024-05-01 ~ 2024-05-31"), format));
        EXPECT_EQ(shown, QStringList({"您确定要导入考勤机生成的记录吗", summary(4, format == Format::Xls ? 1 : 4, 1)}));
        // Required days before "/", worked days after it (at most 8 characters); the rule's bonus from the worked
        // days; today's date.
        EXPECT_EQ(rows(RecordColumns), QStringList({
                                           "2024|5|1001|赵六||27|24|100|op7|" + Today + "|<null>",
                                           "2024|5|E01|张三|裁剪车间|24.5|26|100|op7|" + Today + "|<null>",
                                           "2024|5|E02|李四|缝制车间|0|26|0|op7|" + Today + "|<null>",
                                           "2024|5|E03|王五|包装车间|22|0|0|op7|" + Today + "|<null>",
                                       }));
    }
}

TEST_F(AttendanceImportTest, MachineReportWithoutADateInItsTitleGoesToTodaysMonth)
{
    const QDate today = QDate::currentDate();
    for (const QVariant &title : {QVariant("考勤报表"), QVariant("~2024-05-31"), QVariant(QDate(2023, 2, 1))}) {
        run("delete from x_kqjlb");
        importMachine(write(machineReport(title), Format::Xlsx));
        const QDate period = title.metaType().id() == QMetaType::QDate ? title.toDate() : today;
        EXPECT_EQ(rows("select distinct nf,yf from x_kqjlb"),
                  QStringList{QString("%1|%2").arg(period.year()).arg(period.month())})
            << title.toString().toStdString();
    }

    // No: nothing is asked further. A workbook of one sheet is no machine report.
    msg().answer(false);
    withNextModal([](QDialog *dialog) {
        click(dialog, "spSkinButton1");
        click(dialog, "spSkinButton3");
    });
    click(screen, "BitBtn11");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要导入考勤机生成的记录吗"});
    TestWorkbook single;
    single.sheet("考勤").row(4, {"E01", "张三"});
    msg().answer(true);
    msg().answerFile(write(single, Format::Xlsx));
    withNextModal([](QDialog *dialog) {
        click(dialog, "spSkinButton1");
        click(dialog, "spSkinButton3");
    });
    click(screen, "BitBtn11");
    EXPECT_EQ(takeTexts().value(1), "这个工作簿只有一个工作表，不是考勤机生成的考勤报表（考勤记录在第二个工作表），没有导入任何记录。");
}

TEST_F(AttendanceImportTest, TheSampleWorkbooksImport)
{
    const QString samples = SOURCE_DIR "/resources/dyexcel/";
    EXPECT_EQ(importManual(samples + "考勤记录导入样例（手工填写）.xls"), QStringList{summary(2, 0, 0)});
    EXPECT_EQ(importMachine(samples + "考勤记录导入样例（考勤机报表）.xls"),
              QStringList({"您确定要导入考勤机生成的记录吗", summary(2, 2, 0)}));
    EXPECT_EQ(rows("select nf,yf,ygbh,kqts,ycqts,je from x_kqjlb order by ygbh"),
              QStringList({"2024|5|0001|26|26|100", "2024|5|0002|24.5|26|100"}));
}

} // namespace
