#include <cstring>
#include <functional>
#include <type_traits>

#include "core/data/tdbhouse.h"
#include "core/widgets/gridpackview.h"
#include "entrysheettest.h"
#include "pieceentry/tformgzlr3.h"
#include "pieceentry/tformgzlr4.h"
#include "pieceentry/tformsglr.h"

namespace {

// What every entry mode does alike with a row's process and quantity, worked on each of the four screens as its
// clerk works it: the header first, then per row what that mode asks before the process.
template <class Form> class EntryModes : public EntryScreenTest<Form>
{
protected:
    using Base = EntryScreenTest<Form>;
    static constexpr bool ModelSheet = std::is_same_v<Form, TFormsglr> || std::is_same_v<Form, TFormgzlr3>;
    // The mode as the clerk knows it: 计件工资录入1 .. 4.
    static constexpr char Mode = std::is_same_v<Form, TFormgzlr2>   ? '1'
                                 : std::is_same_v<Form, TFormsglr>  ? '2'
                                 : std::is_same_v<Form, TFormgzlr3> ? '3'
                                                                    : '4';

    // The grid position of a sheet field on this screen.
    int at(const char *field) const { return this->grid()->datasetModel()->columnOf(QLatin1String(field)); }

    // A case of its own: no saved record, the reminder as given, no question asked yet, and a new sheet.
    void startCase(bool reminder = true)
    {
        this->run("delete from jjgzbak");
        dbhouse->MaxQtyReminder = reminder ? QStringLiteral("是") : QStringLiteral("否");
        this->prompts.clear();
        this->askedAbout.clear();
        startSheet();
    }

    // The header of a sheet of model A100-衬衫 under order HT001, typed as the mode wants it; the listed sheet of
    // mode 3 has the rows 1001, 1002 and 2001.
    void startSheet()
    {
        this->openScreen();
        if constexpr (std::is_same_v<Form, TFormgzlr2>) {
            this->chooseEmployee("1001");
            this->replaceText(this->form->Edit3, "HT001");
        } else if constexpr (std::is_same_v<Form, TFormgzlr4>) {
            this->chooseEmployee("1001");
            this->pressEnter();
            this->pressEnter();
            this->pressEnter();
        } else {
            this->replaceText(this->form->Edit3, "HT001");
            this->pressEnter(); // the typed order brings its model
            ASSERT_EQ(this->form->Edit1->text(), "A100-衬衫");
            if constexpr (std::is_same_v<Form, TFormgzlr3>)
                this->clickOn(this->form->BitBtn6);
        }
    }

    // On `row`: what the mode asks before the process, then the process typed and Enter, then (mode 3) the
    // employee, so that the quantity comes next.
    void typeProcess(int row, const QString &process)
    {
        if constexpr (std::is_same_v<Form, TFormgzlr2>)
            this->typeCellAt(row, at("hh"), "A100");
        else if constexpr (std::is_same_v<Form, TFormgzlr4>)
            this->typeCellAt(row, at("djh"), "HT001");
        else if constexpr (std::is_same_v<Form, TFormsglr>)
            this->typeCellAt(row, at("ygbh"), "1001");
        if constexpr (!std::is_same_v<Form, TFormgzlr3>)
            this->pressEnter();
        this->typeCellAt(row, at("gxbh"), process);
        this->pressEnter();
        if constexpr (std::is_same_v<Form, TFormgzlr3>)
            this->typeCellEnter(at("ygbh"), "1001");
    }
    void typeQuantity(const QString &quantity) { this->typeCellEnter(at("sl"), quantity); }
    // Types into the cell of a sheet field on `row`, then Enter.
    void enterAt(int row, const char *field, const QString &text)
    {
        this->typeCellAt(row, at(field), text);
        this->pressEnter();
    }
    // The header's order number typed over, without Enter; in mode 4, which has none, the first row's own.
    void typeOrder(const QString &order)
    {
        if constexpr (Mode != '4')
            this->replaceText(this->form->Edit3, order);
        else
            this->typeCellAt(0, at("djh"), order);
    }

    // Model B200's processes 1001 and 1002, numbered as A100's at other names and prices.
    void addB200Processes()
    {
        this->run(
            "insert into sgkgx (hh, gxbh, gxmc, dw, gxdj, pyzjh, xs) values "
            "('B200-裤子', '1001', '剪线', '条', 0.2, 'jx', 1), ('B200-裤子', '1002', '车缝', '条', 1.6, 'cf', 1)");
    }
    // Order HT002 of model B200 for `pieces`.
    void addOrderHT002(int pieces) { addOrder("HT002", "B200-裤子", pieces); }
    void addOrder(const QString &number, const QString &model, int pieces)
    {
        this->run("insert into x_ddb (htbh, khmc, hh, zsl, drq, sfwc) values (?, '客户乙', ?, ?, ?, '否')",
                  {number, model, pieces, QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
    }
    // Each over-quantity question answered so far: its first line, "|", its second.
    QStringList questions() const
    {
        QStringList asked;
        for (int i = 0; i < this->prompts.size(); ++i)
            asked << this->askedAbout.value(i) + "|" + this->prompts[i];
        return asked;
    }

    // The lookup's word for a process number the sheet's model does not have.
    static QString noSuchProcess()
    {
        if constexpr (std::is_same_v<Form, TFormgzlr3>)
            return "没有您需要查询的数据(请先录入好产品名称/型号的工序记录)!";
        else if constexpr (std::is_same_v<Form, TFormsglr>)
            return "没有您需要查询的数据(请先添加好型号/名称的工序记录)!";
        return "没有您需要查询的数据(请先添加好型号/名称的工序)!";
    }

    QStringList sheetRow(int row)
    {
        return this->rows(QStringLiteral("select gxbh, sl from jjgz_sgk order by iid limit 1 offset %1").arg(row));
    }

    // Closes the screen with whatever its sheet holds, as if nothing had been typed.
    void closeSheet()
    {
        dbhouse->qsg->cancel();
        this->run("delete from jjgz_sgk");
        this->form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

using Screens = ::testing::Types<TFormgzlr2, TFormsglr, TFormgzlr3, TFormgzlr4>;
TYPED_TEST_SUITE(EntryModes, Screens);

// A process number the model does not have, whether the lookup found nothing or its list was left without a pick,
// takes no quantity. Such rows stop the save, named, and nothing is written; the totals show the sheet as the save
// left it, with the row it posted. A process number typed over with another process of the model brings that
// process's price, and its row takes a quantity.
TYPED_TEST(EntryModes, QuantityOfARowThatIsNoProcessOfItsModelIsRefused)
{
    this->startSheet();
    this->typeProcess(0, "1001");
    this->typeQuantity("3");
    EXPECT_EQ(this->panel(1), "3");
    // The accepted row's process number typed over with one of another price.
    this->typeCellAt(0, this->at("gxbh"), "2001");

    struct Case
    {
        const char *process;
        bool listed; // several processes match: their list is left with "取消"
    };
    for (const Case &c : {Case{"50", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.process);
        if (c.listed)
            this->onNextModal([](QWidget *dialog) {
                QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn3"), Qt::LeftButton);
            });
        this->typeProcess(1, c.process);
        EXPECT_EQ(this->takeTexts(), c.listed ? QStringList{} : QStringList{this->noSuchProcess()});
        this->typeQuantity("5");
        EXPECT_EQ(this->takeTexts(), QStringList{QStringLiteral("型号“A100-衬衫”没有编号为“%1”的工序，不能录入数量！"
                                                                "请在工序编号处回车查出工序。")
                                                     .arg(c.process)});
        EXPECT_EQ(this->row(), 1);
        EXPECT_EQ(this->column(), this->at("gxbh"));
        EXPECT_TRUE(dbhouse->qsg->isModified()); // as typed, not written
        EXPECT_EQ(dbhouse->qsg->asString("gxbh"), c.process);
    }

    // The quantity typed over and F2: the save writes the row as typed, then refuses.
    this->typeCellAt(1, this->at("sl"), "6");
    this->press(Qt::Key_F2);
    EXPECT_EQ(this->takeTexts(), QStringList{"第2行的工序不是该行型号的工序，"
                                             "本次没有保存任何数据！请补上或删除这些行后再保存。"});
    EXPECT_EQ(this->scalar("select count(*) from jjgzbak").toInt(), 0);
    EXPECT_EQ(this->rows("select gxbh, gxmc, gxdj, sl from jjgz_sgk order by iid limit 1"),
              QStringList{"2001|整烫|0.5|3"});
    EXPECT_EQ(this->sheetRow(1), QStringList{"1|6"});
    EXPECT_EQ(this->panel(1), "9");
    EXPECT_EQ(this->row(), 1);

    this->typeCellAt(0, this->at("sl"), "4");
    this->pressEnter();
    EXPECT_EQ(this->sheetRow(0), QStringList{"2001|4"});
    EXPECT_EQ(this->panel(1), "10");
}

// What F2 writes of the rows typed, and what it refuses, naming it, with nothing written:
// - a price typed over the process's is kept, and the amount is that price × the quantity;
// - a process number typed over without its lookup brings that process's name, unit and price as the lookup
//   would, and a price typed after it stays;
// - a row the save writes must hold a process of its model whatever its quantity (a listed sheet writes only rows
//   with an amount);
// - with the reminder on, the header's order as typed at the save (no Enter) must name an order and, where the
//   order gives the sheet its model, one of the rows' model; in mode 4 each row's own order must name an order.
//   An order refused is refused before the row being typed is written, so that the over-quantity check never
//   weighs the row against it.
TYPED_TEST(EntryModes, SaveKeepsTypedPricesFollowsTypedProcessesAndRefusesWhatItCannotWrite)
{
    this->addOrderHT002(100);
    const QString refusedRows = "，本次没有保存任何数据！请补上或删除这些行后再保存。";
    const char *wrongOrder = this->Mode == '1' ? "XYZ" : this->Mode == '4' ? "ZZ9" : "HT002";
    const QString orderRefusal = this->Mode == '1' ? "合同/订单号录入不对，没有查到此合同订单号记录！"
                                 : this->Mode == '4'
                                     ? "第1行的合同/订单号没有查到订单记录，本次没有保存任何数据！"
                                       "请改正这些行的合同/订单号后再保存。"
                                     : "合同/订单号“HT002”是型号“B200-裤子”的订单，不是型号“A100-衬衫”的订单，"
                                       "本次没有保存任何数据！请改正合同/订单号后再保存。";
    struct Case
    {
        const char *name;
        const char *modes; // where the case is typed
        bool reminder;
        std::function<void()> type;
        QStringList texts;
        QStringList saved; // gxbh|gxmc|gxdj|sl|je|djh
        QStringList kept;  // the sheet's rows with a process after the save: gxbh|gxmc|gxdj|dw
    };
    const Case cases[] = {
        {"price kept",
         "1234",
         false,
         [this] {
             this->typeProcess(0, "1001");
             this->typeCellAt(0, this->at("gxdj"), "0.75");
             this->typeQuantity("4");
         },
         {"数据保存成功！"},
         {"1001|裁剪|0.75|4|3|HT001"}},
        {"process refilled",
         "1234",
         false,
         [this] {
             this->typeProcess(0, "1001");
             this->typeQuantity("3");
             this->typeCellAt(0, this->at("gxbh"), "2001");
             this->typeCellAt(0, this->at("gxdj"), "0.75");
             this->typeProcess(1, "1001");
             this->typeQuantity("2");
             this->typeCellAt(1, this->at("gxbh"), "1002");
             this->goTo(2, this->at("gxbh"));
         },
         {"数据保存成功！"},
         {"2001|整烫|0.75|3|2.25|HT001", "1002|缝合|1.2|2|2.4|HT001"}},
        {"row refused",
         "124",
         false,
         [this] {
             this->typeProcess(0, "1001");
             this->typeQuantity("3");
             this->typeProcess(1, "50");
             this->typeProcess(2, "1002");
             this->typeCellAt(2, this->at("gxbh"), "60");
             this->goTo(3, this->at("gxbh"));
         },
         {this->noSuchProcess(), "第2、3行的工序不是该行型号的工序" + refusedRows},
         {},
         {"1001|裁剪|0.35|件", "50||<null>|", "60||<null>|"}},
        {"order refused",
         "1234",
         true,
         [this, wrongOrder] {
             this->typeProcess(0, "1001");
             this->typeQuantity("3");
             this->typeOrder(wrongOrder);
         },
         {orderRefusal},
         {}},
        {"order refused before the row typed is written",
         "1234",
         true,
         [this, wrongOrder] {
             this->typeProcess(0, "1001");
             this->typeCellAt(0, this->at("sl"), "3");
             this->typeOrder(wrongOrder);
         },
         {orderRefusal},
         {}},
        // HT002 allows 100 of A100's 1001: the row typed under it would be over its quantity. Mode 3 lists its
        // rows again under HT002, which they carry.
        {"order of another model refused before the row typed is weighed against it",
         "23",
         true,
         [this] {
             this->typeOrder("HT002");
             if constexpr (TestFixture::Mode == '3') {
                 this->msg().answer(true);
                 this->clickOn(this->form->BitBtn6);
             }
             this->typeProcess(0, "1001");
             this->typeCellAt(0, this->at("sl"), "150");
         },
         this->Mode == '3' ? QStringList{"刚才录入的数据还没有保存(建议先点击保存按钮)，你确定要新增吗？", orderRefusal}
                           : QStringList{orderRefusal},
         {}},
    };
    for (const Case &c : cases) {
        if (!strchr(c.modes, this->Mode))
            continue;
        SCOPED_TRACE(c.name);
        this->startCase(c.reminder);
        c.type();
        this->press(Qt::Key_F2);
        EXPECT_EQ(this->takeTexts(), c.texts);
        EXPECT_EQ(this->rows("select gxbh, gxmc, gxdj, sl, je, djh from jjgzbak order by iid"), c.saved);
        if (!c.kept.isEmpty()) {
            EXPECT_EQ(this->rows("select gxbh, gxmc, gxdj, dw from jjgz_sgk where gxbh<>'' order by iid"), c.kept);
        }
        this->closeSheet();
    }
}

// Model B200 numbers its processes as A100 does, at other names and prices, and its order HT002. Whenever the
// model a row is saved under changes while the row holds a process number (its model cell looked up, its order
// looked up, the order picked for the whole sheet, the header's model), every record saved is its model's
// process: name, unit and price of that number of the new model, a price typed after the change kept; a number
// the new model does not have empties name, unit and price, and the save refuses the row.
TYPED_TEST(EntryModes, ARowWhoseModelChangesTakesThatModelsProcessOrIsRefused)
{
    this->addB200Processes();
    this->addOrderHT002(100);
    // The row's model becomes B200 as the mode changes it: mode 1 and 3 by the row's model lookup, mode 4 by the
    // row's order lookup, mode 2 by the header's order typed with Enter, after which the row is clicked.
    const auto changeModel = [this](int row) {
        if constexpr (TestFixture::Mode == '2') {
            this->replaceText(this->form->Edit3, "HT002");
            this->pressEnter();
            ASSERT_EQ(this->form->Edit1->text(), "B200-裤子");
            this->goTo(row, this->at("gxbh"));
        } else if constexpr (TestFixture::Mode == '4') {
            this->typeCellAt(row, this->at("djh"), "HT002");
            this->pressEnter();
        } else {
            this->typeCellAt(row, this->at("hh"), "B200");
            this->pressEnter();
        }
    };
    const auto leaveRow = [this] { this->goTo(2, this->at("gxbh")); };
    const QString refused = "第1行的工序不是该行型号的工序，本次没有保存任何数据！请补上或删除这些行后再保存。";
    struct Case
    {
        const char *name;
        const char *modes;
        std::function<void()> type;
        QStringList texts;
        QStringList saved; // hh|gxbh|gxmc|dw|gxdj|sl|je
        QStringList kept;  // the sheet's rows of B200 after the save: gxbh|gxmc|dw|gxdj
        bool reminder = false;
    };
    const Case cases[] = {
        {"the new model's process",
         "1234",
         [&] {
             this->typeProcess(0, "1001");
             this->typeQuantity("10");
             changeModel(0);
             leaveRow();
         },
         {"数据保存成功！"},
         {"B200-裤子|1001|剪线|条|0.2|10|2"}},
        {"a price typed after the change",
         "1234",
         [&] {
             this->typeProcess(0, "1001");
             this->typeQuantity("10");
             changeModel(0);
             this->typeCellAt(0, this->at("gxdj"), "0.3");
             leaveRow();
         },
         {"数据保存成功！"},
         {"B200-裤子|1001|剪线|条|0.3|10|3"}},
        {"a number typed over before the change",
         "134",
         [&] {
             this->typeProcess(0, "1001");
             this->typeQuantity("10");
             this->typeCellAt(0, this->at("gxbh"), "3001"); // none of A100's: emptied
             changeModel(0);
             leaveRow();
         },
         {"数据保存成功！"},
         {"B200-裤子|3001|锁边|条|0.2|10|2"}},
        {"a number the new model does not have",
         "1234",
         [&] {
             this->typeProcess(0, "2001");
             this->typeQuantity("3");
             changeModel(0);
             leaveRow();
         },
         {refused},
         {},
         {"2001|||<null>"}},
        // With the reminder on, such a row is not asked about over its order when F2 writes it: the save refuses it.
        {"a number the new model does not have, the reminder on",
         "1234",
         [&] {
             this->typeProcess(0, "2001");
             this->typeQuantity("3");
             changeModel(0);
         },
         {refused},
         {},
         {"2001|||<null>"},
         true},
        {"the model's own lookup",
         "4",
         [&] {
             this->typeProcess(0, "1001");
             this->typeQuantity("10");
             this->typeCellAt(0, this->at("hh"), "B200");
             this->pressEnter();
             leaveRow();
         },
         {"数据保存成功！"},
         {"B200-裤子|1001|剪线|条|0.2|10|2"}},
        {"the order picked for the sheet",
         "1",
         [&] {
             this->typeProcess(0, "1002");
             this->typeQuantity("4");
             this->typeProcess(1, "2001");
             this->typeQuantity("2");
             this->typeOrder("HT002");
             this->pressEnter();
             // The amounts shown follow the prices.
             EXPECT_EQ(this->rows("select hh, gxmc, dw, gxdj, je from jjgz_sgk where gxbh<>'' order by iid"),
                       (QStringList{"B200-裤子|车缝|条|1.6|6.4", "B200-裤子|||<null>|0"}));
             this->typeCellAt(1, this->at("gxbh"), "1001");
             leaveRow();
         },
         {"数据保存成功！"},
         {"B200-裤子|1002|车缝|条|1.6|4|6.4", "B200-裤子|1001|剪线|条|0.2|2|0.4"}},
    };
    for (const Case &c : cases) {
        if (!strchr(c.modes, this->Mode))
            continue;
        SCOPED_TRACE(c.name);
        this->answerOverQuantity(false);
        this->startCase(c.reminder);
        c.type();
        this->press(Qt::Key_F2);
        EXPECT_EQ(this->prompts, QStringList{});
        EXPECT_EQ(this->takeTexts(), c.texts);
        EXPECT_EQ(this->rows("select hh, gxbh, gxmc, dw, gxdj, sl, je from jjgzbak order by iid"), c.saved);
        if (!c.kept.isEmpty()) {
            EXPECT_EQ(
                this->rows("select gxbh, gxmc, dw, gxdj from jjgz_sgk where hh='B200-裤子' and gxbh<>'' order by iid"),
                c.kept);
        }
        this->closeSheet();
    }
}

// Model B200 numbers its processes as A100 does, at other names and prices, under its order HT002. After a row is
// typed and another after it under another employee (mode 2), order (mode 4) or model (modes 1 and 3), the earlier
// row is corrected through a lookup: every record saved keeps its own employee, workshop, order and model, and
// holds its model's process.
TYPED_TEST(EntryModes, ALookupThatCorrectsARowKeepsThatRowsOwnEmployeeOrderAndModel)
{
    this->addB200Processes();
    this->addOrderHT002(100);
    QStringList saved; // ygbh|ygxm|bmmc|djh|hh|gxbh|gxmc|gxdj|sl
    if constexpr (TestFixture::Mode == '1') {
        // The order's model on every row; row 1's model typed over, then two of its processes ticked at once.
        this->openScreen();
        this->chooseEmployee("1001");
        this->replaceText(this->form->Edit3, "HT001");
        this->pressEnter();
        this->enterAt(0, "hh", "B200");
        this->onNextModal([this](QWidget *dialog) {
            auto *list = dialog->findChild<GridPackView *>("dbgrid3");
            ASSERT_EQ(list->model()->rowCount(), 2);
            this->tick(list, 0);
            this->tick(list, 1);
            QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
        });
        this->enterAt(0, "gxbh", "100");
        this->enterAt(0, "sl", "2");
        this->enterAt(1, "sl", "3");
        saved = QStringList{"1001|王小明|缝纫车间|HT001|B200-裤子|1001|剪线|0.2|2",
                            "1001|王小明|缝纫车间|HT001|B200-裤子|1002|车缝|1.6|3"};
    } else if constexpr (TestFixture::Mode == '2') {
        // Row 1's workshop typed over; row 2 another employee's; row 1's process number retyped.
        this->startSheet();
        this->enterAt(0, "ygbh", "1001");
        this->enterAt(0, "bmmc", "后整车间");
        this->enterAt(0, "gxbh", "1001");
        this->typeQuantity("10");
        this->enterAt(1, "ygbh", "1002");
        this->enterAt(1, "gxbh", "1002");
        this->typeQuantity("5");
        this->enterAt(0, "gxbh", "1002");
        this->pressEnter(); // the quantity as it was
        saved = QStringList{"1001|王小明|后整车间|HT001|A100-衬衫|1002|缝合|1.2|10",
                            "1002|李华|裁剪车间|HT001|A100-衬衫|1002|缝合|1.2|5"};
    } else if constexpr (TestFixture::Mode == '3') {
        // The listed row 1001 moved to B200 by its model lookup, then Enter on its process number.
        this->startSheet();
        this->enterAt(0, "hh", "B200");
        this->pressEnter();
        this->typeCellEnter(this->at("ygbh"), "1001");
        this->typeQuantity("4");
        saved = QStringList{"1001|王小明|缝纫车间|HT001|B200-裤子|1001|剪线|0.2|4"};
    } else {
        // Row 1 under HT001, row 2 under HT002; row 1's process number retyped.
        this->startSheet();
        this->typeProcess(0, "1001");
        this->typeQuantity("3");
        this->enterAt(1, "djh", "HT002");
        this->enterAt(1, "gxbh", "1002");
        this->typeQuantity("1");
        this->enterAt(0, "gxbh", "1002");
        this->pressEnter();
        saved = QStringList{"1001|王小明|缝纫车间|HT001|A100-衬衫|1002|缝合|1.2|3",
                            "1001|王小明|缝纫车间|HT002|B200-裤子|1002|车缝|1.6|1"};
    }
    EXPECT_EQ(this->takeTexts(), QStringList{});
    this->press(Qt::Key_F2);
    EXPECT_EQ(this->takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(this->rows("select ygbh, ygxm, bmmc, djh, hh, gxbh, gxmc, gxdj, sl from jjgzbak order by iid"), saved);
}

// An employee number typed without its lookup (no Enter) where the mode takes the employee, the header's (modes 1
// and 4) or the row's (modes 2 and 3), after the sheet's row was written under employee 1001 王小明: F2 saves a
// number on file, matched without regard to case, with that employee's name, workshop and initials, whatever name
// shows beside it. A number on no file, a part of one included, is refused with nothing written, the cursor on it.
TYPED_TEST(EntryModes, AnEmployeeNumberTypedWithoutItsLookupIsLookedUpByTheSave)
{
    this->run("insert into ryk (ygbh, ygxm, pyzjh, bmmc) values ('E04', '赵六', 'zl', '二车间')");
    constexpr bool RowEmployee = TestFixture::Mode == '2' || TestFixture::Mode == '3';
    const auto typeEmployee = [this](const QString &number, const QString &name) {
        if constexpr (RowEmployee) {
            this->typeCellAt(0, this->at("ygbh"), number);
            if (!name.isEmpty())
                this->typeCellAt(0, this->at("ygxm"), name);
        } else {
            this->replaceText(this->form->Edit1, number);
            if (!name.isEmpty())
                this->replaceText(this->form->Edit10, name);
        }
    };
    const auto refusal = [](const QString &number) {
        return RowEmployee ? QStringLiteral("第1行的员工编号“%1”没有员工信息，本次没有保存任何数据！"
                                            "请改正或删除这些行后再保存。")
                                 .arg(number)
                           : QStringLiteral("员工编号“%1”没有员工信息，本次没有保存任何数据！请改正员工编号后再保存。")
                                 .arg(number);
    };
    struct Case
    {
        const char *number;
        const char *name; // typed by hand beside it
        QString saved;    // ygbh|ygxm|pyzjh|bmmc; none: refused
    };
    for (const Case &c : {Case{"1002", "", "1002|李华|lh|裁剪车间"}, Case{"e04", "", "E04|赵六|zl|二车间"},
                          Case{"1002", "王五", "1002|李华|lh|裁剪车间"}, Case{"E99", "", {}}, Case{"100", "", {}},
                          Case{"E99", "王五", {}}, Case{"E%1", "", {}}}) {
        SCOPED_TRACE(std::string(c.number) + " " + c.name);
        this->startCase(false);
        this->typeProcess(0, "1001");
        this->typeQuantity("3");
        typeEmployee(c.number, QString::fromUtf8(c.name));
        this->press(Qt::Key_F2);
        if (!c.saved.isEmpty()) {
            EXPECT_EQ(this->takeTexts(), QStringList{"数据保存成功！"});
            EXPECT_EQ(this->rows("select ygbh, ygxm, pyzjh, bmmc from jjgzbak"), QStringList{c.saved});
        } else {
            EXPECT_EQ(this->takeTexts(), QStringList{refusal(c.number)});
            EXPECT_EQ(this->scalar("select count(*) from jjgzbak").toInt(), 0);
            if constexpr (RowEmployee) {
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(this->grid()));
                EXPECT_EQ(this->row(), 0);
                EXPECT_EQ(this->column(), this->at("ygbh"));
            } else {
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(this->form->Edit1));
            }
        }
        this->closeSheet();
    }
}

// The header's employee looked up and saved, the save empties the header: the same number typed again without its
// lookup is looked up by the next save as any other.
TYPED_TEST(EntryModes, TheHeadersNumberTypedAgainAfterASaveIsLookedUp)
{
    if constexpr (TestFixture::ModelSheet) {
        GTEST_SKIP() << "the rows give the employee";
    } else {
        this->startCase(false);
        this->typeProcess(0, "1001");
        this->typeQuantity("3");
        this->press(Qt::Key_F2);
        EXPECT_EQ(this->takeTexts(), QStringList{"数据保存成功！"});
        this->replaceText(this->form->Edit1, "1001");
        this->press(Qt::Key_F2);
        EXPECT_EQ(this->takeTexts(), QStringList{"没有可保存的数据：没有一行同时有员工和工序！"});
        EXPECT_EQ(this->form->Edit10->text() + "|" + this->form->Edit11->text(), "王小明|缝纫车间");
    }
}

// With the reminder on, a row is weighed against an order only when the save would accept that order for it: never
// against an order not on file, nor (where a row is saved only under its own model's order) another model's. Such a
// row is written without a question when the cursor leaves it, and the save refuses the sheet, keeping the row;
// clicking "保存F2" saves exactly as F2 does. The order is typed over once the row has its process, and the
// quantity after it.
TYPED_TEST(EntryModes, NoOverQuantityQuestionAgainstAnOrderTheSaveRefuses)
{
    // HT002 allows 5 pieces of B200; ZZ9 is no order.
    this->addOrderHT002(5);
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    this->answerOverQuantity(false);
    const QString notOnFile = this->Mode == '4' ? "第1行的合同/订单号没有查到订单记录，本次没有保存任何数据！"
                                                  "请改正这些行的合同/订单号后再保存。"
                                                : "合同/订单号录入不对，没有查到此合同订单号记录！";
    const QString otherModel = this->Mode == '4'
                                   ? "第1行的合同/订单号不是该行型号的订单，本次没有保存任何数据！"
                                     "请改正这些行的合同/订单号后再保存。"
                                   : "合同/订单号“HT002”是型号“B200-裤子”的订单，不是型号“A100-衬衫”的订单，"
                                     "本次没有保存任何数据！请改正合同/订单号后再保存。";
    const auto clickSave = [this] { this->clickOn(this->form->template findChild<QPushButton *>("spSkinButton3")); };
    const auto leaveRowThenF2 = [this] {
        this->goTo(2, this->at("gxbh"));
        this->press(Qt::Key_F2);
    };
    const auto clickOrderThenF2 = [this] {
        if constexpr (TestFixture::Mode != '4')
            this->clickOn(this->form->Edit3);
        this->press(Qt::Key_F2);
    };
    struct Case
    {
        const char *name;
        const char *modes;
        const char *order;
        std::function<void()> leave;
        QString refusal;
    };
    const Case cases[] = {
        {"not on file, the row left", "1234", "ZZ9", leaveRowThenF2, notOnFile},
        {"not on file, 保存F2 clicked", "1234", "ZZ9", clickSave, notOnFile},
        {"another model's, 保存F2 clicked", "234", "HT002", clickSave, otherModel},
        {"another model's, the row left", "4", "HT002", leaveRowThenF2, otherModel},
        {"another model's, the order edit clicked", "23", "HT002", clickOrderThenF2, otherModel},
    };
    for (const Case &c : cases) {
        if (!strchr(c.modes, this->Mode))
            continue;
        SCOPED_TRACE(c.name);
        this->prompts.clear();
        this->startSheet();
        // Mode 3: the sheet is listed again under the other model's order, before the row is typed.
        const bool listedUnder = this->Mode == '3' && QLatin1String(c.order) == QLatin1String("HT002");
        if constexpr (TestFixture::Mode == '3') {
            if (listedUnder) {
                this->typeOrder(c.order);
                this->msg().answer(true);
                this->clickOn(this->form->BitBtn6);
                EXPECT_EQ(this->takeTexts(),
                          QStringList{"刚才录入的数据还没有保存(建议先点击保存按钮)，你确定要新增吗？"});
            }
        }
        this->typeProcess(0, "1001");
        if (!listedUnder)
            this->typeOrder(c.order);
        this->typeCellAt(0, this->at("sl"), "9");
        c.leave();
        EXPECT_EQ(this->prompts, QStringList{});
        EXPECT_EQ(this->takeTexts(), QStringList{c.refusal});
        EXPECT_EQ(this->scalar("select count(*) from jjgzbak").toInt(), 0);
        Dataset *qsg = dbhouse->qsg;
        EXPECT_EQ(qsg->valueAt(0, qsg->fieldIndex("gxbh")).toString() + "|" +
                      qsg->valueAt(0, qsg->fieldIndex("sl")).toString(),
                  "1001|9");
        this->closeSheet();
    }
}

// An accepted row over its order is asked about once, when it is written with a change of its model, process,
// order or quantity: clicking it again, or "删除一条" on it, asks nothing more; "删除一条" asks only its own question
// on a changed row too; the change written is asked about, and "取消保存" gives the row back as it was accepted.
TYPED_TEST(EntryModes, AnAcceptedRowIsAskedAboutOnlyWhenItChanges)
{
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    this->startSheet();
    this->answerOverQuantity(true);
    this->typeProcess(0, "1001");
    this->typeQuantity("120");
    EXPECT_EQ(this->prompts, QStringList{"超过数量为：20  是否还要保存，如果要保存请点击 继续保存 按钮！"});

    this->prompts.clear();
    this->goTo(1, this->at("gxbh"));
    this->goTo(0, this->at("gxbh"));
    this->goTo(0, this->at("sl"));
    this->msg().answer(false);
    this->clickOn(this->form->template findChild<QPushButton *>("spSkinButton4"));
    EXPECT_EQ(this->prompts, QStringList{});
    EXPECT_EQ(this->takeTexts(), QStringList{"您确定要删除工序编号为：1001的记录吗？"});
    EXPECT_EQ(this->sheetRow(0), QStringList{"1001|120"});

    // Changed, the row is left to "删除一条" as it is; written, it is asked about again.
    this->answerOverQuantity(false);
    this->typeCellAt(0, this->at("sl"), "121");
    this->msg().answer(false);
    this->clickOn(this->form->template findChild<QPushButton *>("spSkinButton4"));
    EXPECT_EQ(this->prompts, QStringList{});
    EXPECT_EQ(this->takeTexts(), QStringList{"您确定要删除工序编号为：1001的记录吗？"});
    this->goTo(1, this->at("gxbh"));
    EXPECT_EQ(this->prompts, QStringList{"超过数量为：21  是否还要保存，如果要保存请点击 继续保存 按钮！"});
    EXPECT_EQ(this->sheetRow(0), QStringList{"1001|120"});
    EXPECT_FALSE(dbhouse->qsg->isModified());
}

// Order HT001 allows 200 of process 1002 (twice per piece), of which 150 are saved: 50 reach the limit exactly and
// are accepted without a question; one more is excess, and "取消保存" gives the row back the 50 it held, the cursor
// staying on its quantity.
TYPED_TEST(EntryModes, OrderLimitIsReachedExactlyAndOneMoreIsRefused)
{
    this->run("insert into jjgzbak (ygbh, hh, gxbh, djh, sl, gxdj) values "
              "('1002', 'A100-衬衫', '1002', 'HT001', 150, 1.2)");
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    this->startSheet();
    this->answerOverQuantity(false);
    this->typeProcess(0, "1002");
    struct Case
    {
        const char *quantity;
        QStringList prompts;
    };
    for (const Case &c :
         {Case{"50", {}}, Case{"51", {"超过数量为：1  是否还要保存，如果要保存请点击 继续保存 按钮！"}}}) {
        SCOPED_TRACE(c.quantity);
        this->prompts.clear();
        this->typeCellAt(0, this->at("sl"), c.quantity);
        this->pressEnter();
        EXPECT_EQ(this->prompts, c.prompts);
        EXPECT_EQ(this->sheetRow(0), QStringList{"1002|50"});
        EXPECT_EQ(this->panel(1), "50");
    }
    EXPECT_EQ(this->row(), 0);
    EXPECT_EQ(this->column(), this->at("sl"));
    EXPECT_FALSE(dbhouse->qsg->isModified());
    EXPECT_EQ(dbhouse->qsg->asFloat("sl"), 50.0);
}

// With the reminder on, F2 asks about every total of a process under the order it writes the rows under that is over
// its limit and was not asked about when written, one question per process naming its rows: a row written while the
// reminder was off, a row written before it had its employee (mode 2), the rows of a sheet whose header order was
// typed over after they were written, and (mode 1) picked with Enter, which gives every row the order's model. Each
// kept with "继续保存", the sheet is saved under that order.
TYPED_TEST(EntryModes, TheSaveAsksAboutEveryTotalOverItsOrderThatNoWriteAskedAbout)
{
    this->addB200Processes();
    this->addOrderHT002(5);
    this->addOrder("HT003", "A100-衬衫", 30);
    const QString keep = "  是否还要保存，如果要保存请点击 继续保存 按钮！";
    struct Case
    {
        const char *name;
        const char *modes;
        std::function<void()> type;
        QStringList texts;     // before the save's own
        QStringList questions; // line 1|line 2
        QStringList saved;     // hh|gxbh|sl|djh
    };
    const Case cases[] = {
        {"written while the reminder was off",
         "1234",
         [this] {
             dbhouse->MaxQtyReminder = QStringLiteral("否");
             this->typeProcess(0, "1001");
             this->typeQuantity("150");
             dbhouse->MaxQtyReminder = QStringLiteral("是");
         },
         {},
         {"第1行 产品名称:A100-衬衫 工序名称:裁剪|超过数量为：50" + keep},
         {"A100-衬衫|1001|150|HT001"}},
        {"written before its employee",
         "2",
         [this] {
             this->enterAt(0, "gxbh", "1001");
             this->typeQuantity("150");
             this->press(Qt::Key_F2);
             this->enterAt(0, "ygbh", "1001");
         },
         {"第1行有数量但没有员工，本次没有保存任何数据！请补上或删除这些行后再保存。"},
         {"第1行 产品名称:A100-衬衫 工序名称:裁剪|超过数量为：50" + keep},
         {"A100-衬衫|1001|150|HT001"}},
        {"the header's order typed over",
         "123",
         [this] {
             this->typeProcess(0, "1001");
             this->typeQuantity("60");
             this->typeProcess(1, "1002");
             this->typeQuantity("70");
             this->typeOrder("HT003");
         },
         {},
         {"第1行 产品名称:A100-衬衫 工序名称:裁剪|超过数量为：30" + keep,
          "第2行 产品名称:A100-衬衫 工序名称:缝合|超过数量为：10" + keep},
         {"A100-衬衫|1001|60|HT003", "A100-衬衫|1002|70|HT003"}},
        {"the order of another model picked for the sheet",
         "1",
         [this] {
             this->typeProcess(0, "1001");
             this->typeQuantity("6");
             this->typeProcess(1, "1002");
             this->typeQuantity("7");
             this->typeOrder("HT002");
             this->pressEnter();
         },
         {},
         {"第1行 产品名称:B200-裤子 工序名称:剪线|超过数量为：1" + keep,
          "第2行 产品名称:B200-裤子 工序名称:车缝|超过数量为：2" + keep},
         {"B200-裤子|1001|6|HT002", "B200-裤子|1002|7|HT002"}},
    };
    this->answerOverQuantity(true);
    for (const Case &c : cases) {
        if (!strchr(c.modes, this->Mode))
            continue;
        SCOPED_TRACE(c.name);
        this->startCase();
        c.type();
        this->press(Qt::Key_F2);
        EXPECT_EQ(this->takeTexts(), c.texts + QStringList{"数据保存成功！"});
        EXPECT_EQ(this->questions(), c.questions);
        EXPECT_EQ(this->rows("select hh, gxbh, sl, djh from jjgzbak order by iid"), c.saved);
        this->closeSheet();
    }
}

// "取消保存" on a question of the save ends the save: nothing is written and no success is said; the sheet stays,
// the cursor on the row asked about, which is left as "取消保存" leaves it anywhere else. An accepted row whose
// quantity was typed over goes back to its accepted quantity; a new row goes (mode 3: keeps its process with the
// quantity 0); a written row asked about by the save stays as written. Row 1 holds 1002 × 2, within its order.
TYPED_TEST(EntryModes, CancellingAQuestionOfTheSaveEndsTheSave)
{
    const QString cancel = "  是否还要保存，如果要保存请点击 继续保存 按钮！";
    struct Case
    {
        const char *name;
        std::function<void()> type;
        QString question;
        QString current;    // gxbh|sl of the row the cursor is on
        bool pending;       // that row still holds a change not written
        int quantitiesKept; // sheet rows written with a quantity
    };
    const Case cases[] = {
        {"an accepted quantity typed over",
         [this] {
             this->typeProcess(1, "1001");
             this->typeQuantity("1");
             this->typeCellAt(1, this->at("sl"), "200");
         },
         "第2行 产品名称:A100-衬衫 工序名称:裁剪|超过数量为：100" + cancel, "1001|1", false, 2},
        {"a new row",
         [this] {
             this->typeProcess(1, "1001");
             this->typeCellAt(1, this->at("sl"), "150");
         },
         "第2行 产品名称:A100-衬衫 工序名称:裁剪|超过数量为：50" + cancel, this->Mode == '3' ? "1001|0" : "|",
         this->Mode == '3', 1},
        {"a row written while the reminder was off",
         [this] {
             dbhouse->MaxQtyReminder = QStringLiteral("否");
             this->typeProcess(1, "1001");
             this->typeQuantity("150");
             dbhouse->MaxQtyReminder = QStringLiteral("是");
         },
         "第2行 产品名称:A100-衬衫 工序名称:裁剪|超过数量为：50" + cancel, "1001|150", false, 2},
    };
    this->answerOverQuantity(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        this->startCase();
        this->typeProcess(0, "1002");
        this->typeQuantity("2");
        c.type();
        this->press(Qt::Key_F2);
        EXPECT_EQ(this->questions(), QStringList{c.question});
        EXPECT_EQ(this->takeTexts(), QStringList{});
        EXPECT_EQ(this->scalar("select count(*) from jjgzbak").toInt(), 0);
        EXPECT_EQ(this->row(), 1);
        EXPECT_EQ(dbhouse->qsg->asString("gxbh") + "|" + dbhouse->qsg->asString("sl"), c.current);
        EXPECT_EQ(dbhouse->qsg->isModified(), c.pending);
        EXPECT_EQ(this->scalar("select count(*) from jjgz_sgk where sl<>0").toInt(), c.quantitiesKept);
        this->closeSheet();
    }
}

// The question weighs the order's whole total, whatever the other rows did to it since a row was weighed: a row
// zeroed and typed back, a negative row raised to 0, each asked about at the write that raises the total past the
// limit; a negative row deleted, asked about at the save, naming the row. Order HT001 allows 100 of 1001; row 1 is
// written first.
TYPED_TEST(EntryModes, TheQuestionWeighsTheOrdersWholeTotal)
{
    const QString keep = "  是否还要保存，如果要保存请点击 继续保存 按钮！";
    const auto deleteFirstRow = [this] {
        this->goTo(0, this->at("gxbh"));
        this->msg().answer(true);
        this->clickOn(this->form->template findChild<QPushButton *>("spSkinButton4"));
        EXPECT_EQ(this->takeTexts(), QStringList{"您确定要删除工序编号为：1001的记录吗？"});
    };
    struct Case
    {
        const char *name;
        const char *first; // row 1's quantity
        std::function<void()> change;
        QStringList questions; // line 1|line 2
        QStringList saved;     // the quantities saved, in the order of the sheet
    };
    const Case cases[] = {
        {"a row zeroed and typed back",
         "60",
         [this] {
             this->typeCellAt(0, this->at("sl"), "0");
             this->typeProcess(1, "1001");
             this->typeQuantity("60");
             this->typeCellAt(0, this->at("sl"), "60");
             this->pressEnter();
         },
         {"产品名称:A100-衬衫 工序名称:裁剪|超过数量为：20" + keep},
         {"60", "60"}},
        {"a negative row raised to 0",
         "-20",
         [this] {
             this->typeProcess(1, "1001");
             this->typeQuantity("110");
             this->typeCellAt(0, this->at("sl"), "0");
             this->goTo(2, this->at("gxbh"));
         },
         // Mode 3 saves no row without an amount: the row at 0 is not the order's, and the save asks.
         {(this->Mode == '3' ? "第2行 " : "") + QString("产品名称:A100-衬衫 工序名称:裁剪|超过数量为：10") + keep},
         {"110"}},
        {"a negative row deleted",
         "-20",
         [this, deleteFirstRow] {
             this->typeProcess(1, "1001");
             this->typeQuantity("110");
             deleteFirstRow();
         },
         {"第1行 产品名称:A100-衬衫 工序名称:裁剪|超过数量为：10" + keep},
         {"110"}},
    };
    this->answerOverQuantity(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        this->startCase();
        this->typeProcess(0, "1001");
        this->typeQuantity(c.first);
        c.change();
        this->press(Qt::Key_F2);
        EXPECT_EQ(this->takeTexts(), QStringList{"数据保存成功！"});
        EXPECT_EQ(this->questions(), c.questions);
        EXPECT_EQ(this->rows("select sl from jjgzbak where sl<>0 order by iid"), c.saved);
        this->closeSheet();
    }
}

// A save that will refuse asks nothing: a row with a quantity that cannot be saved (modes 1, 2 and 4: no process;
// mode 3: no employee) is named before the row typed over the order's limit is weighed.
TYPED_TEST(EntryModes, ASaveThatRefusesAsksNothing)
{
    this->answerOverQuantity(true);
    this->startCase();
    this->typeCellAt(0, this->at("sl"), "5");
    this->typeProcess(1, "1001");
    this->typeCellAt(1, this->at("sl"), "150");
    this->press(Qt::Key_F2);
    EXPECT_EQ(this->questions(), QStringList{});
    EXPECT_EQ(this->takeTexts(),
              QStringList{(this->Mode == '3' ? QString("第1行有数量但没有员工") : QString("第1行有数量但没有工序")) +
                          "，本次没有保存任何数据！请补上或删除这些行后再保存。"});
    EXPECT_EQ(this->scalar("select count(*) from jjgzbak").toInt(), 0);
}

// With the reminder on, where the header's order is one of the sheet's model, the save names the rows of another
// model and says how to mend them: a listed row moved to another model (mode 3), a row written before the header's
// order, and with it the sheet's model, changed (mode 2). Nothing is written; the row under the order's model, the
// sheet is saved.
TYPED_TEST(EntryModes, RowsOfAnotherModelThanTheHeadersOrderAreNamed)
{
    if (!this->ModelSheet)
        GTEST_SKIP() << "the header names no model";
    this->addB200Processes();
    this->addOrderHT002(100);
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    this->startSheet();
    this->typeProcess(0, "1001");
    this->typeQuantity("4");
    QString refusal;
    int row = 0;
    if constexpr (TestFixture::Mode == '3') {
        this->enterAt(1, "hh", "B200");
        this->pressEnter();
        this->typeCellEnter(this->at("ygbh"), "1001");
        this->typeQuantity("3");
        refusal = "第2行的型号不是订单的型号（合同/订单号“HT001”是型号“A100-衬衫”的订单），本次没有保存任何数据！"
                  "请把这些行的型号改成“A100-衬衫”，或改正合同/订单号后再保存。";
        row = 1;
    } else if constexpr (TestFixture::Mode == '2') {
        this->replaceText(this->form->Edit3, "HT002");
        this->pressEnter();
        refusal = "第1行的型号不是订单的型号（合同/订单号“HT002”是型号“B200-裤子”的订单），本次没有保存任何数据！"
                  "请把这些行的型号改成“B200-裤子”，或改正合同/订单号后再保存。";
    }
    this->press(Qt::Key_F2);
    EXPECT_EQ(this->takeTexts(), QStringList{refusal});
    EXPECT_EQ(this->scalar("select count(*) from jjgzbak").toInt(), 0);
    EXPECT_EQ(this->row(), row);
    EXPECT_EQ(this->column(), this->at("hh"));

    // Mode 3: the row's model looked up again; mode 2: the row written again, which gives it the header's model.
    QStringList saved;
    if constexpr (TestFixture::Mode == '3') {
        this->enterAt(1, "hh", "A100");
        saved = QStringList{"A100-衬衫|1001|裁剪|4", "A100-衬衫|1002|缝合|3"};
    } else {
        this->goTo(0, this->at("gxbh"));
        saved = QStringList{"B200-裤子|1001|剪线|4"};
    }
    this->press(Qt::Key_F2);
    EXPECT_EQ(this->takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(this->rows("select hh, gxbh, gxmc, sl from jjgzbak order by iid"), saved);
}

} // namespace
