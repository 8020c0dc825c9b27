#include "core/apperror.h"
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>

#include "basiclisttest.h"
#include "core/files/biffreader.h"
#include "core/files/gridpackexport.h"
#include "core/widgets/gridpackfinddialog.h"
#include "core/widgets/gridpackview.h"

namespace {

class GridPackTest : public BasicListTest
{
protected:
    void SetUp() override
    {
        BasicListTest::SetUp();
        const QVariantList rows[] = {
            {"B", "002", "剪线", "件", 0.3, "JX", 1.0},
            {"A", "002", "车缝", "件", 1.25, "CF", 2.0},
            {"A", "001", "裁剪, \"大\"", "件", 0.5, "CJ", 1.0},
            {"B", "001", "<包装> & 'A'", "箱", 2.0, "BZ", 1.0},
        };
        for (const QVariantList &row : rows)
            run("insert into sgkgx(hh,gxbh,gxmc,dw,gxdj,pyzjh,xs) values(?,?,?,?,?,?,?)", row);
        grid = new GridPackView;
        grid->setObjectName("DBGrid1");
        grid->setDataset(dbhouse->qsgkgx, {{"hh", "型号/名称", true, true},
                                           {"gxbh", "工序编号", true, true},
                                           {"gxmc", "工序名称", true, true},
                                           {"dw", "单位", true, true},
                                           {"gxdj", "工序单价", true, true},
                                           {"xs", "工序系数"},
                                           {"pyzjh", "拼音助记符", false, true}});
        grid->setFooterText(0, "合计：");
        grid->setFooterSum(4);
        grid->resize(900, 300);
        grid->show();
        QApplication::setActiveWindow(grid);
        Dataset *q = dbhouse->qsgkgx;
        q->setSql("select * from sgkgx order by iid ");
        q->open();
    }

    void TearDown() override
    {
        delete grid;
        BasicListTest::TearDown();
    }

    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->datasetModel()->displayText(r, c);
        return texts;
    }

    void clickTitle(int c, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView *header = grid->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    }

    QByteArray exportAs(const QString &typed, const QString &expected)
    {
        msg().answerFile(folder() + "/" + typed);
        GridPackExport::ExportGridEh(grid);
        EXPECT_EQ(takeTexts(), QStringList{"导出成功！\n文件已保存到：" + folder() + "/" + expected});
        EXPECT_EQ(msg().openedPaths().last(), folder());
        QFile file(folder() + "/" + expected);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << expected.toStdString();
        return file.readAll();
    }

    GridPackView *grid = nullptr;
};

} // namespace

TEST_F(GridPackTest, TitlesSortTheLoadedRowsByOneOrSeveralColumns)
{
    clickCell(grid, 2, 1); // A 001
    clickTitle(1);
    EXPECT_EQ(column(1), (QStringList{"001", "001", "002", "002"}));
    clickTitle(0, Qt::ControlModifier);
    EXPECT_EQ(column(0), (QStringList{"A", "B", "A", "B"}));
    EXPECT_EQ(grid->sortKeys().size(), 2);
    // The current record stays current through the sort.
    EXPECT_EQ(dbhouse->qsgkgx->asString("gxmc"), "裁剪, \"大\"");

    clickTitle(4); // a plain click sorts by the price alone; a second one reverses it
    EXPECT_EQ(column(4), (QStringList{"0.3", "0.5", "1.25", "2"}));
    clickTitle(4);
    EXPECT_EQ(column(4), (QStringList{"2", "1.25", "0.5", "0.3"}));
    EXPECT_EQ(grid->sortKeys().size(), 1);

    // Chinese names in pinyin order (cai, che, jian) after other characters, not by character code.
    clickTitle(2);
    EXPECT_EQ(column(2), (QStringList{"<包装> & 'A'", "裁剪, \"大\"", "车缝", "剪线"}));

    // Re-running the statement gives its own order back.
    dbhouse->qsgkgx->open();
    EXPECT_TRUE(grid->sortKeys().isEmpty());
    EXPECT_EQ(column(0), (QStringList{"B", "A", "A", "B"}));
}

TEST_F(GridPackTest, FooterSumsFollowTheRowsAndEditsOfTheCoefficientArePostedWhenTheRowIsLeft)
{
    EXPECT_EQ(grid->footerText(0), "合计：");
    EXPECT_EQ(grid->footerText(4), "4.05");
    grid->setSumListActive(false);
    dbhouse->qsgkgx->setSql("select * from sgkgx where hh='A' order by iid ");
    dbhouse->qsgkgx->open();
    grid->setSumListActive(true);
    EXPECT_EQ(grid->footerText(4), "1.75");

    // Type 3 into 工序系数 of the first row, Enter: the value is in and the cursor moves on; leaving the row posts.
    clickCell(grid, 0, 5);
    QTest::keyClick(grid, Qt::Key_3);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "3");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0)); // 拼音助记符 is hidden: on to the next row
    EXPECT_EQ(scalar("select xs from sgkgx where hh='A' and gxbh='002'").toDouble(), 3.0);

    // Enter outside an editor moves cell by cell too.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));

    // Clicking another row while typing stores the value and stays on the clicked cell.
    clickCell(grid, 1, 5);
    QTest::keyClick(grid, Qt::Key_5);
    const QRect target = grid->visualRect(grid->model()->index(0, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center());
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 2));
    EXPECT_EQ(scalar("select xs from sgkgx where hh='A' and gxbh='001'").toDouble(), 5.0);
    // So does the arrow key up out of the editor.
    clickCell(grid, 1, 5);
    QTest::keyClick(grid, Qt::Key_6);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 5));
    EXPECT_EQ(scalar("select xs from sgkgx where hh='A' and gxbh='001'").toDouble(), 6.0);
}

TEST_F(GridPackTest, FindDialogLooksInOneOrAllColumnsAndSaysWhenNothingIsFound)
{
    clickCell(grid, 0, 0);
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    auto *dialog = grid->findChild<GridPackFindDialog *>("FindDialog");
    ASSERT_TRUE(dialog && dialog->isVisible());
    type(dialog, "cbTextToFind", "包装");
    click(dialog, "bFindNext");
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(3, 2));
    click(dialog, "bFindNext");
    EXPECT_EQ(takeTexts(), QStringList{"找不到“包装”"});

    // Whole-field match in the number column only, upwards from the end.
    choose(dialog, "cbFindIn", "工序编号");
    choose(dialog, "cbMatchType", "整个字段");
    choose(dialog, "cbDirection", "向上");
    type(dialog, "cbTextToFind", "001");
    click(dialog, "bFindNext");
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 1));
    type(dialog, "cbTextToFind", "01");
    click(dialog, "bFindNext");
    EXPECT_EQ(takeTexts(), QStringList{"找不到“01”"});
    // Hidden columns are not offered.
    EXPECT_EQ(find<QComboBox>(dialog, "cbFindIn")->findText("拼音助记符"), -1);
}

TEST_F(GridPackTest, ExportsEveryFormatWithTitlesRowsAndEscapedTexts)
{
    const QStringList titles = {"型号/名称", "工序编号", "工序名称", "单位", "工序单价", "工序系数"};

    // xls: titles in row 0, numbers as numbers, hidden column left out.
    msg().answerFile(folder() + "/list");
    GridPackExport::ExportGridEh(grid);
    EXPECT_EQ(takeTexts(), QStringList{"导出成功！\n文件已保存到：" + folder() + "/list.xls"});
    BiffReader xls(folder() + "/list.xls");
    ASSERT_TRUE(xls.ok());
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(xls.cell(0, c)->text, titles[c]);
    EXPECT_FALSE(xls.cell(0, 6).has_value());
    EXPECT_EQ(xls.cell(3, 2)->text, "裁剪, \"大\"");
    EXPECT_EQ(xls.cell(2, 4)->kind, BiffReader::CellKind::Number);
    EXPECT_DOUBLE_EQ(xls.cell(2, 4)->number, 1.25);

    // txt: tab-separated lines after a byte-order mark.
    const QByteArray txt = exportAs("list.txt", "list.txt");
    ASSERT_TRUE(txt.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(txt.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].split('\t'), titles);
    EXPECT_EQ(lines[2].split('\t'), (QStringList{"A", "002", "车缝", "件", "1.25", "2"}));

    // csv: a cell with a comma or a quote is quoted, inner quotes doubled.
    const QByteArray csv = exportAs("list.csv", "list.csv");
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(csv.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(rows[0], titles.join(','));
    EXPECT_EQ(rows[3], "A,001,\"裁剪, \"\"大\"\"\",件,0.5,1");

    // htm: markup characters escaped.
    const QString htm = QString::fromUtf8(exportAs("list.htm", "list.htm"));
    EXPECT_TRUE(htm.contains("<th>型号/名称</th><th>工序编号</th>"));
    EXPECT_TRUE(htm.contains("<td>&lt;包装&gt; &amp; &#39;A&#39;</td>"));
    EXPECT_TRUE(htm.contains("<td>裁剪, &quot;大&quot;</td>"));
    EXPECT_FALSE(htm.contains("<包装>"));

    // rtf: plain ASCII with \uN escapes; reading the cells back gives the texts.
    const QString rtf = QString::fromLatin1(exportAs("list.rtf", "list.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    for (QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80);
    QStringList cells;
    static const QRegularExpression cellText(R"(\\intbl(?:\\b)? (.*?)(?:\\b0)?\\cell)");
    for (auto it = cellText.globalMatch(rtf); it.hasNext();) {
        QString text = it.next().captured(1);
        static const QRegularExpression unicode(R"(\\u(-?\d+)\?)");
        QRegularExpressionMatch m;
        while ((m = unicode.match(text)).hasMatch())
            text.replace(m.capturedStart(), m.capturedLength(), QChar(ushort(m.captured(1).toShort())));
        cells << text;
    }
    ASSERT_EQ(cells.size(), 5 * 6);
    EXPECT_EQ(cells.mid(0, 6), titles);
    EXPECT_EQ(cells[4 * 6 + 2], "<包装> & 'A'");
}

// An .xls sheet holds 65535 rows below its titles: a longer list is refused whole, never cut.
TEST_F(GridPackTest, AListLongerThanASheetIsRefusedAsXlsAndWrittenWholeAsCsv)
{
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 65532) "
        "insert into sgkgx(hh,gxbh,gxmc,dw,gxdj,xs) select 'C', printf('%05d', i), '工序', '件', 0.1, 1 from n");
    dbhouse->qsgkgx->open();
    ASSERT_EQ(dbhouse->qsgkgx->recordCount(), 65536);
    msg().answerFile(folder() + "/long.xls");
    try {
        GridPackExport::ExportGridEh(grid);
        ADD_FAILURE() << "65536 rows exported as .xls";
    } catch (const AppError &error) {
        EXPECT_EQ(error.message(), "共有 65536 行数据，超出 Excel 文件的范围（标题之外最多 65535 行），没有导出。"
                                   "请缩小查询范围后再导出。");
    }
    EXPECT_FALSE(QFile::exists(folder() + "/long.xls"));
    EXPECT_EQ(exportAs("long.csv", "long.csv").count("\r\n"), 65537);
}

TEST_F(GridPackTest, ExportAddsTheExtensionAsksBeforeOverwritingAndStopsOnCancel)
{
    // The typed name keeps an ending of "." and the extension in any case; anything else gets it added.
    const struct
    {
        const char *typed, *written;
    } names[] = {{"a.XLS", "a.XLS"}, {"bxls.xls", "bxls.xls"}, {"cxls", "cxls.xls"}, {"d.txt.csv", "d.txt.csv"}};
    for (const auto &n : names) {
        msg().answerFile(folder() + "/" + n.typed);
        GridPackExport::ExportGridEh(grid);
        EXPECT_EQ(takeTexts(), QStringList{"导出成功！\n文件已保存到：" + folder() + "/" + n.written});
        EXPECT_TRUE(QFile::exists(folder() + "/" + n.written)) << n.written;
    }
    EXPECT_FALSE(QFile::exists(folder() + "/cxls"));

    // An existing file: No keeps it.
    QFile old(folder() + "/cxls.xls");
    const qint64 size = old.size();
    run("delete from sgkgx where hh='B'");
    dbhouse->qsgkgx->open();
    msg().answerFile(folder() + "/cxls");
    msg().answer(false);
    GridPackExport::ExportGridEh(grid);
    // A Yes/No question naming the file.
    ASSERT_EQ(msg().shown().size(), 2);
    EXPECT_EQ(msg().shown()[1].kind, ScriptedMessageService::Kind::Question);
    EXPECT_EQ(takeTexts(), QStringList{folder() + "/cxls.xls\n文件名已存在，是否覆盖   "});
    EXPECT_EQ(QFile(folder() + "/cxls.xls").size(), size);

    // A cancelled or blank name starts nothing.
    msg().answerFile("");
    GridPackExport::ExportGridEh(grid);
    msg().answerFile("   ");
    GridPackExport::ExportGridEh(grid);
    EXPECT_EQ(takeTexts(), QStringList());

    dbhouse->qsgkgx->close();
    GridPackExport::ExportGridEh(grid);
    EXPECT_EQ(takeTexts(), QStringList{"没有可导出的数据"});
}
