#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

#include <optional>
#include <sys/stat.h>

#include "basicdata/basiclisttest.h"
#include "fixture/testworkbook.h"
#include "pay/attendanceimport.h"
#include "pay/tformygkqcx.h"

namespace {

const QString Today = QDate::currentDate().toString("yyyy-MM-dd");
const char *RecordColumns =
    "select nf,yf,ygbh,ygxm,bmmc,kqts,ycqts,je,czy,substr(rq,1,10),bzsm from x_kqjlb order by nf,yf,ygbh";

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
        for (const char *number : {"E01", "E02", "E03", "E04", "1001", "0001", "0002"})
            run("insert into ryk(ygbh,ygxm) values(?,?)", {number, "员工"});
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

    // Imports the attendance machine's report, answering the question before it is written (none when the report
    // is refused first).
    QStringList importMachine(const QString &path, std::optional<bool> answer = true)
    {
        msg().answerFile(path);
        if (answer)
            msg().answer(*answer);
        withNextModal([](QDialog *dialog) {
            click(dialog, "spSkinButton1");
            if (dialog->isVisible())
                click(dialog, "spSkinButton3");
        });
        click(screen, "BitBtn11");
        return takeTexts();
    }

    static QString summary(int imported, int replaced, int skipped, QDate month = {},
                           QList<AttendanceImport::Unknown> unknown = {})
    {
        return AttendanceImport::summary({imported, replaced, skipped, unknown, month});
    }
    static QString question(int year, int month, int records, int replaced)
    {
        AttendanceImport::Sheet sheet;
        sheet.month = QDate(year, month, 1);
        sheet.records.resize(records);
        return AttendanceImport::machineQuestion(sheet, replaced);
    }

    TFormygkqcx *screen = nullptr;
};

// `days` is the first record's 出勤天数.
TestWorkbook manualSheet(const QVariant &days = 24)
{
    TestWorkbook book;
    book.sheet("考勤")
        .row(0, {"年份", "月份", "员工编号", "员工姓名", "部门", "出勤天数", "应出勤天数", "日期"})
        .row(1, {2024, 5, "E01", "张三", "裁剪车间", days, 26, QDate(2024, 5, 31)})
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
        run("insert into x_kqjlb(nf,yf,ygbh,ygxm,kqts,je,rq,bzsm) values(2024,5,'e01','旧',1,0,'2024-05-01 "
            "00:00:00','旧')");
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

TEST_F(AttendanceImportTest, AWorkbookThatCannotBeReadOrCheckedWritesNothingAndNamesTheRow)
{
    run("insert into x_kqjlb(nf,yf,ygbh,ygxm,kqts,je) values(2024,5,'E01','旧',1,0)");
    const QStringList before = rows(RecordColumns);

    // A bad value in a later row stops the import before the first write, naming its row. Years and months pass
    // the check of the screens; days are a month's count.
    struct Case
    {
        QVariantList row;
        QString message;
    };
    const QList<Case> cases = {
        {{"二〇二四", 5, "E04"}, "第 8 行：年份必须是 1998 到 2050 之间的整数（现为“二〇二四”），没有导入任何记录。"},
        {{24, 5, "E04"}, "第 8 行：年份必须是 1998 到 2050 之间的整数（现为“24”），没有导入任何记录。"},
        {{1, 5, "E04"}, "第 8 行：年份必须是 1998 到 2050 之间的整数（现为“1”），没有导入任何记录。"},
        {{9999, 5, "E04"}, "第 8 行：年份必须是 1998 到 2050 之间的整数（现为“9999”），没有导入任何记录。"},
        {{2024, 13, "E04"}, "第 8 行：月份必须是 1 到 12 之间的整数（现为“13”），没有导入任何记录。"},
        {{2024, 5, "E04", "赵六", "", "1e308"},
         "第 8 行：出勤天数必须是 0 到 31 之间的数（现为“1e308”），没有导入任何记录。"},
        {{2024, 5, "E04", "赵六", "", -5}, "第 8 行：出勤天数必须是 0 到 31 之间的数（现为“-5”），没有导入任何记录。"},
        {{2024, 5, "E04", "赵六", "", "inf"},
         "第 8 行：出勤天数必须是 0 到 31 之间的数（现为“inf”），没有导入任何记录。"},
        {{2024, 5, "E04", "赵六", "", 26, 32},
         "第 8 行：应出勤天数必须是 0 到 31 之间的数（现为“32”），没有导入任何记录。"},
    };
    for (const Case &c : cases) {
        for (Format format : {Format::Xlsx, Format::Xls}) {
            TestWorkbook book = manualSheet();
            book.row(7, c.row);
            EXPECT_EQ(importManual(write(book, format)), QStringList{c.message})
                << c.row.first().toString().toStdString();
        }
    }

    // A formula saved without its result (as programs that do not compute write sheets) is named as unreadable,
    // not read as 0 days: with no result, an empty one, or an empty one in a tag of its own.
    for (const char *formula : {"<f>SUM(I2:AM2)</f>", "<f>SUM(I2:AM2)</f><v></v>", "<f>SUM(I2:AM2)</f><v/>"}) {
        QMap<QString, QByteArray> parts = manualSheet().xlsxParts();
        QByteArray &cells = parts["xl/worksheets/sheet1.xml"];
        ASSERT_TRUE(cells.contains("<c r=\"F2\"><v>24</v></c>"));
        cells.replace("<c r=\"F2\"><v>24</v></c>", QByteArray("<c r=\"F2\">") + formula + "</c>");
        ASSERT_TRUE(TestWorkbook::writeZip(folder() + "/formula.xlsx", parts));
        EXPECT_EQ(importManual(folder() + "/formula.xlsx"),
                  QStringList{"第 2 行的出勤天数是公式，但文件里没有保存它的计算结果，无法读取。"
                              "请在 Excel 中打开这个工作簿并保存后再导入，没有导入任何记录。"})
            << formula;
    }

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

    // A named pipe is refused before it is opened: reading it would wait for a writer that never comes.
    const QString pipe = folder() + "/kq-pipe.xlsx";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(
        importManual(pipe),
        QStringList{
            QString("文件 %1 不是 Excel 工作簿（.xls 或 .xlsx），无法读取。").arg(QDir::toNativeSeparators(pipe))});

    // Cancelling the file dialog ends the import silently.
    EXPECT_EQ(importManual(QString()), QStringList());
    EXPECT_EQ(rows(RecordColumns), before);
}

TEST_F(AttendanceImportTest, ATextFormulaImportsItsSavedTextAndOneWithoutItIsRefusedNamingTheRow)
{
    // 出勤天数 of row 2 is a formula whose result is a text: what the file holds for it is imported, in each format;
    // a text announced but not held is refused as unreadable, not imported as 0 days without the bonus.
    using Saved = TestFormula::Saved;
    const QString refused = "第 2 行的出勤天数是公式，但文件里没有保存它的计算结果，无法读取。"
                            "请在 Excel 中打开这个工作簿并保存后再导入，没有导入任何记录。";
    struct Case
    {
        const char *what;
        Saved saved;
        QString text;
        QString message;
        QString record; // E01's May record after the import
    };
    const QList<Case> cases = {
        {"text", Saved::Text, "24", summary(4, 0, 1), "2024|5|E01|张三|裁剪车间|24|26|100|op7|2024-05-31|<null>"},
        {"empty text", Saved::Text, "", summary(4, 0, 1), "2024|5|E01|张三|裁剪车间|0|26|0|op7|2024-05-31|<null>"},
        {"empty-text marker", Saved::EmptyText, "", summary(4, 0, 1),
         "2024|5|E01|张三|裁剪车间|0|26|0|op7|2024-05-31|<null>"},
        {"text not saved", Saved::Nothing, "", refused, QString()},
    };
    for (Format format : {Format::Xlsx, Format::Xls}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(format == Format::Xlsx ? "xlsx " : "xls ") + c.what);
            run("delete from x_kqjlb");
            const TestFormula days{"IF(G2>0,\"24\",\"\")", c.saved, c.text};
            EXPECT_EQ(importManual(write(manualSheet(QVariant::fromValue(days)), format)), QStringList{c.message});
            const QStringList records = rows(RecordColumns);
            if (c.record.isEmpty())
                EXPECT_EQ(records, QStringList());
            else
                EXPECT_TRUE(records.contains(c.record)) << records.join('\n').toStdString();
        }
    }
}

TEST_F(AttendanceImportTest, ADatabaseErrorIsSaidInTheClerksWordsAndWritesNothing)
{
    run("insert into x_kqjlb(nf,yf,ygbh,ygxm,kqts,je) values(2024,5,'E01','旧',1,0)");
    const QStringList before = rows(RecordColumns);
    // The second insert fails, as when the disk fills up half-way.
    run("create trigger full before insert on x_kqjlb when new.ygbh='E02' begin select raise(abort, "
        "'database or disk is full'); end");
    EXPECT_EQ(importManual(write(manualSheet(), Format::Xlsx)), QStringList{"数据库操作失败，这次操作没有完成。"});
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
        const int stored = format == Format::Xls ? 1 : 4;
        const QStringList shown = importMachine(write(machineReport("2024-05-01 ~ 2024-05-31"), format));
        EXPECT_EQ(shown, QStringList({question(2024, 5, 4, stored), summary(4, stored, 1, QDate(2024, 5, 1))}));
        // Required days before "/", worked days after it (at most 8 characters); the rule's bonus from the worked
        // days; today's date.
        EXPECT_EQ(rows(RecordColumns), QStringList({
                                           "2024|5|1001|赵六||27|24|100|op7|" + Today + "|<null>",
                                           "2024|5|E01|张三|裁剪车间|24.5|26|100|op7|" + Today + "|<null>",
                                           "2024|5|E02|李四|缝制车间|0|26|0|op7|" + Today + "|<null>",
                                           "2024|5|E03|王五|包装车间|22|0|0|op7|" + Today + "|<null>",
                                       }));
    }
    EXPECT_EQ(question(2024, 5, 4, 1).toStdString(),
              "您确定要导入考勤机生成的记录吗？\n将导入 2024 年 5 月的考勤记录 4 条，替换该月已有的记录 1 条。");
    EXPECT_EQ(summary(4, 1, 1, QDate(2024, 5, 1)).toStdString(),
              "导入成功！2024 年 5 月：共导入 4 条考勤记录（其中替换原有记录 1 条），跳过 1 "
              "行（缺少年份、月份或员工编号）。");

    // No to the question: nothing changes, the dialog stays open.
    run("delete from x_kqjlb");
    EXPECT_EQ(importMachine(write(machineReport("2024-06-01 ~ 2024-06-30"), Format::Xlsx), false),
              QStringList{question(2024, 6, 4, 0)});
    EXPECT_EQ(scalar("select count(*) from x_kqjlb").toInt(), 0);
}

TEST_F(AttendanceImportTest, MachineReportMonthIsReadFromTheCommonTitleFormsOrTheReportIsRefused)
{
    const QList<std::pair<QVariant, QString>> readable = {
        {"统计时间:2026-10-01 ~ 2026-10-31", "2026|10"},
        {"2026年10月01日~2026年10月31日", "2026|10"},
        {"考勤日期：2025/3/1～2025/3/31", "2025|3"},
        {"2024.12", "2024|12"},
        {QDate(2023, 2, 1), "2023|2"},
    };
    for (const auto &[title, month] : readable) {
        run("delete from x_kqjlb");
        importMachine(write(machineReport(title), Format::Xlsx));
        EXPECT_EQ(rows("select distinct nf,yf from x_kqjlb"), QStringList{month}) << title.toString().toStdString();
    }

    // Without a month the records would land in some other month: refused before the question, nothing written.
    run("delete from x_kqjlb");
    const QList<std::pair<QVariant, QString>> unreadable = {
        {"考勤报表", "里没有能认出的考勤月份（应如“统计时间:2026-10-01 ~ 2026-10-31”）"},
        {QVariant(), "里没有能认出的考勤月份（应如“统计时间:2026-10-01 ~ 2026-10-31”）"},
        {"第10月", "里没有能认出的考勤月份（应如“统计时间:2026-10-01 ~ 2026-10-31”）"},
        {"1900-01-01 ~ 1900-01-31", "：年份必须是 1998 到 2050 之间的整数（现为“1900”）"},
        {"2024-13-01", "：月份必须是 1 到 12 之间的整数（现为“13”）"},
    };
    for (const auto &[title, why] : unreadable) {
        EXPECT_EQ(
            importMachine(write(machineReport(title), Format::Xlsx), std::nullopt),
            QStringList{
                QString("考勤报表第二个工作表 B2 单元格的标题“%1”%2，没有导入任何记录。").arg(title.toString(), why)});
    }
    EXPECT_EQ(scalar("select count(*) from x_kqjlb").toInt(), 0);

    // A workbook of one sheet is no machine report.
    TestWorkbook single;
    single.sheet("考勤").row(4, {"E01", "张三"});
    EXPECT_EQ(importMachine(write(single, Format::Xlsx), std::nullopt),
              QStringList{
                  "这个工作簿只有一个工作表，不是考勤机生成的考勤报表（考勤记录在第二个工作表），没有导入任何记录。"});
}

TEST_F(AttendanceImportTest, RowsWhoseEmployeeNumberIsNotOnFileAreLeftOutAndNamed)
{
    run("insert into ryk(ygbh,ygxm) values('002','钱七')");
    TestWorkbook book = machineReport("2024-05-01 ~ 2024-05-31");
    // A number typed 002 in a General cell arrives as 2; a footer line; and more than the summary names.
    book.row(9, {2, "钱七"}).cell(9, 11, "26/26").row(11, {"制表人：", "人事部"});
    for (int i = 0; i < 5; ++i)
        book.row(12 + i, {QString("X%1").arg(i), "外来"});
    const QList<AttendanceImport::Unknown> unknown = {{10, "2"},  {12, "制表人："}, {13, "X0"}, {14, "X1"},
                                                      {15, "X2"}, {16, "X3"},       {17, "X4"}};
    for (Format format : {Format::Xlsx, Format::Xls}) {
        run("delete from x_kqjlb");
        EXPECT_EQ(importMachine(write(book, format)),
                  QStringList({question(2024, 5, 4, 0), summary(4, 0, 1, QDate(2024, 5, 1), unknown)}));
        EXPECT_EQ(rows("select ygbh from x_kqjlb order by ygbh"), QStringList({"1001", "E01", "E02", "E03"}));
    }
    EXPECT_EQ(summary(4, 0, 1, QDate(2024, 5, 1), unknown).section('\n', 1).toStdString(),
              "另有 7 行的员工编号不在员工档案中，没有导入：第 10 行“2”、第 12 行“制表人：”、第 13 行“X0”、"
              "第 14 行“X1”、第 15 行“X2”……。");

    // The hand-filled sheet leaves them out alike.
    TestWorkbook manual = manualSheet();
    manual.row(7, {2024, 5, "E99", "外来"});
    run("delete from x_kqjlb");
    EXPECT_EQ(importManual(write(manual, Format::Xlsx)), QStringList{summary(4, 0, 1, {}, {{8, "E99"}})});
}

// What the clerk sees drawn during a long import: the notice while the workbook is read, then the bar moving.
class PaintLog : public QObject
{
public:
    PaintLog() { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }

    QStringList notices;  // the notice's text each time it is drawn before the bar has moved
    QList<int> barValues; // the bar's value each time it is drawn

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const bool moved = std::any_of(barValues.begin(), barValues.end(), [](int value) { return value > 0; });
        if (watched->objectName() == "BusyNotice" && !moved)
            notices << static_cast<QLabel *>(watched)->text();
        else if (auto *bar = qobject_cast<QProgressBar *>(watched); bar && bar->objectName() == "pg1")
            barValues << bar->value();
        return false;
    }
};

TEST_F(AttendanceImportTest, ALongImportShowsANoticeWhileReadingAndMovesTheBarWhileWriting)
{
    TestWorkbook book;
    book.sheet("考勤").row(0, {"年份", "月份", "员工编号", "员工姓名", "部门", "出勤天数", "应出勤天数"});
    constexpr int Rows = 2400;
    const QStringList numbers = {"E01", "E02", "E03", "E04"};
    for (int i = 0; i < Rows; ++i)
        book.row(i + 1, {1998 + i / 48, 1 + i / 4 % 12, numbers[i % 4], "张三", "裁剪车间", 26, 26});
    const QString path = write(book, Format::Xlsx);
    PaintLog log;
    EXPECT_EQ(importManual(path), QStringList{summary(Rows, 0, 0)});
    EXPECT_EQ(log.notices.value(0), "正在读取工作簿，请稍候……");
    // Drawn as it moves, at least every 200 records, never backwards.
    EXPECT_GE(log.barValues.count(), Rows / 200);
    EXPECT_TRUE(std::is_sorted(log.barValues.begin(), log.barValues.end() - 1));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(scalar("select count(*) from x_kqjlb").toInt(), Rows);
}

TEST_F(AttendanceImportTest, TheSampleWorkbooksImport)
{
    const QString samples = SOURCE_DIR "/resources/dyexcel/";
    EXPECT_EQ(importManual(samples + "考勤记录导入样例（手工填写）.xls"), QStringList{summary(2, 0, 0)});
    const QStringList shown = importMachine(samples + "考勤记录导入样例（考勤机报表）.xls");
    EXPECT_EQ(shown, QStringList({question(2024, 5, 2, 2), summary(2, 2, 0, QDate(2024, 5, 1))}));
    EXPECT_EQ(rows("select nf,yf,ygbh,kqts,ycqts,je from x_kqjlb order by ygbh"),
              QStringList({"2024|5|0001|26|26|100", "2024|5|0002|24.5|26|100"}));
}

} // namespace
