/*
 * Checks keyboard and list behaviour shared by the pay screens. It covers Enter moving the focus
 * along the entry edits, and the >>> button beside the employee number that lists every employee.
 * It also exports the deduction query to an .xls file and reads it back with BiffReader.
 */
#include "pay/tformgzkk.h"
#include "pay/tformjbgzlr.h"
#include "pay/tformjsgzcx.h"
#include "paytest.h"

namespace {

class PayScreenKeysTest : public PayTest
{
protected:
    // A click into the first widget of `order`, then Enter after Enter walks the focus along the others.
    static void expectEnterOrder(QWidget *screen, const QStringList &order)
    {
        // The screen is made active first so clicks and keys land on it.
        QApplication::setActiveWindow(screen);
        // Only the first name must be a QLineEdit; later ones may be any widget, such as BitBtn2
        // on the time screen.
        QTest::mouseClick(find<QLineEdit>(screen, order[0]), Qt::LeftButton);
        ASSERT_EQ(screen->focusWidget(), find(screen, order[0]));
        // Stops at the first wrong step, naming the widget Enter was pressed in.
        for (int i = 0; i + 1 < order.size(); ++i) {
            QTest::keyClick(screen->focusWidget(), Qt::Key_Return);
            ASSERT_EQ(screen->focusWidget(), find(screen, order[i + 1])) << order[i].toStdString();
        }
    }
};

TEST_F(PayScreenKeysTest, EnterMovesAlongTheEntryEdits)
{
    auto *deductions = openScreen<TFormgzkk>();
    // Edit1 is left out: Enter there runs the employee lookup.
    expectEnterOrder(deductions, {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"});
    deductions->close();
    auto *overtime = openScreen<TFormjbgzlr>();
    expectEnterOrder(overtime, {"Edit2", "Edit15", "Edit16", "Edit3", "Edit4"});
    overtime->close();
    auto *time = openScreen<TFormjsgzcx>();
    expectEnterOrder(time, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit10", "BitBtn2"});
}

// The ">>>" beside the employee number lists everyone; a pick goes on to the first edit after the name, a
// cancelled pick copies nothing.
TEST_F(PayScreenKeysTest, ListButtonPicksFromEveryEmployee)
{
    struct Case
    {
        std::function<QWidget *()> open;
        const char *next;
    };
    const Case cases[] = {{[this] { return openScreen<TFormgzkk>(); }, "Edit3"},
                          {[this] { return openScreen<TFormjbgzlr>(); }, "Edit15"}};
    for (const Case &c : cases) {
        QWidget *s = c.open();
        QApplication::setActiveWindow(s);
        auto *button = find<QPushButton>(s, "BitBtn4");
        QTest::mouseClick(find<QLineEdit>(s, "Edit1"), Qt::LeftButton);
        ASSERT_TRUE(button->isVisible()) << "shown while the number has the focus";
        withNextModal([](QDialog *dlg) {
            // Three rows, the full employee list, since nothing was typed in the number.
            EXPECT_EQ(find<ListGridView>(dlg, "DBGrid1")->model()->rowCount(), 3);
            // Button3 cancels the list.
            click(dlg, "Button3");
        });
        click(s, "BitBtn4");
        EXPECT_TRUE(find<QLineEdit>(s, "Edit2")->text().isEmpty());
        // Made active again after the modal closes, so the visibility check applies to the screen.
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(button->isVisible()) << "a cancelled list leaves the button at hand";
        QTest::mouseClick(find<QLineEdit>(s, "Edit4"), Qt::LeftButton);
        EXPECT_FALSE(button->isVisible()) << "leaving for another field hides it";
        // Back into the number so the button shows again before the second pick.
        QTest::mouseClick(find<QLineEdit>(s, "Edit1"), Qt::LeftButton);

        withNextModal([](QDialog *dlg) {
            clickCell(find<ListGridView>(dlg, "DBGrid1"), 1);
            click(dlg, "Button2");
        });
        click(s, "BitBtn4");
        // Row index 1 is E02: number, name and department are copied.
        EXPECT_EQ(find<QLineEdit>(s, "Edit1")->text(), "E02");
        EXPECT_EQ(find<QLineEdit>(s, "Edit2")->text(), "李四");
        EXPECT_EQ(find<QLineEdit>(s, "Edit8")->text(), "缝制车间");
        EXPECT_EQ(s->focusWidget(), find(s, c.next));
        s->close();
    }
}

TEST_F(PayScreenKeysTest, QueryExportLeavesOutTheRecordNumber)
{
    run("insert into gzkk(ygbh,ygxm,pyzjh,bmmc,kkje,yy,rq,nf,yf,bz) values"
        "('E01','张三','zs','裁剪车间',12.5,'迟到',?,2026,3,'否')",
        {todayStored()});
    auto *s = openScreen<TFormgzkk>();
    selectTab(s, 1);
    click(s, "spSkinButton8"); // before a query: nothing, no file asked
    click(s, "spSkinButton4");
    const QString path = folder() + "/扣款.xls";
    msg().answerFile(path);
    click(s, "spSkinButton8");
    EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + path});
    BiffReader xls(path);
    ASSERT_TRUE(xls.ok());
    // The export keeps the grid's column positions but leaves column 0, the row number, empty. The
    // header starts at column 1 with 员工工号, and the amount at column 5 is stored as a number.
    EXPECT_FALSE(xls.cell(0, 0).has_value());
    EXPECT_EQ(xlsCell(xls, 0, 1).text, "员工工号");
    EXPECT_EQ(xlsCell(xls, 0, 5).text, "扣款金额");
    EXPECT_EQ(xlsCell(xls, 1, 2).text, "张三");
    EXPECT_EQ(xlsCell(xls, 1, 5).kind, BiffReader::CellKind::Number);
    EXPECT_EQ(xlsCell(xls, 1, 5).number, 12.5);
}

} // namespace
