/*
 * Drives the model list screen TFormhhgl through its buttons and dialogs against seeded tables,
 * then checks the grid and the tables x_hhb, sgkgx, jjgzbak and x_ddb. Each test seeds rows with
 * run, opens the screen and selects a row with clickCell. Replies are arranged before the click
 * that needs them: withNextModal before a click that opens a dialog, and msg().answer before a
 * click that asks a question. takeTexts is compared with the messages a step showed, so an empty
 * list means nothing was reported.
 */
#include "basicdata/tformhhgl.h"
#include "basiclisttest.h"

namespace {

class ModelsTest : public BasicListTest
{
protected:
    // Pending events are processed once after show, so the grid is filled before the first read.
    TFormhhgl *openList()
    {
        auto *screen = new TFormhhgl;
        screen->show();
        QApplication::processEvents();
        return screen;
    }

    // Column 1 holds the model name; column 0 numbers the rows, as QueryMatchesAnywhereInTheName
    // checks.
    QStringList listed(ListGridView *grid)
    {
        QStringList names;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            names << cell(grid, r, 1);
        return names;
    }

    // Answers the rename dialog with `name` and the button `button` ("spSkinButton1" 确定, "spSkinButton2" 取消).
    void rename(TFormhhgl *screen, const QString &name, const char *button = "spSkinButton1")
    {
        // The handler is registered before clicking spSkinButton5 because that click opens the
        // rename dialog.
        withNextModal([=](QDialog *dlg) {
            EXPECT_EQ(dlg->windowTitle(), "修改产品名称/型号");
            type(dlg, "Edit1", name);
            click(dlg, button);
        });
        click(screen, "spSkinButton5");
    }
};

} // namespace

TEST_F(ModelsTest, AddingKeepsOneRowPerNameAndShowsAllModels)
{
    run("insert into x_hhb(hh) values('T恤'),('衬衫')");
    TFormhhgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    type(screen, "Edit1", "衬");
    click(screen, "spSkinButton1");
    // ASSERT stops the test here, because the later list check only means something if the filter
    // narrowed the list first.
    ASSERT_EQ(listed(grid), QStringList{"衬衫"});

    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "新增产品名称/型号");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"新增货号不能为空！"});
        // A100 is new, T恤 already exists and A100 comes twice, yet the count query below shows one
        // row per name and no message appears, so duplicates are passed over without a row or a
        // warning.
        for (const char *name : {"A100", "T恤", "A100"}) {
            type(dlg, "Edit1", QString::fromUtf8(name));
            click(dlg, "spSkinButton1");
            EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "");
        }
        // The list behind the dialog drops its filter and stands on the last model.
        EXPECT_EQ(listed(grid), (QStringList{"A100", "T恤", "衬衫"}));
        // In the sorted list A100, T恤, 衬衫, record 3 is 衬衫, the last row.
        EXPECT_EQ(dbhouse->qhhcx->recNo(), 3);
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton2");
    EXPECT_EQ(takeTexts(), QStringList());
    EXPECT_EQ(rows("select hh, count(*) from x_hhb group by hh order by hh"),
              (QStringList{"A100|1", "T恤|1", "衬衫|1"}));
}

TEST_F(ModelsTest, QueryMatchesAnywhereInTheName)
{
    run("insert into x_hhb(hh) values('XA-1'),('A-2'),('B-3')");
    TFormhhgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    // The list is sorted by name, not by insertion order, and is unfiltered on opening.
    EXPECT_EQ(listed(grid), (QStringList{"A-2", "B-3", "XA-1"}));
    EXPECT_EQ(cell(grid, 2, 0), "3");
    type(screen, "Edit1", "a-");
    click(screen, "spSkinButton1");
    // "a-" matches A-2 and XA-1 but not B-3, so the filter is a substring match that ignores case.
    EXPECT_EQ(listed(grid), (QStringList{"A-2", "XA-1"}));
}

TEST_F(ModelsTest, DeletingAsksAndLeavesTheModelsProcesses)
{
    run("insert into x_hhb(hh) values('A'),('B')");
    run("insert into sgkgx(hh,gxbh,gxmc) values('B','01','裁剪')");
    TFormhhgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    clickCell(grid, 1);

    // A false reply to the delete question leaves both rows.
    msg().answer(false);
    click(screen, "spSkinButton3");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除你选择的这条记录吗？"});
    EXPECT_EQ(listed(grid), (QStringList{"A", "B"}));

    msg().answer(true);
    click(screen, "spSkinButton3");
    EXPECT_EQ(msg().shown().value(0).title, "询问");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除你选择的这条记录吗？"});
    EXPECT_EQ(listed(grid), QStringList{"A"});
    // Deleting B removes it from the list but not its process row in sgkgx.
    EXPECT_EQ(rows("select hh from sgkgx"), QStringList{"B"});
}

TEST_F(ModelsTest, RenameChangesTheModelAndItsProcessesOnly)
{
    run("insert into x_hhb(hh) values('A'),('C'),('D')");
    run("insert into sgkgx(hh,gxbh) values('A','01'),('A','02'),('C','01')");
    run("insert into jjgzbak(hh,gxbh) values('A','01')");
    run("insert into x_ddb(htbh,hh) values('H1','A')");
    TFormhhgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    clickCell(grid, 0);
    // Row 0 is model A with iid 1, so the rename targets A.
    ASSERT_EQ(dbhouse->CurRecordId, 1);

    rename(screen, "Z");
    EXPECT_EQ(takeTexts(), QStringList());
    // The iid stays 1 while hh changes; only sgkgx rows with hh A follow the new name, while
    // jjgzbak and x_ddb keep A.
    EXPECT_EQ(rows("select iid,hh from x_hhb order by iid"), (QStringList{"1|Z", "2|C", "3|D"}));
    EXPECT_EQ(rows("select hh,gxbh from sgkgx order by iid"), (QStringList{"Z|01", "Z|02", "C|01"}));
    EXPECT_EQ(scalar("select hh from jjgzbak").toString(), "A");
    EXPECT_EQ(scalar("select hh from x_ddb").toString(), "A");
    // The renamed model sorts last now; the list follows the clicked row there.
    EXPECT_EQ(listed(grid), (QStringList{"C", "D", "Z"}));
    EXPECT_EQ(dbhouse->qhhcx->asString("hh"), "Z");
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(ModelsTest, RenameOntoAnExistingNameIsRefused)
{
    run("insert into x_hhb(hh) values('A'),('B')");
    run("insert into sgkgx(hh,gxbh) values('A','01'),('B','01')");
    TFormhhgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    clickCell(grid, 0);

    // "b" is refused because B exists, so the clash check ignores case; the message quotes the
    // typed text, and neither table nor the selection changes.
    rename(screen, "b");
    EXPECT_EQ(takeTexts(), QStringList{"产品名称/型号“b”已经存在，不能修改！"});
    EXPECT_EQ(rows("select hh from x_hhb order by iid"), (QStringList{"A", "B"}));
    EXPECT_EQ(rows("select hh from sgkgx order by iid"), (QStringList{"A", "B"}));
    EXPECT_EQ(dbhouse->qhhcx->asString("hh"), "A");

    // Its own name in another case is no clash.
    rename(screen, "a");
    EXPECT_EQ(takeTexts(), QStringList());
    EXPECT_EQ(rows("select hh from x_hhb order by iid"), (QStringList{"a", "B"}));
    EXPECT_EQ(rows("select hh from sgkgx order by iid"), (QStringList{"a", "B"}));

    // A deleted model's processes stay in sgkgx and still hold its name.
    run("insert into sgkgx(hh,gxbh) values('Gone','01')");
    // "gone" clashes with sgkgx's Gone although x_hhb has no such model, so the check also covers
    // names in sgkgx, again ignoring case.
    rename(screen, "gone");
    EXPECT_EQ(takeTexts(), QStringList{"产品名称/型号“gone”已经存在，不能修改！"});
    EXPECT_EQ(rows("select hh from x_hhb order by iid"), (QStringList{"a", "B"}));
    EXPECT_EQ(rows("select hh from sgkgx order by iid"), (QStringList{"a", "B", "Gone"}));
}

TEST_F(ModelsTest, CancelOrEmptyNameChangesNothing)
{
    run("insert into x_hhb(hh) values('A'),('B')");
    run("insert into sgkgx(hh,gxbh) values('B','01')");
    TFormhhgl *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    clickCell(grid, 1);
    // A cancelled rename and an empty name both leave the tables and the selected record 2 (B) as
    // they were, with no message.
    rename(screen, "X", "spSkinButton2");
    rename(screen, "");
    EXPECT_EQ(takeTexts(), QStringList());
    EXPECT_EQ(rows("select hh from x_hhb order by iid"), (QStringList{"A", "B"}));
    EXPECT_EQ(rows("select hh from sgkgx"), QStringList{"B"});
    EXPECT_EQ(dbhouse->qhhcx->recNo(), 2);
}
