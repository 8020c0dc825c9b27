#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QtMath>

#include "core/apperror.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/sheetgridview.h"
#include "fixture/apptest.h"

namespace {

class GridTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        for (int i = 0; i < 3; ++i)
            run("insert into jjgzbak (ygbh, gxdj) values (?, 0.35)", {QString::number(i + 1)});
        dbhouse->qsgcx->open();
        grid = new SheetGridView;
        grid->setDataset(dbhouse->qsgcx, {{"ygbh", "员工编号"},
                                          {"gxdj", "单价", true, true},
                                          {"sl", "数量"},
                                          {"je2", "金额"},
                                          {"iid", "iid", false}});
        grid->resize(600, 300);
        grid->show();
        clickCell(grid, 0, 1); // a read-only cell: the click opens no editor
        QApplication::processEvents();
    }
    void TearDown() override
    {
        delete grid;
        AppTest::TearDown();
    }
    // A click on a cell, which also makes the grid's window the active one.
    static void clickCell(QAbstractItemView *view, int row, int column)
    {
        QApplication::setActiveWindow(view->window());
        const QRect cell = view->visualRect(view->model()->index(row, column));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(QApplication::focusWidget(), view);
    }
    // The open cell editor (a closed one may linger until it is deleted).
    QLineEdit *editor() const
    {
        for (QLineEdit *edit : grid->findChildren<QLineEdit *>()) {
            if (edit->isVisible())
                return edit;
        }
        return nullptr;
    }

    SheetGridView *grid = nullptr;
};

TEST_F(GridTest, TypedCellIsCommittedByThePostAndEnterNamesTheColumn)
{
    QSignalSpy enter(grid, &SheetGridView::enterPressed);
    clickCell(grid, 1, 2);
    QTest::keyClicks(grid, "3");
    ASSERT_NE(editor(), nullptr);
    // F2 saves on entry sheets: the post must take the cell still being typed.
    QTest::keyClick(editor(), Qt::Key_F2);
    const bool posted = dbhouse->qsgcx->post();
    ASSERT_TRUE(posted);
    EXPECT_EQ(scalar("select sl from jjgzbak where ygbh='2'").toDouble(), 3.0);
    EXPECT_EQ(grid->model()->index(1, 3).data().toString(), "1.05000");

    clickCell(grid, 2, 2);
    QTest::keyClicks(grid, "4");
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toInt(), 2);
    EXPECT_EQ(dbhouse->qsgcx->asFloat("sl"), 4.0);
}

TEST_F(GridTest, TextThatIsNotANumberKeepsTheEditorOpenWithAMessage)
{
    clickCell(grid, 0, 2);
    QTest::keyClicks(grid, "1"); // the first key opens the editor
    QTest::keyClicks(editor(), "x");
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_EQ(takeTexts().size(), 1);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "1x");
    EXPECT_FALSE(dbhouse->qsgcx->post());
    EXPECT_EQ(takeTexts().size(), 1);
    EXPECT_TRUE(scalar("select sl from jjgzbak where ygbh='1'").isNull());
}

TEST_F(GridTest, GridAndDatasetCursorsFollowEachOther)
{
    clickCell(grid, 2, 0);
    EXPECT_EQ(dbhouse->qsgcx->recNo(), 3);
    dbhouse->qsgcx->first();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // A row that refuses to post keeps the grid where it is.
    dbhouse->qsgcx->beforePost = [](Dataset &) { throw Abort(); };
    dbhouse->qsgcx->setValue("sl", 9);
    clickCell(grid, 1, 0);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(dbhouse->qsgcx->recNo(), 1);
    dbhouse->qsgcx->beforePost = nullptr;
    dbhouse->qsgcx->cancel();
}

// A click or Down towards another row while the edited row refuses to post: the cursor, the current cell and
// the highlight all stay on the edited row, in cell grids and whole-row lists alike.
TEST_F(GridTest, RefusedRowChangeKeepsTheHighlightOnTheEditedRow)
{
    ListGridView list;
    list.setDataset(dbhouse->qsgcx, {{"ygbh", "员工编号"}, {"sl", "数量"}});
    list.resize(600, 300);
    list.show();
    QApplication::processEvents();
    for (DatasetGridView *view : {static_cast<DatasetGridView *>(grid), static_cast<DatasetGridView *>(&list)}) {
        SCOPED_TRACE(view->metaObject()->className());
        dbhouse->qsgcx->first();
        clickCell(view, 0, 1);
        dbhouse->qsgcx->beforePost = [](Dataset &) { throw Abort(); };
        dbhouse->qsgcx->setValue("sl", 9);
        clickCell(view, 2, 0);
        QTest::keyClick(view, Qt::Key_Down);
        EXPECT_EQ(dbhouse->qsgcx->recNo(), 1);
        EXPECT_EQ(view->currentIndex().row(), 0);
        QSet<int> highlighted;
        for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
            highlighted << index.row();
        EXPECT_EQ(highlighted, QSet<int>{0});
        dbhouse->qsgcx->beforePost = nullptr;
        dbhouse->qsgcx->cancel();
    }
}

TEST_F(GridTest, ListShowsTheRecordNumberAndFormats)
{
    run("update jjgzbak set rq='2024-05-06 00:00:00', sl=3");
    dbhouse->qsgcx->open();
    ListGridView list;
    list.setDataset(dbhouse->qsgcx, {{"", "序号"}, {"rq", "日期"}, {"je2", "金额"}, {"sl", "数量"}});
    EXPECT_EQ(list.model()->index(2, 0).data().toString(), "3");
    EXPECT_EQ(list.model()->index(0, 1).data().toString(), "2024-05-06");
    EXPECT_EQ(list.model()->index(0, 2).data().toString(), "1.05000");
    EXPECT_EQ(list.model()->index(0, 3).data().toString(), "3");

    // A narrow record-number column widens for a long list, so that its numbers are not cut.
    list.setDataset(dbhouse->qsgcx,
                    {{"", "序号", true, true, false, {}, 20}, {"ygbh", "员工编号", true, true, false, {}, 60}});
    list.resize(300, 200);
    list.show();
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 123456) "
        "insert into jjgzbak (ygbh) select 'E' from n");
    dbhouse->qsgcx->open();
    QApplication::processEvents();
    const QModelIndex last = list.model()->index(123458, 0);
    ASSERT_EQ(last.data().toString(), "123459");
    EXPECT_GE(list.columnWidth(0), list.fontMetrics().horizontalAdvance("123459") + 8);
    EXPECT_EQ(list.columnWidth(1), 60) << "other columns keep their width";
}

// A column holds whole the texts of every row the grid shows when its rows come, its last shown row's too.
TEST_F(GridTest, ColumnsHoldTheTextsOfEveryRowShown)
{
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 60) "
        "insert into jjgzbak (ygbh, ygxm) select 'E', '张' from n");
    dbhouse->qsgcx->open();
    ListGridView list;
    list.setDataset(dbhouse->qsgcx, {{"ygxm", "姓名"}, {"ygbh", "编号"}});
    list.resize(300, 200);
    list.show();
    QApplication::processEvents();
    const int lastShown = list.rowAt(list.viewport()->height() - 1);
    ASSERT_GT(lastShown, 2);
    const QString name = QStringLiteral("欧阳上官司马诸葛端木");
    run("update jjgzbak set ygxm=? where iid=?",
        {name, dbhouse->qsgcx->valueAt(lastShown, dbhouse->qsgcx->fieldIndex("iid"))});
    dbhouse->qsgcx->open();
    QApplication::processEvents();

    const QModelIndex cell = list.model()->index(lastShown, 0);
    ASSERT_EQ(cell.data().toString(), name);
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    EXPECT_LE(qCeil(QFontMetricsF(list.font()).horizontalAdvance(name)), list.visualRect(cell).width() - 2 * margin);
}

} // namespace
