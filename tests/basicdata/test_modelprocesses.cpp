/*
 * Tests TFormsgkgxcx, which shows models in DBGrid2 and the processes of table sgkgx in DBGrid1, a
 * GridPackView whose footer sums the price column. The tests cover queries and the model lookup,
 * the add dialog with its checks, auto numbering and picks, and the edit dialog that renames saved
 * jjgzbak records. They also cover deletes, the bulk model rename reached through the grid's popup
 * menu, in-place coefficient editing, the copy, re-pricing and batch tools, and the export. SetUp
 * seeds each test with two models and three processes, iids 1 to 3. Dialogs are scripted with
 * withNextModal before the button that opens them.
 */
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QFile>
#include <QMenu>

#include "basicdata/tformgxcopy.h"
#include "basicdata/tformsgkgxcx.h"
#include "basiclisttest.h"
#include "core/files/biffreader.h"
#include "core/widgets/gridpackview.h"
#include "core/widgets/panelstatusbar.h"

namespace {

class ModelProcessesTest : public BasicListTest
{
protected:
    // A100 gets processes 001 and 002 with prices 1.5 and 2, so its footer sum is 3.5. B200 gets
    // one process at 0.8.
    void SetUp() override
    {
        BasicListTest::SetUp();
        run("insert into x_hhb(hh) values('A100')");
        run("insert into x_hhb(hh) values('B200')");
        addProcess("A100", "001", "车缝", 1.5, "cf", "件", 1);
        addProcess("A100", "002", "包装", 2, "bz", "箱", 2);
        addProcess("B200", "001", "锁边", 0.8, "sb", "件", 1);
    }

    TFormsgkgxcx *openScreen()
    {
        auto *screen = new TFormsgkgxcx;
        // The window state is cleared before resizing so the grids get the fixed 1200x700 size the
        // cell clicks depend on.
        screen->setWindowState(Qt::WindowNoState);
        screen->resize(1200, 700);
        screen->show();
        QApplication::setActiveWindow(screen);
        QApplication::processEvents();
        return screen;
    }

    void addProcess(const QString &hh, const QString &gxbh, const QString &gxmc, double gxdj, const QString &pyzjh,
                    const QString &dw, double xs)
    {
        run("insert into sgkgx(hh,gxbh,gxmc,dw,gxdj,pyzjh,xs) values(?,?,?,?,?,?,?)",
            {hh, gxbh, gxmc, dw, gxdj, pyzjh, xs});
    }

    // Collects the display text of column c for every loaded row.
    static QStringList column(DatasetGridView *grid, int c)
    {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->datasetModel()->displayText(r, c);
        return texts;
    }
    // Panel 1 of the status bar holds the number of rows the last query listed.
    static QString count(const QWidget *screen) { return find<PanelStatusBar>(screen, "StatusBar1")->panelText(1); }
    // This builds the number the add dialog proposes: today's yyMM followed by n padded to nine
    // digits, so n = 1 gives yyMM then 000000001, 13 characters in all.
    static QString autoNumber(int n)
    {
        return QDate::currentDate().toString("yyMM") + QString("%1").arg(n, 9, 10, QChar('0'));
    }
};

} // namespace

TEST_F(ModelProcessesTest, ShowListsTheFirstModelAndTheListFollowsModelClicksQueriesAndLookups)
{
    TFormsgkgxcx *screen = openScreen();
    // On show DBGrid2 lists both models and DBGrid1 the first model's processes.
    EXPECT_EQ(column(screen->DBGrid2, 0), (QStringList{"A100", "B200"}));
    EXPECT_EQ(column(screen->DBGrid1, 2), (QStringList{"车缝", "包装"}));
    EXPECT_EQ(screen->DBGrid1->footerText(0), "合计：");
    EXPECT_EQ(screen->DBGrid1->footerText(4), "3.5");

    clickCell(screen->DBGrid2, 1, 0);
    EXPECT_EQ(column(screen->DBGrid1, 2), QStringList{"锁边"});
    // Clicking B200 lists its single process, and the footer sum follows it to 0.8.
    EXPECT_EQ(screen->DBGrid1->footerText(4), "0.8");

    // The model matches anywhere, the number or name too.
    const struct
    {
        const char *model, *process;
        int rows;
    } queries[] = {{"00", "", 3}, {"", "缝", 1}, {"", "00", 3}, {"2", "", 1}, {"A", "包", 1}};
    // "00" as model matches A100 and B200 anywhere in the name, giving 3 rows. "00" as process
    // matches every number. "2" finds only B200's process, and "A" with "包" leaves just 包装.
    for (const auto &q : queries) {
        type(screen, "Edit1", QString::fromUtf8(q.model));
        type(screen, "Edit2", QString::fromUtf8(q.process));
        click(screen, "spSkinButton1");
        EXPECT_EQ(screen->DBGrid1->model()->rowCount(), q.rows) << q.model << "/" << q.process;
        EXPECT_EQ(count(screen), QString::number(q.rows));
    }

    // After the last query the only row is 包装, iid 2, and clicking it makes that the current
    // record id.
    clickCell(screen->DBGrid1, 0);
    EXPECT_EQ(dbhouse->CurRecordId, 2);

    // The model lookup matches from the start: one match is copied at once, none is said.
    type(screen, "Edit1", "B");
    // The lookup matches from the start: "B" has one match and is replaced by B200, while no model
    // starts with "00", so a message shows and the text stays.
    click(screen, "Button1");
    EXPECT_EQ(screen->Edit1->text(), "B200");
    type(screen, "Edit1", "00");
    click(screen, "Button1");
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据!"});
    EXPECT_EQ(screen->Edit1->text(), "00");
}

TEST_F(ModelProcessesTest, AddDialogChecksFieldsUpdatesAnExistingPairAndFeedsCatalogueAndModelList)
{
    // The catalogue already holds 001, so the test can show that only a new number is added to it.
    run("insert into x_jzgxb(gxbh,gxmc,dw,gxdj,pyzjh) values('001','车缝',  '件', 1, 'cf')");
    TFormsgkgxcx *screen = openScreen();
    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "新增");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), autoNumber(1));
        EXPECT_EQ(find<QLineEdit>(dlg, "exs")->text(), "1");
        const struct
        {
            const char *hh, *gxbh, *gxmc, *gxdj, *message;
        } refusals[] = {
            {"", "9", "熨烫", "1", "货号不能为空！"},
            {"C300", "", "熨烫", "1", "工序编号不能为空！"},
            {"C300", "9", "", "1", "工序名称不能为空！"},
            {"C300", "9", "熨烫", "", "工序单价不能为空！"},
        };
        // The refusals follow the field order. Each shows one message and writes nothing, so sgkgx
        // still has its three rows.
        for (const auto &r : refusals) {
            type(dlg, "Edit1", QString::fromUtf8(r.hh));
            type(dlg, "Edit2", QString::fromUtf8(r.gxbh));
            type(dlg, "Edit3", QString::fromUtf8(r.gxmc));
            type(dlg, "Edit4", QString::fromUtf8(r.gxdj));
            click(dlg, "spSkinButton1");
            EXPECT_EQ(takeTexts(), QStringList{QString::fromUtf8(r.message)});
        }
        EXPECT_EQ(scalar("select count(*) from sgkgx").toInt(), 3);

        // A coefficient the key filter lets through but that is no number writes nothing at all.
        type(dlg, "exs", "1..2");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts().size(), 1);
        EXPECT_EQ(scalar("select count(*) from sgkgx").toInt(), 3);
        EXPECT_EQ(scalar("select count(*) from x_jzgxb").toInt(), 1);
        EXPECT_EQ(scalar("select count(*) from x_hhb where hh='C300'").toInt(), 0);

        // The coefficient takes digits and the point only; an empty one is 1.
        type(dlg, "exs", "a-2");
        // Typed letters and the minus are dropped, so "a-2" becomes "2".
        EXPECT_EQ(find<QLineEdit>(dlg, "exs")->text(), "2");
        // The emptied coefficient is saved as 1, as the expected C300 row shows.
        type(dlg, "exs", "");
        type(dlg, "Edit2", autoNumber(1));
        type(dlg, "Edit6", "件");
        type(dlg, "Edit4", "0.6");
        // The initials are filled in from the name, 熨烫 giving "yt", without being typed.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit5")->text(), "yt");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList());
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "C300"); // the model stays for the next process
        // After a save the model stays, the proposed number moves on to autoNumber(2), the name is
        // cleared and the coefficient goes back to 1.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), autoNumber(2));
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "");
        EXPECT_EQ(find<QLineEdit>(dlg, "exs")->text(), "1");

        // A number the model has: name, price, initials and coefficient change, the unit stays.
        type(dlg, "Edit1", "A100");
        type(dlg, "Edit2", "001");
        type(dlg, "Edit3", "车缝二");
        type(dlg, "Edit6", "打");
        type(dlg, "Edit4", "1.8");
        type(dlg, "exs", "3");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList());
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton3");
    EXPECT_EQ(rows("select hh,gxbh,gxmc,dw,gxdj,pyzjh,xs from sgkgx order by iid"),
              (QStringList{"A100|001|车缝二|件|1.8|cfe|3", "A100|002|包装|箱|2|bz|2", "B200|001|锁边|件|0.8|sb|1",
                           "C300|" + autoNumber(1) + "|熨烫|件|0.6|yt|1"}));
    // The catalogue got the new number only; its 001 stays as it was.
    EXPECT_EQ(rows("select gxbh,gxmc,dw,gxdj,pyzjh from x_jzgxb order by iid"),
              (QStringList{"001|车缝|件|1|cf", autoNumber(1) + "|熨烫|件|0.6|yt"}));
    // C300 was added to x_hhb, and DBGrid2 lists it once the dialog is closed.
    EXPECT_EQ(rows("select hh from x_hhb order by hh"), (QStringList{"A100", "B200", "C300"}));
    EXPECT_EQ(column(screen->DBGrid2, 0), (QStringList{"A100", "B200", "C300"}));
}

TEST_F(ModelProcessesTest, AddDialogPicksAndNumbers)
{
    run("insert into x_jzgxb(gxbh,gxmc,dw,gxdj,pyzjh) values('K01','钉扣','粒', 0.05, 'dk')");
    run("insert into x_jzgxb(gxbh,gxmc,dw,gxdj,pyzjh) values('K02','熨烫','件', 0.3, 'yt')");
    // With automatic numbering off, the add dialog opens with its checkbox clear and no number
    // proposed.
    Global->strautobh = "N";
    TFormsgkgxcx *screen = openScreen();
    withNextModal([&](QDialog *dlg) {
        EXPECT_FALSE(find<QCheckBox>(dlg, "cb1")->isChecked());
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), "");
        // 生成编号 switches numbering on for good.
        click(dlg, "spSkinButton4");
        EXPECT_TRUE(find<QCheckBox>(dlg, "cb1")->isChecked());
        // A fresh TGlobal read from the ini file shows that the switch was written to the file,
        // not only set in memory.
        EXPECT_EQ(TGlobal(Global->IniFileName).strautobh, "Y");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), autoNumber(1));

        // The base-process pick copies number, name, unit and price.
        withNextModal([&](QDialog *pick) {
            // Row 1 of the pick list is K02, the second catalogue entry.
            clickCell(find<ListGridView>(pick, "DBGrid1"), 1, 0);
            click(pick, "Button2");
        });
        click(dlg, "Button2");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), "K02");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "熨烫");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit6")->text(), "件");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit4")->text(), "0.3");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit5")->text(), "yt");

        // Enter walks model -> number -> name -> unit -> price -> initials -> coefficient.
        const QStringList order = {"Edit1", "Edit2", "Edit3", "Edit6", "Edit4", "Edit5", "exs"};
        // The mouse click puts the focus in the model field first, so each Enter below starts from
        // a known field.
        QTest::mouseClick(find<QLineEdit>(dlg, order[0]), Qt::LeftButton);
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(find<QLineEdit>(dlg, order[i - 1]), Qt::Key_Return);
            EXPECT_EQ(dlg->focusWidget(), find<QLineEdit>(dlg, order[i])) << order[i].toStdString();
        }

        // 复制上一条记录 takes the last process entered.
        click(dlg, "spSkinButton3");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "B200");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "锁边");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit4")->text(), "0.8");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), autoNumber(1));
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton3");
    // The list now holds every process in the order of entry.
    EXPECT_EQ(column(screen->DBGrid1, 2), (QStringList{"车缝", "包装", "锁边"}));

    // 复制新增一条记录 fills the dialog from the current row.
    clickCell(screen->DBGrid1, 1, 0);
    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "A100");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), autoNumber(1));
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "包装");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit6")->text(), "箱");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit4")->text(), "2");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit5")->text(), "bz");
        EXPECT_EQ(find<QLineEdit>(dlg, "exs")->text(), "2");
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton10");
}

TEST_F(ModelProcessesTest, EditDialogRenamesSavedRecordsAndTheListReturnsToTheEditedRow)
{
    // Both saved records have number 002, one under A100 and one under B200, so only the A100 one
    // may take the new name.
    run("insert into jjgzbak(ygbh,hh,gxbh,gxmc,gxdj,sl,nf,yf) values('001','A100','002','包装',2,5,2024,3)");
    run("insert into jjgzbak(ygbh,hh,gxbh,gxmc,gxdj,sl,nf,yf) values('001','B200','002','包装',2,5,2024,3)");
    TFormsgkgxcx *screen = openScreen();
    clickCell(screen->DBGrid1, 1);
    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "修改信息");
        EXPECT_TRUE(find<QLineEdit>(dlg, "Edit1")->isReadOnly());
        EXPECT_TRUE(find<QLineEdit>(dlg, "Edit2")->isReadOnly());
        // The edit dialog shows the price with five decimals, so 2 appears as "2.00000".
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit4")->text(), "2.00000");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit5")->text(), "bz");
        EXPECT_EQ(find<QLineEdit>(dlg, "exs")->text(), "2");
        type(dlg, "Edit4", "");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"工序单价不能为空！"});
        // A price that is no number renames nothing either.
        type(dlg, "Edit3", "装箱");
        // The invalid price keeps the dialog open, and neither jjgzbak nor sgkgx changes.
        type(dlg, "Edit4", "2..4");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts().size(), 1);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(rows("select gxmc from jjgzbak order by iid"), (QStringList{"包装", "包装"}));
        EXPECT_EQ(scalar("select gxmc from sgkgx where iid=2").toString(), "包装");
        type(dlg, "Edit3", "装箱");
        type(dlg, "Edit6", "个");
        type(dlg, "Edit4", "2.4");
        // An empty coefficient is saved as 1.
        type(dlg, "exs", "");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"修改成功！"});
        EXPECT_FALSE(dlg->isVisible());
    });
    click(screen, "spSkinButton5");
    // The initials are recomputed from the new name: 装箱 gives "zx".
    EXPECT_EQ(rows("select gxmc,dw,gxdj,pyzjh,xs from sgkgx where iid=2"), QStringList{"装箱|个|2.4|zx|1"});
    // Saved records of that model and number take the new name, not the price.
    EXPECT_EQ(rows("select hh,gxmc,gxdj from jjgzbak order by iid"), (QStringList{"A100|装箱|2", "B200|包装|2"}));
    // The list is reopened on the edited record, iid 2, in grid row 1.
    EXPECT_EQ(dbhouse->qsgkgx->asInteger("iid"), 2);
    EXPECT_EQ(screen->DBGrid1->currentIndex().row(), 1);

    // A row deleted meanwhile is not reported as changed.
    withNextModal([&](QDialog *dlg) {
        // The row is deleted while the dialog is open, after the dialog has loaded it, so the save
        // finds it gone and renames no saved record.
        run("delete from sgkgx where iid=2");
        type(dlg, "Edit3", "别的");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList{"该工序记录已经不存在，不能修改！"});
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton5");
    EXPECT_EQ(scalar("select count(*) from jjgzbak where gxmc='别的'").toInt(), 0);
}

TEST_F(ModelProcessesTest, DeleteAsksAndClearingNeedsTheExactModel)
{
    TFormsgkgxcx *screen = openScreen();
    // The current row is the first process, 车缝. The first attempt is answered No, so all three
    // rows stay.
    msg().answer(false);
    click(screen, "spSkinButton4");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除工序名称为：车缝记录吗？"});
    EXPECT_EQ(scalar("select count(*) from sgkgx").toInt(), 3);
    msg().answer(true);
    click(screen, "spSkinButton4");
    takeTexts();
    EXPECT_EQ(column(screen->DBGrid1, 2), QStringList{"包装"});
    EXPECT_EQ(count(screen), "1");

    // Clearing a model with the model field empty is refused before any question is asked.
    click(screen, "spSkinButton8");
    EXPECT_EQ(takeTexts(), QStringList{"型号不以为空！"});
    // "A1" is answered Yes but is not a whole model name, so nothing is deleted.
    type(screen, "Edit1", "A1");
    msg().answer(true);
    click(screen, "spSkinButton8");
    EXPECT_EQ(takeTexts(), QStringList{"你确定要全部删除货号为A1数据吗？"});
    EXPECT_EQ(scalar("select count(*) from sgkgx").toInt(), 2);
    EXPECT_EQ(count(screen), "2"); // every process of every model is listed
    // The exact name A100 deletes its remaining process and leaves only B200's.
    type(screen, "Edit1", "A100");
    msg().answer(true);
    click(screen, "spSkinButton8");
    takeTexts();
    EXPECT_EQ(rows("select hh from sgkgx"), QStringList{"B200"});
}

TEST_F(ModelProcessesTest, RenameRefusesBlanksAndATakenNameAndRegistersTheNewName)
{
    // A saved record under A100 shows that the bulk rename leaves jjgzbak alone.
    run("insert into jjgzbak(ygbh,hh,gxbh,gxmc,gxdj,sl,nf,yf) values('001','A100','001','车缝',1.5,5,2024,3)");
    TFormsgkgxcx *screen = openScreen();
    QAction *rename = screen->findChild<QAction *>("N1");
    ASSERT_TRUE(rename);
    EXPECT_EQ(rename->text(), "批量修改型号/名称");
    // The item of the grid's popup menu: a right click into the grid (the menu event is what the system sends for
    // it), then a click on the item.
    const auto renameModels = [&] {
        QWidget *cells = screen->DBGrid1->viewport();
        const QPoint at = screen->DBGrid1->visualRect(screen->DBGrid1->model()->index(0, 1)).center();
        QTest::mouseClick(cells, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, cells->mapToGlobal(at));
        QApplication::sendEvent(cells, &rightClick);
        auto *menu = screen->findChild<QMenu *>("PopupMenu1");
        // An ASSERT inside the lambda returns from the lambda only, so the caller's checks still
        // run.
        ASSERT_TRUE(menu->isVisible()) << "the popup menu did not open";
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(rename).center());
    };

    const struct
    {
        const char *from, *to, *message;
    } refusals[] = {
        {"", "A101", "原型号/名称不能为空！"},
        {"A100", "", "修改后的型号/名称不能为空！"},
        {"A100", "B200", "修改后的型号/名称已经存在，不能修改！"},
        {"A100", "a100", "修改后的型号/名称已经存在，不能修改！"},
    };
    // Each refusal's dialog is scripted before the menu item opens it. "a100" is refused as taken
    // because A100 exists, so the existing-name check ignores case.
    for (const auto &r : refusals) {
        withNextModal([&](QDialog *dlg) {
            type(dlg, "Edit1", QString::fromUtf8(r.from));
            type(dlg, "Edit3", QString::fromUtf8(r.to));
            click(dlg, "spSkinButton1");
        });
        renameModels();
        EXPECT_EQ(takeTexts(), QStringList{QString::fromUtf8(r.message)});
    }
    // After all four refusals A100 still has both of its processes.
    EXPECT_EQ(scalar("select count(*) from sgkgx where hh='A100'").toInt(), 2);

    // ">>>" lists the models that have processes; the new name may be typed.
    withNextModal([&](QDialog *dlg) {
        withNextModal([&](QDialog *pick) {
            auto *grid = find<ListGridView>(pick, "DBGrid1");
            // The pick lists the two models that have processes, and row 0 is A100.
            EXPECT_EQ(grid->model()->rowCount(), 2);
            clickCell(grid, 0, 0);
            click(pick, "Button2");
        });
        click(dlg, "BitBtn1");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "A100");
        type(dlg, "Edit3", "A101");
        click(dlg, "spSkinButton1");
    });
    renameModels();
    EXPECT_EQ(takeTexts(), QStringList());
    EXPECT_EQ(rows("select distinct hh from sgkgx order by hh"), (QStringList{"A101", "B200"}));
    // x_hhb gains A101 and keeps A100, while the saved record still names A100.
    EXPECT_EQ(rows("select hh from x_hhb order by hh"), (QStringList{"A100", "A101", "B200"}));
    EXPECT_EQ(scalar("select hh from jjgzbak").toString(), "A100");

    // "返回" changes nothing.
    withNextModal([&](QDialog *dlg) {
        type(dlg, "Edit1", "B200");
        type(dlg, "Edit3", "B201");
        click(dlg, "spSkinButton2");
    });
    renameModels();
    // Leaving with the back button keeps B200's single process under its old name.
    EXPECT_EQ(scalar("select count(*) from sgkgx where hh='B200'").toInt(), 1);
}

TEST_F(ModelProcessesTest, CoefficientEditsInPlaceAndTheScreenOpensItsTools)
{
    TFormsgkgxcx *screen = openScreen();
    GridPackView *grid = screen->DBGrid1;

    // Only 工序系数 is editable; the change is written when the row is left.
    clickCell(grid, 0, 2);
    // A key typed in the name column opens no editor, because only the coefficient column is
    // editable.
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_FALSE(grid->viewport()->findChild<QLineEdit *>());
    clickCell(grid, 0, 5);
    QTest::keyClick(grid, Qt::Key_4);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // Moving to another row posts the typed 4 into the first process.
    clickCell(grid, 1, 0);
    EXPECT_EQ(rows("select xs from sgkgx order by iid"), (QStringList{"4", "2", "1"}));

    // 复制型号工序 opens the copy tool, then lists again.
    withNextModal([&](QDialog *dlg) {
        EXPECT_TRUE(qobject_cast<TFormgxcopy *>(dlg));
        // Both models are picked from the list of models (A100, B200).
        for (const auto &[button, row] : {std::pair{"BitBtn1", 0}, {"BitBtn2", 1}}) {
            withNextModal([row](QDialog *pick) {
                clickCell(find<ListGridView>(pick, "DBGrid1"), row, 0);
                click(pick, "Button2");
            });
            click(dlg, button);
        }
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "A100");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "B200");
        click(dlg, "spSkinButton1");
        // Only 002 is copied, because B200 already has 001 and that row keeps its own price.
        EXPECT_EQ(takeTexts(), QStringList{"拷贝成功！复制了1道工序；型号B200已有的工序001保留原单价，没有复制。"});
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton9");
    EXPECT_EQ(rows("select gxbh from sgkgx where hh='B200' order by gxbh"), (QStringList{"001", "002"}));

    // The re-pricing tool gets the current row's model.
    clickCell(grid, 1, 0);
    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "A100");
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton7");

    // After the batch tool the first model is listed again.
    clickCell(screen->DBGrid2, 1, 0);
    withNextModal([&](QDialog *dlg) { click(dlg, "spSkinButton2"); });
    click(screen, "spSkinButton11");
    EXPECT_EQ(column(grid, 2), (QStringList{"车缝", "包装"}));

    // The export of the grid pack.
    msg().answerFile(folder() + "/gx");
    click(screen, "spSkinButton6");
    EXPECT_EQ(takeTexts(), QStringList{"导出成功！\n文件已保存到：" + folder() + "/gx.xls"});
    BiffReader xls(folder() + "/gx.xls");
    ASSERT_TRUE(xls.ok());
    EXPECT_EQ(xls.cell(0, 0)->text, "型号/名称");
    // Row 0 holds the titles, so row 2 is the second process, whose name sits in column 2.
    EXPECT_EQ(xls.cell(2, 2)->text, "包装");

    screen->close();
    // Closing the screen closes both of the datasets it used.
    EXPECT_FALSE(dbhouse->qsgkgx->isOpen());
    EXPECT_FALSE(dbhouse->qxzhh->isOpen());
}
