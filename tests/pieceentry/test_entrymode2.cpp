#include <QMenu>

#include "core/data/tdbhouse.h"
#include "core/widgets/gridpackview.h"
#include "core/widgets/listgridview.h"
#include "entrysheettest.h"
#include "pieceentry/tformsglr.h"

namespace {

// Entry mode 2: one model and one order per sheet, an employee per row.
class EntryMode2 : public EntryScreenTest<TFormsglr>
{
protected:
    // The model through Enter in the empty model edit, which lists every model; the clerk picks the first.
    void chooseModel()
    {
        onNextModal([this](QWidget *dialog) {
            auto *list = dialog->findChild<QAbstractItemView *>("DBGrid1");
            ASSERT_EQ(list->model()->rowCount(), 2);
            clickCell(list, 0, 0);
            QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton);
        });
        enterIn(form->Edit1);
        activate();
    }
    // Model and order typed into the header; Enter leads through date, year and month into the grid.
    void startSheet()
    {
        chooseModel();
        typeEdit(form->Edit3, "HT001");
        enterIn(form->Edit4);
        pressEnter();
        pressEnter();
    }
};

TEST_F(EntryMode2, ShowingTheScreenGivesAHundredBlankRowsAndAnEmptyModel)
{
    run("insert into jjgz_sgk (ygbh, gxbh, sl) values ('9', '9', 5)"); // left by another entry screen
    openScreen();
    EXPECT_EQ(form->windowTitle(), "计件工资录入2");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where ygbh='' and gxbh='' and sl is null").toInt(), 100);
    EXPECT_TRUE(form->Edit1->isReadOnly());
    EXPECT_EQ(form->Edit1->text(), QString());
    EXPECT_EQ(form->Edit4->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(form->Edit5->text(), QDate::currentDate().toString("yyyy"));
    EXPECT_EQ(form->ComboBox1->currentText(), QDate::currentDate().toString("MM"));
    EXPECT_EQ(form->N501->text(), "插入50行空白行");
    EXPECT_EQ(form->savedRecords->findChild<QWidget *>("spSkinButton12"), nullptr); // no "清除工资"
}

// A whole sheet typed as a clerk does: employees by number and by part of the name, processes by initials and
// name, a row that takes the remembered employee, then F2.
TEST_F(EntryMode2, TypedSheetIsSavedWithEachRowsEmployeeAndTheHeadersOrder)
{
    openScreen();
    startSheet();
    EXPECT_EQ(form->Edit1->text(), "A100-衬衫");
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(grid()));
    EXPECT_EQ(column(), 0);

    typeCellEnter(0, "1001");
    EXPECT_EQ(dbhouse->qsg->asString("ygxm"), "王小明");
    EXPECT_EQ(column(), 2);
    pressEnter();
    EXPECT_EQ(column(), 3);
    typeCellEnter(3, "cj");
    EXPECT_EQ(dbhouse->qsg->asString("gxmc"), "裁剪");
    EXPECT_EQ(column(), 7);
    typeCellEnter(7, "3");
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(column(), 0);
    EXPECT_EQ(panel(1), "3");
    EXPECT_EQ(panel(3), "1.05");

    typeCellEnter(0, "华强");
    EXPECT_EQ(dbhouse->qsg->asString("ygbh"), "2001");
    typeCellEnter(3, "缝合");
    typeCellEnter(7, "-2");
    EXPECT_EQ(panel(1), "1");
    EXPECT_EQ(panel(3), TextFormat::numberText(0.35 * 3 + 1.2 * -2));

    // No employee lookup in this row: the process lookup brings the remembered one. The quantity is typed but
    // not yet accepted when F2 is pressed.
    typeCellEnter(3, "2001");
    EXPECT_EQ(dbhouse->qsg->asString("ygbh"), "2001");
    typeCell(7, "4");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});

    const QString tail = QStringLiteral("|%1|%2|%3|qob|HT001|")
                             .arg(QDate::currentDate().year())
                             .arg(QDate::currentDate().month())
                             .arg(QDate::currentDate().toString("yyyy-MM-dd 00:00:00"));
    EXPECT_EQ(rows("select ygbh, ygxm, pyzjh, bmmc, hh, gxbh, gxmc, dw, gxdj, sl, je, nf, yf, rq, czy, djh, bzsm "
                   "from jjgzbak order by iid")
                  .join('\n')
                  .toStdString(),
              QStringList({"1001|王小明|wxm|缝纫车间|A100-衬衫|1001|裁剪|件|0.35|3|" +
                               QString::number(0.35 * 3, 'g', 17) + tail,
                           "2001|李华强|lhq|裁剪车间|A100-衬衫|1002|缝合|件|1.2|-2|-2.4" + tail,
                           "2001|李华强||裁剪车间|A100-衬衫|2001|整烫|件|0.5|4|2" + tail})
                  .join('\n')
                  .toStdString());

    // A new blank sheet under the same header; the blank rows name an empty remark.
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where gxbh='' and bzsm=''").toInt(), 100);
    EXPECT_EQ(form->Edit1->text(), "A100-衬衫");
    EXPECT_EQ(form->Edit3->text(), "HT001");
    EXPECT_EQ(form->eygbh->text(), "2001");
    EXPECT_EQ(panel(1), QString());

    // The saved-records tab: the name matches anywhere, process numbers and models from their start.
    showTab(1);
    SavedRecordsTab *tab = form->savedRecords;
    EXPECT_EQ(tab->sb1->panelText(1), "3");
    EXPECT_EQ(tab->DBGrid2->datasetModel()->displayText(0, 0), "1");
    struct Case
    {
        const char *name, *gxbh, *model;
        int count;
    };
    for (const Case &c : {Case{"华强", "", "", 2}, Case{"", "100", "", 2}, Case{"", "", "A1", 3},
                          Case{"", "", "衬衫", 0}, Case{"xm", "", "", 1}}) {
        replaceText(tab->Edit6, QString::fromUtf8(c.name));
        replaceText(tab->Edit9, c.gxbh);
        replaceText(tab->modelEdit, QString::fromUtf8(c.model));
        click("spSkinButton6");
        EXPECT_EQ(tab->sb1->panelText(1), QString::number(c.count)) << c.name << c.gxbh << c.model;
    }
    EXPECT_EQ(tab->modelEdit->objectName(), "Edit12");
    EXPECT_EQ(tab->dateFrom->objectName(), "Edit10");
}

// Without a model no grid key does anything; with the reminder on, the header order must exist on every Enter.
TEST_F(EntryMode2, RefusalsOfTheGridAndTheStart)
{
    openScreen();
    typeCellEnter(0, "1001");
    EXPECT_EQ(takeTexts(), QStringList{"型号/名称不能为空！"});
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit3));

    QPushButton *start = child<QPushButton>("spSkinButton1");
    clickOn(start);
    EXPECT_EQ(takeTexts(), QStringList{"货号不能为空！"});
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"货号不能为空！"});

    chooseModel();
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    for (const char *order : {"", "HT999"}) {
        replaceText(form->Edit3, order);
        goTo(0, 5); // a column that only moves on
        pressEnter();
        EXPECT_EQ(takeTexts(),
                  QStringList{*order ? "合同/订单号录入不对，没有查到此合同订单号记录！" : "合同/订单号不能为空！"});
        EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit3));
        clickOn(start);
        takeTexts();
    }
    replaceText(form->Edit3, "HT001");
    clickOn(start);
    EXPECT_EQ(column(), 0);

    typeCellEnter(0, "zzz");
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据!"});
    EXPECT_EQ(column(), 0);
    typeCellEnter(0, "1001");
    typeCellEnter(3, "99");
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据(请先添加好型号/名称的工序记录)!"});
    EXPECT_EQ(column(), 3);
    typeCellEnter(3, "1001");
    typeCellEnter(7, "0");
    EXPECT_EQ(takeTexts(), QStringList{"数量不能为零或为空！"});
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(column(), 7);
}

// A header that does not convert is named when a quantity is accepted; the row keeps what was typed, no row is
// added, and the save writes nothing.
TEST_F(EntryMode2, QuantityWithABadHeaderKeepsTheRow)
{
    openScreen();
    startSheet();
    typeCellEnter(0, "1001");
    typeCellEnter(3, "1001");
    struct Case
    {
        QLineEdit *edit;
        const char *bad;
        const char *message;
        bool namedOnLeaving; // the date edit, left for the grid, takes year and month from the date
    };
    for (const Case &c :
         {Case{form->Edit4, "2026-13-45", "'2026-13-45' 不是有效的日期", true},
          Case{form->Edit5, "20x6", "年份必须是 1998 到 2050 之间的整数（现为“20x6”）", false},
          Case{form->ComboBox1->lineEdit(), "13", "月份必须是 1 到 12 之间的整数（现为“13”）", false}}) {
        const QString good = c.edit->text();
        replaceText(c.edit, c.bad);
        typeCellEnter(7, "5");
        EXPECT_EQ(takeTexts(), (c.namedOnLeaving ? QStringList{c.message, c.message} : QStringList{c.message}));
        EXPECT_EQ(row(), 0);
        EXPECT_EQ(dbhouse->qsg->asFloat("sl"), 5.0);
        EXPECT_EQ(dbhouse->qsg->recordCount(), 100);
        press(Qt::Key_F2);
        EXPECT_EQ(takeTexts(), QStringList{c.message});
        EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
        EXPECT_EQ(dbhouse->qsg->asString("gxbh"), "1001");
        replaceText(c.edit, good);
    }
    typeCellEnter(7, "5");
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(scalar("select sl from jjgz_sgk where gxbh='1001'").toDouble(), 5.0);
}

// Every way out of the date edit that ends the typing takes year and month from the typed date: Tab (which
// passes the date's ">>>"), Enter, a click elsewhere.
TEST_F(EntryMode2, LeavingTheDateSetsYearAndMonth)
{
    openScreen();
    const std::function<void()> ways[] = {[this] { pressTab(); }, [this] { pressEnter(); },
                                          [this] { clickOn(form->Edit3); }};
    int day = 20;
    for (const auto &leave : ways) {
        typeEdit(form->Edit5, "2024");
        typeEdit(form->Edit4, QStringLiteral("2025-11-%1").arg(day++));
        leave();
        EXPECT_EQ(form->Edit5->text(), "2025") << day;
        EXPECT_EQ(form->ComboBox1->currentText(), "11") << day;
    }

    typeEdit(form->Edit4, "30/11/2025");
    typeEdit(form->Edit5, "2024");
    EXPECT_EQ(takeTexts(), QStringList{"'30/11/2025' 不是有效的日期"});
    EXPECT_EQ(form->Edit5->text(), "2024");
}

// A row with a process and a quantity but no employee (nothing remembered yet) counts in the totals; the save
// names it and writes nothing until the row has its employee.
TEST_F(EntryMode2, QuantityWithoutEmployeeStopsTheSaveNamingTheRow)
{
    openScreen();
    startSheet();
    clickCell(grid(), 0, 3);
    typeCellEnter(3, "fh");
    typeCellEnter(7, "5");
    typeCellEnter(0, "1001");
    typeCellEnter(3, "cj");
    typeCellEnter(7, "3");
    EXPECT_EQ(panel(1), "8");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"第1行有数量但没有员工，本次没有保存任何数据！请补上或删除这些行后再保存。"});
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
    EXPECT_EQ(row(), 0);

    typeCellEnter(0, "1002");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select ygbh, gxbh, sl from jjgzbak order by iid"), (QStringList{"1002|1002|5", "1001|1001|3"}));
}

// A row written without an employee, then a number typed into its employee cell without Enter: F2 refuses a
// number on no file, naming the row, with nothing written and the cursor on the number. A number on file brings
// the employee's name, workshop and initials when the row is written, leaving it for another row, and is saved so.
TEST_F(EntryMode2, AnEmployeeNumberTypedWithoutItsLookup)
{
    openScreen();
    startSheet();
    clickCell(grid(), 0, 3);
    typeCellEnter(3, "2001");
    typeCellEnter(7, "20");
    typeCellAt(0, 0, "E99");
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"第1行的员工编号“E99”没有员工信息，本次没有保存任何数据！"
                                       "请改正或删除这些行后再保存。"});
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(grid()));
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(column(), 0);

    typeCell(0, "1002");
    goTo(1, 3);
    EXPECT_EQ(rows("select ygbh, ygxm, bmmc, pyzjh from jjgz_sgk where gxbh<>''"),
              QStringList{"1002|李华|裁剪车间|lh"});
    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(rows("select ygbh, ygxm, pyzjh, bmmc, gxbh, sl from jjgzbak"),
              QStringList{"1002|李华|lh|裁剪车间|2001|20"});
}

// A quantity refused at the over-quantity question drops the row and leaves the cursor in the quantity column.
TEST_F(EntryMode2, RefusedOverQuantityLeavesTheCursorInTheQuantity)
{
    run("insert into jjgzbak (ygbh, hh, gxbh, djh, sl, gxdj) values ('1002', 'A100-衬衫', '1002', 'HT001', 150, 1.2)");
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    openScreen();
    startSheet();
    answerOverQuantity(false);
    typeCellEnter(0, "1001");
    typeCellEnter(3, "fh");
    typeCellEnter(7, "51"); // 201 of the 200 that order HT001 allows
    EXPECT_EQ(prompts, QStringList{"超过数量为：1  是否还要保存，如果要保存请点击 继续保存 按钮！"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where gxbh='1002'").toInt(), 0);
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(column(), 7);
}

// Two ticks fill the current row and the next free row below, each with the remembered employee; a row below
// that already holds a process keeps it. The remembered employee is then forgotten.
TEST_F(EntryMode2, MultiSelectFillsFreeRowsWithTheRememberedEmployee)
{
    openScreen();
    startSheet();
    goTo(1, 3);
    dbhouse->qsg->setValue("gxbh", "3001");
    dbhouse->qsg->post();
    goTo(0, 0);
    typeCellEnter(0, "1002");
    onNextModal([this](QWidget *dialog) {
        auto *list = dialog->findChild<GridPackView *>("dbgrid3");
        ASSERT_EQ(list->model()->rowCount(), 3);
        tick(list, 0);
        tick(list, 2);
        QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
    });
    typeCellEnter(3, "1");
    EXPECT_EQ(rows("select gxbh, ygbh, hh from jjgz_sgk where gxbh<>'' order by iid"),
              (QStringList{"1001|1002|A100-衬衫", "3001||A100-衬衫", "2001|1002|A100-衬衫"}));
    EXPECT_EQ(row(), 3);
    EXPECT_EQ(column(), 7);
    EXPECT_EQ(form->eygbh->text(), QString());
    EXPECT_EQ(scalar("select count(*) from sgkgx where sfxz<>0").toInt(), 0);
}

// The multi-select stays on the sheet's model: searching by initials that a process of another model shares lists
// only the sheet's, and the pick carries the sheet model's price.
TEST_F(EntryMode2, MultiSelectOffersOnlyTheSheetsModel)
{
    addSameProcessToOtherModel();
    openScreen();
    startSheet();
    typeCellEnter(0, "1001");
    multiSelectSearch("cj");
    typeCellEnter(3, "1");
    EXPECT_EQ(multiSelectListed, (QStringList{"A100-衬衫", "A100-衬衫 (fixed)"}));
    EXPECT_EQ(rowProcess(), "A100-衬衫|1001|0.35");
}

// "作废" keeps the header and shows totals of 0, so the close then asks nothing; quantities on the sheet make the
// close ask first.
TEST_F(EntryMode2, VoidCloseAndDelete)
{
    openScreen();
    startSheet();
    typeCellEnter(0, "1001");
    typeCellEnter(3, "1001");
    typeCellEnter(7, "3");
    typeCellEnter(0, "1002");
    typeCellEnter(3, "1002");
    typeCellEnter(7, "2");

    goTo(0, 3);
    msg().answer(true);
    click("spSkinButton4");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除工序编号为：1001的记录吗？"});
    EXPECT_EQ(panel(1), "2");
    EXPECT_EQ(row(), 0);

    msg().answer(false);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(takeTexts(), QStringList{"输入的数据还没有保存，您确定要关闭本窗体吗(建议先保存数据，再关闭窗体)？"});

    msg().answer(true);
    click("spSkinButton5");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要作废此次录入的数据吗"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where gxbh=''").toInt(), 100);
    EXPECT_EQ(panel(1), "0");
    EXPECT_EQ(panel(3), "0");
    EXPECT_EQ(form->Edit1->text(), "A100-衬衫");
    EXPECT_EQ(form->Edit3->text(), "HT001");

    chooseFromMenu(form->N501);
    EXPECT_EQ(dbhouse->qsg->recordCount(), 150);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(takeTexts().isEmpty());
}

// The order picker gives the sheet its order number and model; a save with nothing to save says so and keeps
// the sheet.
TEST_F(EntryMode2, OrderPickAndASaveWithNothingToSave)
{
    openScreen();
    onNextModal(
        [](QWidget *dialog) { QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton); });
    enterIn(form->Edit3);
    EXPECT_EQ(form->Edit3->text(), "HT001");
    EXPECT_EQ(form->Edit1->text(), "A100-衬衫");
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit4));

    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"没有可保存的数据：没有一行同时有员工和工序！"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 100);
}

} // namespace
