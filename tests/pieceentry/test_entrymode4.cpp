#include <QMenu>

#include "core/data/tdbhouse.h"
#include "core/widgets/gridpackview.h"
#include "core/widgets/listgridview.h"
#include "entrysheettest.h"
#include "pieceentry/tformgzlr4.h"

namespace {

// Entry mode 4: one employee per sheet, an order number per row giving the row's model.
class EntryMode4 : public EntryScreenTest<TFormgzlr4>
{
protected:
    void SetUp() override
    {
        EntryScreenTest<TFormgzlr4>::SetUp();
        run("insert into x_ddb (htbh, khmc, hh, zsl, sfwc) values ('HT002', '客户乙', 'B200-裤子', 10, '否')");
    }
    // The employee through the header, then Enter through date, year and month into the grid.
    void startSheet(const QString &employee)
    {
        chooseEmployee(employee);
        EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit4));
        pressEnter();
        pressEnter();
        pressEnter();
    }
};

TEST_F(EntryMode4, ShowingTheScreenGivesAHundredBlankRows)
{
    openScreen();
    EXPECT_EQ(form->windowTitle(), "工资录入4");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where gxbh='' and djh=''").toInt(), 100);
    EXPECT_EQ(form->Edit4->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(form->N501->text(), "插入50条空白记录");
}

// A whole sheet typed as a clerk does: the order found by part of its customer's name brings the model, the
// next row starts with that order, a second order is typed over it; processes by initials and name; F2.
TEST_F(EntryMode4, TypedSheetIsSavedWithEachRowsOrderAndModel)
{
    openScreen();
    startSheet("wxm");
    EXPECT_EQ(form->Edit10->text(), "王小明");
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(grid()));
    EXPECT_EQ(column(), 2);

    typeCellEnter(2, "客户甲");
    EXPECT_EQ(dbhouse->qsg->asString("djh"), "HT001");
    EXPECT_EQ(dbhouse->qsg->asString("hh"), "A100-衬衫");
    EXPECT_EQ(column(), 4); // past the model
    typeCellEnter(4, "cj");
    EXPECT_EQ(column(), 8);
    typeCellEnter(8, "3");
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(column(), 2);
    EXPECT_EQ(dbhouse->qsg->asString("djh"), "HT001"); // the remembered order
    EXPECT_EQ(panel(1), "3");
    EXPECT_EQ(panel(3), "1.05");

    typeCellEnter(2, "HT002");
    EXPECT_EQ(dbhouse->qsg->asString("hh"), "B200-裤子");
    typeCellEnter(4, "锁");
    typeCellEnter(8, "5");
    // Enter walks the columns between the process and the quantity.
    typeCellEnter(2, "HT001");
    typeCellEnter(4, "缝");
    goTo(row(), 5);
    pressEnter();
    EXPECT_EQ(column(), 6);
    pressEnter();
    pressEnter();
    EXPECT_EQ(column(), 8);
    typeCell(8, "-2");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});

    const QString tail = QStringLiteral("|%1|%2|%3|qob|")
                             .arg(QDate::currentDate().year())
                             .arg(QDate::currentDate().month())
                             .arg(QDate::currentDate().toString("yyyy-MM-dd 00:00:00"));
    EXPECT_EQ(rows("select ygbh, ygxm, pyzjh, bmmc, hh, gxbh, gxmc, dw, gxdj, sl, je, nf, yf, rq, czy, djh, bzsm "
                   "from jjgzbak order by iid")
                  .join('\n')
                  .toStdString(),
              QStringList({"1001|王小明|wxm|缝纫车间|A100-衬衫|1001|裁剪|件|0.35|3|" +
                               QString::number(0.35 * 3, 'g', 17) + tail + "HT001|",
                           "1001|王小明|wxm|缝纫车间|B200-裤子|3001|锁边|条|0.2|5|1" + tail + "HT002|",
                           "1001|王小明|wxm|缝纫车间|A100-衬衫|1002|缝合|件|1.2|-2|-2.4" + tail + "HT001|"})
                  .join('\n')
                  .toStdString());
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where gxbh=''").toInt(), 100);
    EXPECT_EQ(form->Edit1->text(), QString());
    EXPECT_EQ(form->Edit10->text(), QString());
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit1));
    EXPECT_EQ(panel(3), QString());

    // The saved-records tab lists them without record numbers; initials find them.
    showTab(1);
    SavedRecordsTab *tab = form->savedRecords;
    EXPECT_EQ(tab->sb1->panelText(1), "3");
    EXPECT_EQ(tab->DBGrid2->datasetModel()->displayText(0, 0), QString());
    replaceText(tab->Edit6, "wx");
    click("spSkinButton6");
    EXPECT_EQ(tab->sb1->panelText(1), "3");
}

// The remembered order goes only into a next row that has no order of its own: a row below already typed under
// another order keeps it, with its model and process.
TEST_F(EntryMode4, RememberedOrderNeverReplacesARowsOwnOrder)
{
    openScreen();
    startSheet("1001");
    typeCellAt(1, 2, "HT002");
    pressEnter();
    typeCellEnter(4, "3001");
    typeCellEnter(8, "5");
    typeCellAt(0, 2, "HT001");
    pressEnter();
    typeCellEnter(4, "cj");
    typeCellEnter(8, "3");
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(column(), 2);
    EXPECT_EQ(rowProcess() + "|" + dbhouse->qsg->asString("djh"), "B200-裤子|3001|0.2|HT002");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select djh, hh, gxbh, sl from jjgzbak order by iid"),
              (QStringList{"HT001|A100-衬衫|1001|3", "HT002|B200-裤子|3001|5"}));
}

TEST_F(EntryMode4, RefusalsOfTheGridLookups)
{
    openScreen();
    typeCellEnter(2, "HT");
    EXPECT_EQ(takeTexts(), QStringList{"员工号不能为空！"});
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit1));
    replaceText(form->Edit1, "1001");
    typeCellEnter(2, "HT");
    EXPECT_EQ(takeTexts(), QStringList{"员工姓名不能为空！"});
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit1));

    startSheet("1001");
    typeCellEnter(2, "没有");
    EXPECT_EQ(takeTexts(), QStringList{"没有查询到您需要的记录(合同号/订单记录没有找到)！"});
    EXPECT_EQ(column(), 2);
    typeCellEnter(4, "1001"); // no order or model looked up yet: nothing remembered
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据(请先添加好型号/名称的工序)!"});
    EXPECT_EQ(column(), 4);
    typeCellEnter(3, "没有");
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据!"});
    EXPECT_EQ(column(), 3);

    // With the reminder on, the model column wants the row's order number, and one that exists.
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    struct Case
    {
        const char *order;
        const char *message;
    };
    for (const Case &c :
         {Case{"", "合同/订单号不能为空！"}, Case{"HT999", "合同/订单号录入不对，没有查到此合同订单号记录！"}}) {
        goTo(0, 2);
        dbhouse->qsg->setValue("djh", c.order);
        typeCellEnter(3, "A100");
        EXPECT_EQ(takeTexts(), QStringList{c.message});
        EXPECT_EQ(column(), 2);
    }
    goTo(0, 2);
    dbhouse->qsg->setValue("djh", "HT001");
    typeCellEnter(3, "A100");
    EXPECT_EQ(form->ehh->text(), "A100-衬衫");
    EXPECT_EQ(column(), 4);
    typeCellEnter(4, "1001");
    typeCellEnter(8, "0");
    EXPECT_EQ(takeTexts(), QStringList{"数量不能为零或为空！"});
    EXPECT_EQ(column(), 8);

    // Refusing an over-order quantity deletes the row and goes back to the order column.
    onNextModal(
        [](QWidget *dialog) { QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton); });
    typeCellEnter(8, "150");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 99);
    EXPECT_EQ(column(), 2);
}

// Several ticks fill free rows with the remembered order and model, which are then forgotten: the next row
// starts without an order.
TEST_F(EntryMode4, MultiSelectUsesAndThenForgetsTheRememberedOrder)
{
    openScreen();
    startSheet("1001");
    typeCellEnter(2, "HT001");
    onNextModal([this](QWidget *dialog) {
        auto *list = dialog->findChild<GridPackView *>("dbgrid3");
        ASSERT_EQ(list->model()->rowCount(), 3);
        tick(list, 1);
        tick(list, 2);
        QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
    });
    typeCellEnter(4, "1");
    EXPECT_EQ(rows("select hh, gxbh, djh, ygbh from jjgz_sgk where gxbh<>'' order by iid"),
              (QStringList{"A100-衬衫|1002|HT001|1001", "A100-衬衫|2001|HT001|1001"}));
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(column(), 8);
    EXPECT_EQ(form->ehtbh->text(), QString());
    EXPECT_EQ(form->ehh->text(), QString());

    goTo(1, 8);
    typeCellEnter(8, "4");
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(dbhouse->qsg->asString("djh"), QString());
}

// A quantity on the last row posts it and stays there; a header that does not convert keeps the row and
// writes nothing; "作废" keeps the employee and the close then asks nothing.
TEST_F(EntryMode4, LastRowBadHeaderVoidAndClose)
{
    openScreen();
    startSheet("1001");
    goTo(99, 2);
    typeCellEnter(2, "HT001");
    typeCellEnter(4, "cj");
    typeCellEnter(8, "2");
    EXPECT_EQ(row(), 99);
    EXPECT_EQ(scalar("select sl from jjgz_sgk where gxbh='1001'").toDouble(), 2.0);

    replaceText(form->Edit5, "1900");
    goTo(99, 8);
    typeCellEnter(8, "3");
    EXPECT_EQ(takeTexts(), QStringList{"年份必须是 1998 到 2050 之间的整数（现为“1900”）"});
    EXPECT_EQ(dbhouse->qsg->asFloat("sl"), 3.0);
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"年份必须是 1998 到 2050 之间的整数（现为“1900”）"});
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 100);
    replaceText(form->Edit5, QDate::currentDate().toString("yyyy"));

    msg().answer(false);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(takeTexts(), QStringList{"输入的数据还没有保存，您确定要关闭本窗体吗(建议先保存数据，再关闭窗体)？"});

    msg().answer(true);
    click("spSkinButton5");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要作废此次录入的数据吗"});
    EXPECT_EQ(form->Edit1->text(), "1001");
    EXPECT_EQ(panel(3), "0");
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(takeTexts().isEmpty());
}

// A month already wrong when the process is picked: the quantity typed next lands in the quantity, not over the
// process number, and its Enter names the month.
TEST_F(EntryMode4, ProcessPickedUnderAWrongMonthLeadsOnToTheQuantity)
{
    openScreen();
    startSheet("1001");
    typeEdit(form->ComboBox1->lineEdit(), "13");
    typeCellEnter(2, "HT001");
    typeCellEnter(4, "cj");
    typeKeys("3");
    pressEnter();
    EXPECT_EQ(takeTexts(), QStringList{"月份必须是 1 到 12 之间的整数（现为“13”）"});
    EXPECT_EQ(column(), 8);
    EXPECT_EQ(dbhouse->qsg->asString("gxbh"), "1001");
    EXPECT_EQ(dbhouse->qsg->asString("sl"), "3");
}

// The multi-select stays on the remembered model: a process of another model is never offered nor filled in.
TEST_F(EntryMode4, MultiSelectOffersOnlyTheRememberedModel)
{
    addSameProcessToOtherModel();
    openScreen();
    startSheet("1001");
    typeCellEnter(2, "HT001");
    multiSelectSearch("cj");
    typeCellEnter(4, "1");
    EXPECT_EQ(multiSelectListed, (QStringList{"A100-衬衫", "A100-衬衫 (fixed)"}));
    EXPECT_EQ(rowProcess(), "A100-衬衫|1001|0.35");
}

} // namespace
