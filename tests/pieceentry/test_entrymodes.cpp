#include <type_traits>

#include "core/data/tdbhouse.h"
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

    // The grid position of a sheet field on this screen.
    int at(const char *field) const { return this->grid()->datasetModel()->columnOf(QLatin1String(field)); }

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
};

using Screens = ::testing::Types<TFormgzlr2, TFormsglr, TFormgzlr3, TFormgzlr4>;
TYPED_TEST_SUITE(EntryModes, Screens);

// A process number the model does not have, whether the lookup found nothing or its list was left without a pick,
// takes no quantity, nor does a process of another price. Such rows stop the save, named, and nothing is written;
// the totals show the sheet as the save left it, with the row it posted.
TYPED_TEST(EntryModes, QuantityOfARowThatIsNoProcessOfItsModelIsRefused)
{
    this->startSheet();
    this->typeProcess(0, "1001");
    this->typeQuantity("3");
    EXPECT_EQ(this->panel(1), "3");
    // The accepted row's process number typed over with one of another price; the row keeps 1001's price.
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
    EXPECT_EQ(this->takeTexts(), QStringList{"第2行的工序不是该行型号的工序；第1行的工序单价不是该工序的单价，"
                                             "本次没有保存任何数据！请补上或删除这些行后再保存。"});
    EXPECT_EQ(this->scalar("select count(*) from jjgzbak").toInt(), 0);
    EXPECT_EQ(this->sheetRow(0), QStringList{"2001|3"});
    EXPECT_EQ(this->sheetRow(1), QStringList{"1|6"});
    EXPECT_EQ(this->panel(1), "9");
    EXPECT_EQ(this->row(), 0);

    this->typeCellAt(0, this->at("sl"), "4");
    this->pressEnter();
    EXPECT_EQ(this->takeTexts(), QStringList{"工序单价0.35不是型号“A100-衬衫”工序“2001”的单价，不能录入数量！"
                                             "请在工序编号处回车重新查出工序。"});
    EXPECT_EQ(this->sheetRow(0), QStringList{"2001|3"});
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

} // namespace
