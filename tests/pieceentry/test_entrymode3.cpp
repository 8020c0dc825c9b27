#include <QMenu>
#include <QRadioButton>

#include "core/data/tdbhouse.h"
#include "core/widgets/listgridview.h"
#include "entrysheettest.h"
#include "pieceentry/tformgzlr3.h"

namespace {

// Entry mode 3: one model and one order per sheet; "列出工序" lists the model's processes.
class EntryMode3 : public EntryScreenTest<TFormgzlr3>
{
protected:
    // The order picker gives order number and model; "列出工序" then lists the model's processes.
    void listProcesses()
    {
        onNextModal(
            [](QWidget *dialog) { QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton); });
        enterIn(form->Edit3);
        activate();
        clickOn(form->BitBtn6);
    }
    QStringList sheet() { return rows("select gxbh, ygbh, sl from jjgz_sgk order by iid"); }
};

TEST_F(EntryMode3, ShowingTheScreenGivesAnEmptySheet)
{
    run("insert into jjgz_sgk (ygbh, gxbh, sl) values ('9', '9', 5)"); // left by another entry screen
    openScreen();
    EXPECT_EQ(form->windowTitle(), "计件工资录入(方式3)");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 0);
    EXPECT_TRUE(form->Edit1->isReadOnly());
    EXPECT_EQ(form->N501, nullptr);
    EXPECT_EQ(form->popsave->actions().size(), 1);
    EXPECT_EQ(child<QPushButton>("spSkinButton5")->text(), "整张作废");
    EXPECT_NE(form->savedRecords->findChild<QWidget *>("spSkinButton12"), nullptr); // "清除工资"
    EXPECT_EQ(form->savedRecords->DBGrid2->model()->headerData(1, Qt::Horizontal).toString(), "型号/款式");
}

// A listed sheet typed as a clerk does: employees by number and part of the name, quantities, F2. Only rows with
// an employee and an amount are saved, under the header's model and order.
TEST_F(EntryMode3, ListedSheetSavesOnlyRowsWithAnAmount)
{
    openScreen();
    listProcesses();
    EXPECT_EQ(form->Edit3->text(), "HT001");
    EXPECT_EQ(form->Edit1->text(), "A100-衬衫");
    const QString rq = QDate::currentDate().toString("yyyy-MM-dd 00:00:00");
    EXPECT_EQ(rows("select hh, gxbh, gxmc, dw, gxdj, sl, je, nf, yf, rq, djh, czy, ygbh from jjgz_sgk order by iid"),
              (QStringList{QStringLiteral("A100-衬衫|1001|裁剪|件|0.35|0|<null>|%1|%2|%3|HT001|qob|")
                               .arg(QDate::currentDate().year())
                               .arg(QDate::currentDate().month())
                               .arg(rq),
                           QStringLiteral("A100-衬衫|1002|缝合|件|1.2|0|<null>|%1|%2|%3|HT001|qob|")
                               .arg(QDate::currentDate().year())
                               .arg(QDate::currentDate().month())
                               .arg(rq),
                           QStringLiteral("A100-衬衫|2001|整烫|件|0.5|0|<null>|%1|%2|%3|HT001|qob|")
                               .arg(QDate::currentDate().year())
                               .arg(QDate::currentDate().month())
                               .arg(rq)}));
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(column(), 5);

    typeCellEnter(5, "1001");
    EXPECT_EQ(dbhouse->qsg->asString("ygxm"), "王小明");
    EXPECT_EQ(column(), 8);
    typeCellEnter(8, "3");
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(column(), 5);
    EXPECT_EQ(panel(1), "3");
    EXPECT_EQ(panel(3), "1.05");
    typeCellEnter(5, "华强");
    typeCellEnter(8, "-2");
    EXPECT_EQ(panel(3), TextFormat::numberText(0.35 * 3 + 1.2 * -2));
    onNextModal([](QWidget *dialog) { // two matches, the clerk picks the first; its quantity stays 0
        auto *list = dialog->findChild<QAbstractItemView *>("DBGrid1");
        ASSERT_EQ(list->model()->rowCount(), 2);
        QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    typeCellEnter(5, "lh");
    EXPECT_EQ(dbhouse->qsg->asString("ygbh"), "1002");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});

    const QString tail = QStringLiteral("|%1|%2|%3|qob|HT001|<null>")
                             .arg(QDate::currentDate().year())
                             .arg(QDate::currentDate().month())
                             .arg(rq);
    EXPECT_EQ(rows("select ygbh, ygxm, pyzjh, bmmc, hh, gxbh, gxmc, dw, gxdj, sl, je, nf, yf, rq, czy, djh, bzsm "
                   "from jjgzbak order by iid")
                  .join('\n')
                  .toStdString(),
              QStringList({"1001|王小明|wxm|缝纫车间|A100-衬衫|1001|裁剪|件|0.35|3|" +
                               QString::number(0.35 * 3, 'g', 17) + tail,
                           "2001|李华强|lhq|裁剪车间|A100-衬衫|1002|缝合|件|1.2|-2|-2.4" + tail})
                  .join('\n')
                  .toStdString());
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 0);
    EXPECT_EQ(form->Edit1->text(), "A100-衬衫");
    EXPECT_EQ(form->Edit3->text(), "HT001");
    EXPECT_EQ(panel(3), QString());
    EXPECT_TRUE(form->close()); // an empty sheet closes without a question
    EXPECT_TRUE(takeTexts().isEmpty());
}

// "列出工序" on a sheet with rows asks first; a header that does not convert, or a missing order while the
// reminder is on, leaves the sheet as it was.
TEST_F(EntryMode3, ListingAgainAsksAndABadHeaderKeepsTheSheet)
{
    openScreen();
    listProcesses();
    typeCellEnter(5, "1001");
    typeCellEnter(8, "3");
    const QStringList typed = sheet();

    msg().answer(false);
    clickOn(form->BitBtn6);
    EXPECT_EQ(takeTexts(), QStringList{"刚才录入的数据还没有保存(建议先点击保存按钮)，你确定要新增吗？"});
    EXPECT_EQ(sheet(), typed);

    replaceText(form->Edit5, "20x6");
    clickOn(form->BitBtn6);
    EXPECT_EQ(takeTexts(), QStringList{"年份必须是 1998 到 2050 之间的整数（现为“20x6”）"});
    EXPECT_EQ(sheet(), typed);
    replaceText(form->Edit5, QString()); // an empty year is the current one
    replaceText(form->ComboBox1, QString());

    dbhouse->MaxQtyReminder = QStringLiteral("是");
    for (const char *order : {"", "HT999"}) {
        replaceText(form->Edit3, order);
        clickOn(form->BitBtn6);
        EXPECT_EQ(takeTexts(),
                  QStringList{*order ? "合同/订单号录入不对，没有查到此合同订单号记录！" : "合同/订单号不能为空！"});
        EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit3));
        EXPECT_EQ(sheet(), typed);
    }
    replaceText(form->Edit3, "HT001");
    msg().answer(true);
    click("spSkinButton1"); // "新增" lists too
    takeTexts();
    EXPECT_EQ(sheet(), (QStringList{"1001||0", "1002||0", "2001||0"}));
    EXPECT_EQ(form->Edit5->text(), QDate::currentDate().toString("yyyy"));
    EXPECT_EQ(form->ComboBox1->currentText(), QDate::currentDate().toString("MM"));

    // The quantity wants an order number only while the reminder is on, and does not look it up.
    replaceText(form->Edit3, QString());
    typeCellEnter(5, "1001");
    typeCellEnter(8, "3");
    EXPECT_EQ(takeTexts(), QStringList{"合同/订单号不能为空！"});
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit3));
    replaceText(form->Edit3, "HT999");
    goTo(0, 8);
    pressEnter();
    EXPECT_EQ(takeTexts(), QStringList{});
    EXPECT_EQ(row(), 1);
}

// Refusing an over-order quantity sets the row's quantity back to 0 and leaves it there; the save skips it. A
// listed sheet without any amount saves nothing and says so.
TEST_F(EntryMode3, RefusedOverOrderQuantityBecomesZero)
{
    openScreen();
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    listProcesses();
    typeCellEnter(5, "1001");
    typeCellEnter(8, "4");
    typeCellEnter(5, "1001");
    onNextModal([](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
    });                      // "取消保存"
    typeCellEnter(8, "250"); // 1002 is done twice per piece: 200 of the order's 100 pieces
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(column(), 8);
    EXPECT_EQ(dbhouse->qsg->asFloat("sl"), 0.0);
    EXPECT_TRUE(dbhouse->qsg->isModified());

    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select gxbh, sl from jjgzbak"), QStringList{"1001|4"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 0);

    clickOn(form->BitBtn6);
    typeCellEnter(5, "1001");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"没有可保存的数据：没有一行同时有员工、工序和金额！"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where ygbh='1001'").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 1);
}

// An order already past its limit (102 of 100 saved for process 1001) asks nothing for rows of it that hold no
// quantity: the cursor leaves such a row freely, and the save writes the other rows.
TEST_F(EntryMode3, OrderOverItsLimitAsksNothingForRowsWithoutQuantity)
{
    run("insert into jjgzbak (ygbh, hh, gxbh, djh, sl, gxdj) values ('1002', 'A100-衬衫', '1001', 'HT001', 102, 0.35)");
    openScreen();
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    answerOverQuantity(false);
    listProcesses(); // row 0 is process 1001, in edit mode, quantity 0
    press(Qt::Key_Down);
    EXPECT_EQ(row(), 1);
    typeCellEnter(5, "2001");
    typeCellEnter(8, "8");
    EXPECT_EQ(row(), 2);
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(prompts, QStringList{});
    EXPECT_EQ(rows("select ygbh, gxbh, sl from jjgzbak where ygbh='2001'"), QStringList{"2001|1002|8"});
}

// A quantity typed on a row that has no employee is counted in the totals; the save then names the row and
// writes nothing, until the row has its employee.
TEST_F(EntryMode3, QuantityWithoutEmployeeStopsTheSaveNamingTheRow)
{
    openScreen();
    listProcesses();
    press(Qt::Key_Down);
    typeCellEnter(8, "5"); // row 1 (1002): a quantity, no employee
    typeCellEnter(5, "1001");
    typeCellEnter(8, "3"); // row 2 (2001)
    EXPECT_EQ(panel(1), "8");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"第2行有数量但没有员工，本次没有保存任何数据！请补上或删除这些行后再保存。"});
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
    EXPECT_EQ(sheet(), (QStringList{"1001||0", "1002||5", "2001|1001|3"}));
    EXPECT_EQ(row(), 1);

    typeCellEnter(5, "1002");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select ygbh, gxbh, sl from jjgzbak order by iid"), (QStringList{"1002|1002|5", "1001|2001|3"}));
}

// Rows with an employee and a quantity but no amount (a price typed as 0, a process priced 0) are not saved: the
// save names them first. "否" writes nothing and keeps the sheet as it is, the cursor on the first of them; "是"
// saves the others.
TEST_F(EntryMode3, RowsWithoutAnAmountAreNamedBeforeTheSaveLeavesThemOut)
{
    run("insert into sgkgx (hh, gxbh, gxmc, dw, gxdj, pyzjh, xs) values ('A100-衬衫', '3002', '打包', '件', 0, 'db', "
        "1)");
    struct Case
    {
        const char *name;
        int row;           // the row without an amount
        const char *price; // typed over the row's price, or none
    };
    openScreen();
    listProcesses(); // 1001, 1002, 2001, 3002
    for (const Case &c : {Case{"price typed as 0", 2, "0"}, Case{"process priced 0", 3, nullptr}}) {
        SCOPED_TRACE(c.name);
        run("delete from jjgzbak");
        typeCellEnter(5, "1001");
        typeCellEnter(8, "10");
        if (c.price)
            typeCellAt(c.row, 4, c.price);
        typeCellAt(c.row, 5, "1002");
        pressEnter();
        typeCellEnter(8, "4");
        const QString question = QStringLiteral("第%1行有员工和数量，但金额为0(工序单价为0)，保存时不会保存这些行。"
                                                "是否只保存其它行？(选“否”则不保存，可以先改好单价或删除这些行)")
                                     .arg(c.row + 1);
        msg().answer(false);
        press(Qt::Key_F2);
        EXPECT_EQ(takeTexts(), QStringList{question});
        EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
        EXPECT_EQ(rows("select ygbh, sl from jjgz_sgk where sl<>0 order by iid"), (QStringList{"1001|10", "1002|4"}));
        EXPECT_EQ(row(), c.row);

        msg().answer(true);
        press(Qt::Key_F2);
        EXPECT_EQ(takeTexts(), (QStringList{question, "数据保存成功！"}));
        EXPECT_EQ(rows("select ygbh, gxbh, sl from jjgzbak"), QStringList{"1001|1001|10"});
        clickOn(form->BitBtn6); // the next sheet
    }
}

// The header model of a listed sheet changes only with a new listing: an order of another model, typed or picked,
// asks first. "否" keeps the model and the order the rows were listed under, and the save writes them so; "是"
// lists the new model's processes in place of the rows.
TEST_F(EntryMode3, AnotherModelInTheHeaderListsAgainOrKeepsTheListedModel)
{
    run("insert into x_ddb (htbh, khmc, hh, zsl, drq, sfwc) values ('HT002', '客户乙', 'B200-裤子', 10, ?, '否')",
        {QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
    openScreen();
    replaceText(form->Edit3, "HT001");
    pressEnter(); // a typed number that names an order is taken as it is
    clickOn(form->BitBtn6);
    typeCellEnter(5, "1001");
    typeCellEnter(8, "3");
    const QStringList typed = sheet();

    const QString question =
        "已经列出了型号“A100-衬衫”的工序，换成型号“B200-裤子”要重新列出工序，刚才录入的数据不保存。"
        "确定重新列出工序吗？(选“否”则保留型号“A100-衬衫”)";
    msg().answer(false);
    replaceText(form->Edit3, "HT002");
    pressEnter();
    EXPECT_EQ(takeTexts(), QStringList{question});
    EXPECT_EQ(form->Edit1->text(), "A100-衬衫");
    EXPECT_EQ(form->Edit3->text(), "HT001");
    EXPECT_EQ(sheet(), typed);
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select hh, gxbh, djh, sl from jjgzbak"), QStringList{"A100-衬衫|1001|HT001|3"});

    clickOn(form->BitBtn6);
    typeCellEnter(5, "1001");
    typeCellEnter(8, "2");
    // Part of the number opens the order list with it as the search; the clerk picks the second order.
    msg().answer(true);
    onNextModal([this](QWidget *dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit *>("Edit1")->text(), "HT");
        clickCell(dialog->findChild<QAbstractItemView *>("DBGrid1"), 1, 1);
        QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    replaceText(form->Edit3, "HT");
    pressEnter();
    EXPECT_EQ(takeTexts(), QStringList{question});
    EXPECT_EQ(form->Edit1->text(), "B200-裤子");
    EXPECT_EQ(form->Edit3->text(), "HT002");
    EXPECT_EQ(rows("select hh, gxbh, djh, sl from jjgz_sgk"), QStringList{"B200-裤子|3001|HT002|0"});
    EXPECT_EQ(panel(1), "0");
}

// Lookups of a row: the model cell takes a model of its own, and the process lookup lists the processes of the
// row's model, the model it is saved under; what finds nothing says so.
TEST_F(EntryMode3, RowLookupsAndTheirRefusals)
{
    openScreen();
    listProcesses();
    form->Edit1->clear();
    typeCellEnter(0, "裤");
    EXPECT_EQ(takeTexts(), QStringList{"型号/名称不能为空！"});
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(grid()));
    form->Edit1->setText("A100-衬衫");
    typeCellEnter(0, "没有");
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据(产品名称/型号记录没有找到)!"});
    EXPECT_EQ(column(), 0);
    typeCellEnter(0, "裤");
    EXPECT_EQ(dbhouse->qsg->asString("hh"), "B200-裤子");
    EXPECT_EQ(column(), 1);
    typeCellEnter(1, "zt"); // a process of the header's model, not of the row's
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据(请先录入好产品名称/型号的工序记录)!"});
    EXPECT_EQ(column(), 1);
    typeCellEnter(1, "sb");
    EXPECT_EQ(dbhouse->qsg->asString("gxmc"), "锁边");
    EXPECT_EQ(column(), 5);
    typeCellEnter(5, "zzz");
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据!"});
    EXPECT_EQ(column(), 5);
    typeCellEnter(5, "1001");
    typeCellEnter(8, "0");
    EXPECT_EQ(takeTexts(), QStringList{"数量不能为零或为空！"});

    // Several processes of the next row's model, the header's: the multi-select dialog picks one, its ticks are left
    // alone.
    onNextModal([this](QWidget *dialog) {
        auto *list = dialog->findChild<QAbstractItemView *>("dbgrid3");
        ASSERT_EQ(list->model()->rowCount(), 3);
        clickCell(list, 1, 1);
        QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
    });
    typeCellAt(1, 1, "1");
    pressEnter();
    EXPECT_EQ(dbhouse->qsg->asString("gxbh"), "1002");
    EXPECT_EQ(column(), 5);
}

// "删除一条" and "整张作废" show the sheet by model and process number; the close asks while rows remain.
// The header's model: one found goes into the edit and the focus on to the order number; none found says so and
// keeps the focus in the model edit.
TEST_F(EntryMode3, HeaderModelLookupMovesOnOnlyWhenFound)
{
    openScreen();
    run("delete from x_hhb where hh = 'B200-裤子'");
    enterIn(form->Edit1); // the empty edit matches the one model left
    EXPECT_EQ(form->Edit1->text(), "A100-衬衫");
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit3));
    run("delete from x_hhb");
    enterIn(form->Edit1);
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据!"});
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit1));
}

TEST_F(EntryMode3, DeleteVoidAndClose)
{
    openScreen();
    listProcesses();
    goTo(2, 5);
    msg().answer(true);
    click("spSkinButton4");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除工序编号为：2001的记录吗？"});
    EXPECT_EQ(dbhouse->qsg->recordCount(), 2);
    EXPECT_TRUE(dbhouse->qsg->sql().contains("order by hh collate pinyin,gxbh"));
    EXPECT_EQ(row(), 0);

    msg().answer(false);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(takeTexts(), QStringList{"数据还没有保存，你确定要退出吗？"});

    msg().answer(true);
    click("spSkinButton5");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要作废此次录入的数据吗"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 0);
    EXPECT_EQ(panel(1), "0");
    EXPECT_EQ(form->Edit1->text(), "A100-衬衫");

    press(Qt::Key_F2); // nothing on the sheet: nothing happens
    EXPECT_TRUE(takeTexts().isEmpty());
    clickOn(form->BitBtn6);
    EXPECT_TRUE(dbhouse->qsg->sql().contains("order by hh collate pinyin,gxbh"));
    msg().answer(true);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(takeTexts(), QStringList{"数据还没有保存，你确定要退出吗？"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 0);
}

// The saved-records tab: names and initials, process numbers and models from their start.
TEST_F(EntryMode3, SavedRecordsTabMatchesFromTheStart)
{
    run("insert into jjgzbak (ygbh, ygxm, pyzjh, hh, gxbh, gxdj, sl, nf, yf, djh) values "
        "('1001', '王小明', 'wxm', 'A100-衬衫', '1001', 0.35, 3, 2026, 3, 'HT001'), "
        "('2001', '李华强', 'lhq', 'B200-裤子', '3001', 0.2, 5, 2026, 3, 'HT002')");
    openScreen();
    SavedRecordsTab *tab = form->savedRecords;
    EXPECT_EQ(tab->modelEdit->objectName(), "Edit11");
    EXPECT_EQ(tab->findChild<QWidget *>("Label15"), nullptr); // no month note
    showTab(1);
    replaceText(tab->Edit7, "2026");
    replaceText(tab->ComboBox3, "03");
    struct Case
    {
        const char *name, *gxbh, *order, *model;
        int count;
    };
    for (const Case &c : {Case{"", "", "", "", 2}, Case{"李", "", "", "", 1}, Case{"华", "", "", "", 0},
                          Case{"", "30", "", "", 1}, Case{"", "", "HT", "", 2}, Case{"", "", "", "B2", 1}}) {
        replaceText(tab->Edit6, QString::fromUtf8(c.name));
        replaceText(tab->Edit9, c.gxbh);
        replaceText(tab->Edit2, c.order);
        replaceText(tab->modelEdit, c.model);
        click("spSkinButton6");
        EXPECT_EQ(tab->sb1->panelText(1), QString::number(c.count)) << c.name << c.gxbh << c.order << c.model;
    }
    clickOption(tab->rbb2);
    replaceText(tab->Edit9, QString());
    replaceText(tab->modelEdit, QString());
    click("spSkinButton6");
    EXPECT_TRUE(dbhouse->qsgcx->sql().contains(" order by hh collate pinyin,iid "));
    EXPECT_EQ(tab->DBGrid2->datasetModel()->displayText(1, 0), "2");
}

} // namespace
