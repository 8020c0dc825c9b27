/*
 * Tests the export of a list grid to an .xls file. Each test fills a temporary table, opens a
 * dataset over it that is shown in a ListGridView, and runs ExportGridToXls or ExportGridToXlsAll.
 * It then reads the written file back with BiffReader to check titles, cell kinds and values. The
 * fixture scripts the message helper: answerFile supplies what the save dialog returns, takeTexts
 * collects the messages shown, and openedPaths records what was opened afterwards. Other tests
 * check that empty, closed, cancelled, oversized and unwritable exports are refused or do nothing,
 * and that a running export keeps its screen open.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTimer>

#include "core/apperror.h"
#include "core/data/transaction.h"
#include "core/files/biffreader.h"
#include "core/files/gridexport.h"
#include "core/widgets/listgridview.h"
#include "fixture/apptest.h"
#include "fixture/longwork.h"

namespace {

using Kind = BiffReader::CellKind;

class GridExportTest : public AppTest
{
protected:
    // The grid's column list starts with an unnamed column titled 序号 and marks bmmc with false,
    // which the first test reads as hidden column D. The dataset is handed to the grid before the
    // grid is shown.
    void SetUp() override
    {
        AppTest::SetUp();
        // iid is autoincrement, so addRow leaves it out and the tests read its value back through
        // the dataset.
        run("create temp table t (iid integer primary key autoincrement, ygbh text, ygxm text, jsdj real, nf integer,"
            " rq text, sfxz integer, bmmc text)");
        dataset = new Dataset(QStringLiteral("qexport"), m_dbhouse->connectionName(), m_dbhouse.get());
        // The field types decide how cells are written. The Float jsdj keeps its display format
        // "0.00" but is still exported as a plain number. The SmallInt nf becomes an integer
        // record. DateTime, Boolean and AutoInc values become text.
        dataset->setFieldDefs({{"iid", FieldType::AutoInc},
                               {"ygbh", FieldType::Text, 20},
                               {"ygxm", FieldType::Text, 20},
                               {"jsdj", FieldType::Float, 0, "0.00"},
                               {"nf", FieldType::SmallInt},
                               {"rq", FieldType::DateTime},
                               {"sfxz", FieldType::Boolean},
                               {"bmmc", FieldType::Text, 20}});
        dataset->setSql(QStringLiteral("select * from t order by iid"));
        grid = new ListGridView;
        grid->setDataset(dataset, {{QString(), "序号"},
                                   {"ygbh", "员工编号"},
                                   {"ygxm", "员工姓名"},
                                   {"bmmc", "部门", false},
                                   {"jsdj", "计时单价"},
                                   {"nf", "年份"},
                                   {"rq", "日期"},
                                   {"sfxz", "选择"},
                                   {"iid", "编号"}});
        grid->show();
        path = QDir(folder()).filePath(QStringLiteral("导出.xls"));
    }
    void TearDown() override
    {
        // The grid is deleted here, before the base teardown runs.
        delete grid;
        AppTest::TearDown();
    }
    void addRow(const QVariantList &values)
    {
        // Values bind in column order from ygbh to bmmc, and a null QVariant binds SQL NULL.
        run("insert into t (ygbh, ygxm, jsdj, nf, rq, sfxz, bmmc) values (?, ?, ?, ?, ?, ?, ?)", values);
    }
    // Exports to `path`, expecting the export to finish.
    BiffReader exported(void (*exportGrid)(DatasetGridView *))
    {
        // The scripted answer makes the save dialog return path. The export must then show exactly
        // the completion text and open the folder. The reader is returned even when these checks
        // fail, so callers still report their own mismatches.
        msg().answerFile(path);
        EXPECT_TRUE(runCommandOk([&] { exportGrid(grid); }));
        EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + path});
        EXPECT_EQ(msg().openedPaths().value(0), folder());
        BiffReader reader(path);
        EXPECT_TRUE(reader.ok());
        return reader;
    }
    static bool runCommandOk(const std::function<void()> &command)
    {
        // Any std::exception is turned into a test failure that carries its message, and the
        // function returns false instead of letting the exception escape.
        try {
            command();
            return true;
        } catch (const std::exception &error) {
            ADD_FAILURE() << error.what();
            return false;
        }
    }
    static QList<BiffReader::Cell> row(const BiffReader &reader, int r)
    {
        // Collects cells in the order reader.cells() yields them. The list is empty when the row
        // has no cells.
        QList<BiffReader::Cell> cells;
        for (const BiffReader::Cell &cell : reader.cells()) {
            if (cell.row == r)
                cells << cell;
        }
        return cells;
    }

    Dataset *dataset = nullptr;
    ListGridView *grid = nullptr;
    QString path;
};

TEST_F(GridExportTest, LeavesOutTheRecordNumberAndWritesNumbersAsNumbers)
{
    addRow({"001", "张三", 12.5, 2024, "2024-03-09 00:00:00", 1, "一车间"});
    addRow({"002", QVariant(), QVariant(), QVariant(), "2024-03-10 08:30:00", 0, "二车间"});
    dataset->open();
    // Moving to the last record puts the cursor away from the first one, so the recNo check at the
    // end shows where the export leaves it.
    dataset->last();
    const BiffReader xls = exported(&ExportGridToXls);

    // Titles in row 0 at the grid column's index; column A (序号) and the hidden column D stay empty.
    QStringList titles;
    // Each title must be a label. The "column:text" pairs make the skipped columns 0 and 3 visible
    // as gaps.
    for (const auto &cell : row(xls, 0)) {
        EXPECT_EQ(cell.kind, Kind::Label);
        titles << QStringLiteral("%1:%2").arg(cell.column).arg(cell.text);
    }
    EXPECT_EQ(titles, QStringList({"1:员工编号", "2:员工姓名", "4:计时单价", "5:年份", "6:日期", "7:选择", "8:编号"}));
    EXPECT_FALSE(xls.cell(1, 0).has_value());
    EXPECT_FALSE(xls.cell(1, 3).has_value());

    // Text in GBK, a Double as NUMBER (not its display format), a 16-bit integer as INTEGER, the rest as text.
    EXPECT_EQ(xls.cell(1, 1)->kind, Kind::Label);
    EXPECT_EQ(xls.cell(1, 1)->text, "001");
    // The raw cell bytes are compared with the GBK encoding of the name, so the check covers the
    // stored encoding rather than only the decoded text.
    EXPECT_EQ(xls.cell(1, 2)->bytes, QStringEncoder("GBK").encode(QStringLiteral("张三")));
    EXPECT_EQ(xls.cell(1, 4)->kind, Kind::Number);
    EXPECT_EQ(xls.cell(1, 4)->number, 12.5);
    EXPECT_EQ(xls.cell(1, 5)->kind, Kind::Integer);
    EXPECT_EQ(xls.cell(1, 5)->number, 2024);
    // A midnight time shows the date alone. 08:30 is written with its hour unpadded, as "8:30:00".
    EXPECT_EQ(xls.cell(1, 6)->text, "2024-03-09");
    EXPECT_EQ(xls.cell(2, 6)->text, "2024-03-10 8:30:00");
    EXPECT_EQ(xls.cell(1, 7)->text, "True");
    EXPECT_EQ(xls.cell(2, 7)->text, "False");
    EXPECT_EQ(xls.cell(1, 8)->kind, Kind::Label);
    // The AutoInc value is read from the dataset rather than assumed, and it must be a label, not
    // a number.
    EXPECT_EQ(xls.cell(1, 8)->text, dataset->valueAt(0, dataset->fieldIndex("iid")).toString());
    // Null: an empty label for text, 0 for numbers.
    EXPECT_EQ(xls.cell(2, 2)->kind, Kind::Label);
    EXPECT_EQ(xls.cell(2, 2)->text, "");
    EXPECT_EQ(xls.cell(2, 4)->number, 0);
    EXPECT_EQ(xls.cell(2, 5)->number, 0);
    // Only the two inserted records produce rows, so row 3 has no cells.
    EXPECT_FALSE(xls.cell(3, 1).has_value());

    // The extra date format follows the built-in ones; the cursor ends on the first row.
    int formats = 0;
    for (const auto &record : xls.records())
        formats += record.type == 0x001E;
    // Counts the records of type 0x001E; the export is expected to write 22 of them.
    EXPECT_EQ(formats, 22);
    EXPECT_EQ(dataset->recNo(), 1);
}

TEST_F(GridExportTest, AllColumnsPutTheRecordNumberTitleInA1AndNothingBelow)
{
    addRow({"001", "张三", 1.5, 2024, QVariant(), 0, "一车间"});
    dataset->open();
    // The "All" variant writes the 序号 title in column A but no value beneath it.
    const BiffReader xls = exported(&ExportGridToXlsAll);
    EXPECT_EQ(xls.cell(0, 0)->text, "序号");
    EXPECT_FALSE(xls.cell(1, 0).has_value());
    EXPECT_EQ(xls.cell(1, 1)->text, "001");
    EXPECT_EQ(xls.cell(1, 6)->text, ""); // a Null date
}

TEST_F(GridExportTest, ThousandRowsGiveThousandDataRows)
{
    {
        // The transaction wraps all 1000 inserts in a single commit. ygbh is zero-padded to four
        // digits, so row 1000 reads "1000", and jsdj is i * 0.5, giving 500.
        Transaction t;
        for (int i = 1; i <= 1000; ++i)
            addRow({QStringLiteral("%1").arg(i, 4, 10, QChar('0')), QStringLiteral("员工%1").arg(i), i * 0.5, i,
                    QVariant(), 0, QVariant()});
        t.commit();
    }
    dataset->open();
    const BiffReader xls = exported(&ExportGridToXls);
    int dataRows = 0;
    // Counts the cells in column 1 below the title row, one for each exported record.
    for (const auto &cell : xls.cells())
        dataRows += cell.column == 1 && cell.row > 0;
    EXPECT_EQ(dataRows, 1000);
    EXPECT_EQ(xls.cell(1000, 1)->text, "1000");
    EXPECT_EQ(xls.cell(1000, 2)->text, "员工1000");
    EXPECT_EQ(xls.cell(1000, 4)->number, 500);
    EXPECT_FALSE(xls.cell(1001, 1).has_value());
}

TEST_F(GridExportTest, NothingHappensForAnEmptyOrClosedListOrACancelledDialog)
{
    // The three no-op cases run in order: a closed dataset, an open but empty one, and a dialog
    // answered with an empty path. None of them may show a message, open a folder or create the
    // file.
    ExportGridToXls(grid); // closed: no file dialog (the scripted one would complain)
    dataset->open();
    ExportGridToXlsAll(grid); // empty
    addRow({"001", "张三", 1.5, 2024, QVariant(), 0, "一车间"});
    dataset->open();
    msg().answerFile(QString());
    ExportGridToXls(grid);
    EXPECT_TRUE(takeTexts().isEmpty());
    EXPECT_TRUE(msg().openedPaths().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(GridExportTest, AListLongerThanASheetIsRefusedBeforeAFileIsChosen)
{
    // The recursive CTE inserts rows for i = 1 to 65536, one more than the 65535 data rows that
    // fit below the title.
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 65536) "
        "insert into t (ygbh) select printf('%05d', i) from n");
    dataset->open();
    try {
        // No answerFile is scripted, so the AppError must be thrown before the save dialog is
        // shown.
        ExportGridToXls(grid); // no file dialog: the scripted one would complain
        ADD_FAILURE() << "65536 rows exported";
    } catch (const AppError &error) {
        EXPECT_EQ(error.message(), "共有 65536 行数据，超出 Excel 文件的范围（标题之外最多 65535 行），没有导出。"
                                   "请缩小查询范围后再导出。");
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(msg().openedPaths().isEmpty());
}

TEST_F(GridExportTest, AFileThatCannotBeWrittenIsReportedAndNothingIsOpened)
{
    addRow({"001", "张三", 1.5, 2024, QVariant(), 0, "一车间"});
    dataset->open();
    // The parent folder does not exist, so writing fails. The export must throw an AppError, show
    // no completion message and open nothing.
    msg().answerFile(QDir(folder()).filePath(QStringLiteral("no such folder/导出.xls")));
    EXPECT_THROW(ExportGridToXls(grid), AppError);
    EXPECT_TRUE(takeTexts().isEmpty());
    EXPECT_TRUE(msg().openedPaths().isEmpty());

    // A name without extension gets ".xls".
    msg().answerFile(QDir(folder()).filePath(QStringLiteral("工资")));
    ExportGridToXls(grid);
    EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + folder() + "/工资.xls"});
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("工资.xls"))));
}

TEST_F(GridExportTest, TheScreenCannotBeClosedWhileTheExportRuns)
{
    const LongWork slow;
    for (int i = 1; i <= 50; ++i)
        addRow({QString::number(i), QStringLiteral("员工"), 1.0, i, QVariant(), 0, QVariant()});
    dataset->open();
    auto *screen = new QWidget;
    grid->setParent(screen);
    screen->show();
    // closed starts as true, so a timer that never fired would fail the check below.
    bool closed = true;
    int exportsStarted = 0;
    // The single-shot timer can only fire while the export processes events. It tries to close the
    // screen, whose close must be refused, and starts a nested export, which must return without a
    // second dialog.
    QTimer::singleShot(0, screen, [&] {
        closed = screen->close();
        // A second export asked for meanwhile does nothing (no second file dialog).
        ExportGridToXls(grid);
        ++exportsStarted;
    });
    msg().answerFile(path);
    ExportGridToXls(grid);
    EXPECT_EQ(exportsStarted, 1);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + path});
    EXPECT_TRUE(screen->close());
    // Detaching the grid before deleting the screen keeps Qt from deleting the grid with its
    // parent, since TearDown deletes the grid itself.
    grid->setParent(nullptr);
    delete screen;
    // With 50 records, the last one lands in row 50 below the title.
    EXPECT_EQ(BiffReader(path).cell(50, 1)->text, "50");
}

} // namespace
