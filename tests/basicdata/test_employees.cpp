/*
 * Tests TFormygcx, the employee list over table ryk. The tests cover the add dialog's refusals,
 * Enter order and carried rate, the edit dialog that changes one row's department and rate, the
 * name, initials and department filters, clearing all rows, the xls export and the mouse wheel.
 * Each test seeds rows with addEmployee, opens the screen with openList, and registers a
 * withNextModal handler before clicking the button that opens a dialog. Results are then read back
 * through rows, scalar and takeTexts.
 */
#include <QComboBox>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "basicdata/tformygcx.h"
#include "basiclisttest.h"
#include "core/text/pinyininitials.h"

namespace {

class EmployeesTest : public BasicListTest
{
protected:
    // A fixed size lays out the grid cells that clickCell targets, and processEvents lets the show
    // finish before the first click.
    TFormygcx *openList()
    {
        auto *screen = new TFormygcx;
        screen->resize(1000, 600);
        screen->show();
        QApplication::processEvents();
        return screen;
    }

    // Seeded rows get their initials from PinyinInitials, so the initials filter finds them as it
    // finds rows saved by the dialog. The tests assume iid follows insert order, so the first
    // seeded row is iid 1.
    void addEmployee(const QString &ygbh, const QString &ygxm, const QString &bmmc, double jsdj = 0)
    {
        run("insert into ryk(ygbh,ygxm,bmmc,jsdj,pyzjh) values(?,?,?,?,?)",
            {ygbh, ygxm, bmmc, jsdj, PinyinInitials(ygxm)});
    }
};

// Returns the entries in list order, which lets a test check how departments are sorted.
QStringList items(const QComboBox *box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result << box->itemText(i);
    return result;
}

} // namespace

TEST_F(EmployeesTest, AddDialogRefusesBlanksAndDuplicatesAndWritesPinyinInitials)
{
    addEmployee("001", "张三", "一车间", 12.5);
    TFormygcx *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 1);

    // The screen's department filter starts blank instead of on the first department.
    EXPECT_EQ(find<QComboBox>(screen, "ComboBox1")->currentText(), "");
    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "新增员工");
        EXPECT_EQ(items(find<QComboBox>(dlg, "ComboBox1")), QStringList{"一车间"});
        EXPECT_EQ(find<QComboBox>(dlg, "ComboBox1")->currentText(), "");
        // Each refusal writes nothing and keeps what was typed.
        const struct
        {
            const char *ygbh, *ygxm, *message;
        } refusals[] = {
            {"", "李四", "员工编号不能为空！"},
            {"002", "", "员工姓名不能为空！"},
            {"001", "李四", "员工编号相同，不能保存！"},
            {"002", "张三", "员工姓名相同，不能保存(建议比如张三姓名相同的，在张三后加个2，张三2)！"},
        };
        // Each refusal types over the previous one. Exactly one message must appear, and the name
        // typed must still be there.
        for (const auto &r : refusals) {
            type(dlg, "Edit1", QString::fromUtf8(r.ygbh));
            type(dlg, "Edit2", QString::fromUtf8(r.ygxm));
            click(dlg, "spSkinButton1");
            EXPECT_EQ(takeTexts(), QStringList{QString::fromUtf8(r.message)});
            EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), QString::fromUtf8(r.ygxm));
        }
        // Only the seeded row exists, so none of the four refusals wrote anything.
        EXPECT_EQ(scalar("select count(*) from ryk").toInt(), 1);

        // Enter walks number -> name -> department; the rate may stay empty.
        type(dlg, "Edit1", "002");
        QTest::keyClick(find<QLineEdit>(dlg, "Edit1"), Qt::Key_Return);
        EXPECT_TRUE(find<QLineEdit>(dlg, "Edit2")->hasFocus());
        type(dlg, "Edit2", "欧阳明月");
        QTest::keyClick(find<QLineEdit>(dlg, "Edit2"), Qt::Key_Return);
        EXPECT_TRUE(find<QComboBox>(dlg, "ComboBox1")->hasFocus());
        type(dlg, "ComboBox1", "包装部");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList());
        // An empty rate is saved as 0 and shown as "0" after the save. Number, name and department
        // are cleared for the next employee.
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "0");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit2")->text(), "");
        EXPECT_EQ(find<QComboBox>(dlg, "ComboBox1")->currentText(), "");
        // The new department is offered at once.
        EXPECT_EQ(items(find<QComboBox>(dlg, "ComboBox1")), (QStringList{"包装部", "一车间"})); // bao, yi

        // The rate keeps its value for the next employee; its edit takes only number keys.
        type(dlg, "Edit3", "1a5.x5");
        // The key filter drops the letters as they are typed: "1a5.x5" becomes "15.5".
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "15.5");
        type(dlg, "Edit1", "003");
        type(dlg, "Edit2", "车缝A-01");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts(), QStringList());
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "15.5");
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton2");

    // rows joins the columns with "|". The blank department comes out empty, and non-Chinese
    // characters pass into the initials unchanged, so 车缝A-01 gives "cfA-01". Both new rows carry
    // the rate that was in the edit when each was saved.
    EXPECT_EQ(rows("select ygbh,ygxm,bmmc,jsdj,pyzjh from ryk where iid>1 order by iid"),
              (QStringList{"002|欧阳明月|包装部|0|oymy", "003|车缝A-01||15.5|cfA-01"}));
    // The list behind the dialog shows the new employees.
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(EmployeesTest, BadRateIsRefusedWithNothingWritten)
{
    TFormygcx *screen = openList();
    withNextModal([&](QDialog *dlg) {
        type(dlg, "Edit1", "001");
        type(dlg, "Edit2", "张三");
        // "1.2.3" gets past the key filter but is no number. The single message quotes it, and the
        // number stays typed.
        type(dlg, "Edit3", "1.2.3");
        click(dlg, "spSkinButton1");
        const QStringList texts = takeTexts();
        EXPECT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts.value(0).contains("1.2.3")) << texts.value(0).toStdString();
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "001");
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton2");
    EXPECT_EQ(scalar("select count(*) from ryk").toInt(), 0);
}

TEST_F(EmployeesTest, EditDialogWritesOnlyTheChosenRowAndTheListReturnsToTheClickedRow)
{
    // The workbook import lets two employees share a name; only the one edited may change.
    addEmployee("001", "王五", "一车间", 10);
    addEmployee("002", "王五", "一车间", 10);
    addEmployee("003", "赵六", "二车间", 8);
    TFormygcx *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    // Grid row 1 is the second employee, so CurRecordId becomes its iid, 2.
    clickCell(grid, 1);
    ASSERT_EQ(dbhouse->CurRecordId, 2);

    withNextModal([&](QDialog *dlg) {
        EXPECT_EQ(dlg->windowTitle(), "修改部门和单价");
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit1")->text(), "002");
        EXPECT_TRUE(find<QLineEdit>(dlg, "Edit1")->isReadOnly());
        EXPECT_TRUE(find<QLineEdit>(dlg, "Edit2")->isReadOnly());
        EXPECT_EQ(find<QComboBox>(dlg, "ComboBox1")->currentText(), "一车间");
        EXPECT_EQ(items(find<QComboBox>(dlg, "ComboBox1")), (QStringList{"二车间", "一车间"})); // er, yi
        // A value loaded into the rate field has no trailing decimals: 10 shows as "10".
        EXPECT_EQ(find<QLineEdit>(dlg, "Edit3")->text(), "10");
        type(dlg, "ComboBox1", "二车间");
        type(dlg, "Edit3", "11.25");
        click(dlg, "spSkinButton1");
        // A successful save closes the dialog itself. The success message shows after the dialog
        // closes, which is why it is read outside the handler.
        EXPECT_FALSE(dlg->isVisible());
    });
    click(screen, "spSkinButton5");
    EXPECT_EQ(takeTexts(), QStringList{"修改成功！"});
    EXPECT_EQ(rows("select ygbh,bmmc,jsdj from ryk order by iid"),
              (QStringList{"001|一车间|10", "002|二车间|11.25", "003|二车间|8"}));
    // recNo counts from 1, so grid row 1 is record 2.
    EXPECT_EQ(dbhouse->qyg->recNo(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(cell(grid, 1, 3), "二车间");

    // A bad rate in the edit dialog changes nothing; "返回" leaves the row as it was.
    withNextModal([&](QDialog *dlg) {
        type(dlg, "Edit3", "abc");
        click(dlg, "spSkinButton1");
        EXPECT_EQ(takeTexts().size(), 1);
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton5");
    // The edit dialog refused "abc", and after it was closed with the back button the stored rate
    // is still 11.25.
    EXPECT_EQ(scalar("select jsdj from ryk where iid=2").toDouble(), 11.25);
}

TEST_F(EmployeesTest, ListIsPositionedOnTheClickedRowEvenWhenAnotherIdStartsWithItsDigits)
{
    // iid 1 is listed last, after iids 10 and 11: the row must be found by its whole iid.
    addEmployee("Z01", "末位", "一车间");
    for (int i = 1; i <= 10; ++i)
        addEmployee(QString("A%1").arg(i, 2, 10, QChar('0')), QString("员工%1").arg(i), "一车间");
    TFormygcx *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    // The list is ordered by employee number, so A01..A10 come first and Z01 (iid 1) is row 10. If
    // the row were found by the iid's first digit, iid 10 or 11 could match before iid 1.
    clickCell(grid, 10);
    ASSERT_EQ(dbhouse->CurRecordId, 1);
    withNextModal([&](QDialog *dlg) { click(dlg, "spSkinButton2"); });
    click(screen, "spSkinButton5");
    EXPECT_EQ(dbhouse->qyg->asString("ygbh"), "Z01");
}

TEST_F(EmployeesTest, QueryFiltersByNameOrInitialsPrefixAndDepartment)
{
    TFormygcx *screen = openList();
    // The status count stays empty until a query runs.
    EXPECT_EQ(statusCount(screen), ""); // not counted on show
    withNextModal([&](QDialog *dlg) {
        // The employees are entered out of number order, so the list shown by number (001 first)
        // differs from the iid order a query uses.
        const char *people[][3] = {{"003", "张三", "一车间"}, {"001", "张四", "二车间"}, {"002", "李张", "一车间"}};
        for (const auto &p : people) {
            type(dlg, "Edit1", p[0]);
            type(dlg, "Edit2", p[1]);
            type(dlg, "ComboBox1", p[2]);
            click(dlg, "spSkinButton1");
        }
        click(dlg, "spSkinButton2");
    });
    click(screen, "spSkinButton2");
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    EXPECT_EQ(cell(grid, 0, 1), "001"); // on show by number
    // Column 0 shows the record number and column 1 the employee number.
    EXPECT_EQ(cell(grid, 0, 0), "1");

    const struct
    {
        const char *text, *department;
        QStringList numbers;
    } cases[] = {
        {"", "", {"003", "001", "002"}}, // by iid
        {"张", "", {"003", "001"}},      // the name's start, not its middle
        {"zs", "", {"003", "001"}},      // initials zs / zs
        {"l", "", {"002"}},
        {"", "一车间", {"003", "002"}},
        {"张", "二车间", {"001"}},
        {"x", "", {}},
    };
    // Every case types both fields, so no filter carries over from the previous case. The status
    // count must equal the rows listed, including 0 for "x".
    for (const auto &c : cases) {
        type(screen, "Edit1", QString::fromUtf8(c.text));
        type(screen, "ComboBox1", QString::fromUtf8(c.department));
        click(screen, "spSkinButton1");
        QStringList numbers;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            numbers << cell(grid, r, 1);
        EXPECT_EQ(numbers, c.numbers) << c.text << "/" << c.department;
        EXPECT_EQ(statusCount(screen), QString::number(c.numbers.size()));
    }
}

TEST_F(EmployeesTest, ClearingAllEmployeesAsksAndDeletesEvenTheUnlisted)
{
    addEmployee("001", "张三", "一车间");
    addEmployee("002", "李四", "二车间");
    TFormygcx *screen = openList();
    // Filtering down to one row shows that clearing all also removes the employee not listed.
    type(screen, "Edit1", "zs");
    click(screen, "spSkinButton1");
    ASSERT_EQ(statusCount(screen), "1");

    // answer(false) scripts No as the reply to the next question, so the first clear deletes
    // nothing.
    msg().answer(false);
    click(screen, "spSkinButton4");
    EXPECT_EQ(takeTexts(), QStringList{"你确定要全部删除员工数据吗？"});
    EXPECT_EQ(scalar("select count(*) from ryk").toInt(), 2);

    msg().answer(true);
    click(screen, "spSkinButton4");
    EXPECT_EQ(takeTexts(), QStringList{"你确定要全部删除员工数据吗？"});
    EXPECT_EQ(scalar("select count(*) from ryk").toInt(), 0);
    EXPECT_EQ(statusCount(screen), "0");

    // On an empty list the row buttons do nothing at all.
    click(screen, "spSkinButton4");
    click(screen, "spSkinButton5");
    click(screen, "spSkinButton3");
    // A click into the empty grid must not raise any message either.
    QTest::mouseClick(find<ListGridView>(screen, "DBGrid1")->viewport(), Qt::LeftButton); // into the empty grid
    EXPECT_EQ(takeTexts(), QStringList());
}

TEST_F(EmployeesTest, ExportLeavesOutTheRecordNumberColumn)
{
    addEmployee("001", "张三", "一车间", 12.5);
    addEmployee("002", "李四", "二车间", 0);
    TFormygcx *screen = openList();
    const QString path = folder() + "/员工.xls";
    // The save dialog is scripted to return this path inside the test's own folder.
    msg().answerFile(path);
    click(screen, "spSkinButton3");
    EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + path});

    BiffReader xls(path);
    ASSERT_TRUE(xls.ok());
    // Column 0 of the sheet, the record number, stays empty in both the title row and the data
    // rows, so the titles begin at column 1.
    EXPECT_FALSE(xls.cell(0, 0).has_value());
    EXPECT_FALSE(xls.cell(1, 0).has_value());
    const char *titles[] = {"员工编号", "员工姓名", "部门名称", "计时单价", "拼音助记符"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(xlsCell(xls, 0, c + 1).text, QString::fromUtf8(titles[c]));
    EXPECT_EQ(xlsCell(xls, 1, 1).text, "001");
    EXPECT_EQ(xlsCell(xls, 2, 2).text, "李四");
    // The rate is written as a number cell, not as text.
    EXPECT_EQ(xlsCell(xls, 1, 4).kind, BiffReader::CellKind::Number);
    EXPECT_EQ(xlsCell(xls, 1, 4).number, 12.5);
    // Row 3 is empty: one title row plus two employees.
    EXPECT_FALSE(xls.cell(3, 1).has_value());
}

TEST_F(EmployeesTest, WheelMovesTheFocusedListOneRow)
{
    addEmployee("001", "张三", "一车间");
    addEmployee("002", "李四", "二车间");
    TFormygcx *screen = openList();
    auto *grid = find<ListGridView>(screen, "DBGrid1");
    // The screen is made active so the grid clicked next has the focus the wheel acts on.
    QApplication::setActiveWindow(screen);
    clickCell(grid, 0);
    const QPointF at = grid->viewport()->rect().center();
    // An angle delta of -120 is one wheel notch down, which moves the current record by exactly
    // one row, from 1 to 2.
    QWheelEvent down(at, grid->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &down);
    EXPECT_EQ(dbhouse->qyg->recNo(), 2);
}
