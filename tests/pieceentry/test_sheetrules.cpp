#include <QComboBox>
#include <QLineEdit>

#include "core/apperror.h"
#include "core/data/tdbhouse.h"
#include "fixture/apptest.h"
#include "pieceentry/entrysheet.h"
#include "pieceentry/sheetrules.h"

namespace {

// Over a sheet of two rows; order HT001 allows 10 of process 1001 of A100 (coefficient 1). The header is a few
// edits of the test's own; the rules write the sheet's rows while the test hands them to it.
class SheetRulesTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        run("insert into sgkgx (hh, gxbh, gxmc, gxdj, xs) values ('A100', '1001', '裁剪', 0.5, 1)");
        run("insert into x_ddb (htbh, hh, zsl) values ('HT001', 'A100', 10)");
        EntrySheet::AddBlankRows(2);
        EntrySheet::Reopen();
        dbhouse->MaxQtyReminder = QStringLiteral("是");
        month.setEditable(true);
        rules.confirmExcess = [this](const QString &line1, const QString &line2) {
            prompts << line1 + " / " + line2;
            return keep;
        };
        rules.refused = [this](const QString &field) { focused = field; };
    }
    void TearDown() override
    {
        dbhouse->qsg->cancel();
        dbhouse->qsg->beforePost = [](Dataset &) { throw Abort(); };
        dbhouse->qsg->afterPost = nullptr;
        AppTest::TearDown();
    }
    void handRulesToSheet()
    {
        dbhouse->qsg->beforePost = [this](Dataset &sheet) { rules.beforeWrite(sheet, &accepted); };
    }
    void setHeader(const QString &order = "HT001")
    {
        employee.setText("1001");
        name.setText("王小明");
        workshop.setText("缝纫车间");
        this->order.setText(order);
        date.setText("2026-03-05");
        year.setText("2026");
        month.setEditText("03");
    }

    // The first sheet row typed with an employee, a process and a quantity, then posted.
    bool postRow(double quantity, const QString &djh = QString())
    {
        Dataset *qsg = dbhouse->qsg;
        qsg->first();
        qsg->setValue("ygbh", "1001");
        qsg->setValue("hh", "A100");
        qsg->setValue("gxbh", "1001");
        qsg->setValue("gxmc", "裁剪");
        qsg->setValue("gxdj", 0.5);
        qsg->setValue("sl", quantity);
        if (!djh.isNull())
            qsg->setValue("djh", djh);
        return qsg->post();
    }

    QLineEdit employee, name, workshop, order, date, year;
    QComboBox month;
    SheetRules rules;
    AcceptedTotals accepted;
    QStringList prompts;
    bool keep = false;
    QString focused;
};

TEST_F(SheetRulesTest, WithoutAnEntryScreenThePostIsRefused)
{
    EXPECT_FALSE(postRow(3));
    EXPECT_TRUE(dbhouse->qsg->isModified());
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl is not null").toInt(), 0);
}

TEST_F(SheetRulesTest, RequiredHeaderCopiedHeaderAndTheAmount)
{
    rules.required = &employee;
    rules.requiredMessage = "员工编号不能为空！";
    rules.copied = {{"rq", &date},       {"nf", &year},   {"yf", &month},     {"djh", &order},
                    {"ygbh", &employee}, {"ygxm", &name}, {"bmmc", &workshop}};
    rules.order = &order;
    handRulesToSheet();
    EXPECT_FALSE(postRow(3));
    EXPECT_EQ(takeTexts(), QStringList{"员工编号不能为空！"});

    setHeader();
    EXPECT_TRUE(postRow(3));
    EXPECT_EQ(rows("select ygbh, ygxm, bmmc, djh, rq, nf, yf, je from jjgz_sgk where sl=3"),
              QStringList{"1001|王小明|缝纫车间|HT001|2026-03-05 00:00:00|2026|3|1.5"});
    EXPECT_EQ(dbhouse->qsg->asFloat("je2"), 1.5);

    year.setText("二〇二六");
    EXPECT_THROW(postRow(4), ConversionError);
    EXPECT_EQ(scalar("select sl from jjgz_sgk where ygbh='1001'").toDouble(), 3.0);
}

// A row is weighed only against an order the save accepts for it: never against an order number that x_ddb does
// not hold (the empty one included), nor, where rows are kept to their model's orders, against another model's. Such
// a row is written without a question; an order of another model is weighed against where rows are not kept so.
TEST_F(SheetRulesTest, OnlyAnOrderTheSaveAcceptsIsWeighedAgainst)
{
    run("insert into x_ddb (htbh, hh, zsl) values ('HB001', 'B200', 1)");
    rules.copied = {{"djh", &order}};
    rules.order = &order;
    handRulesToSheet();
    struct Case
    {
        const char *order;
        bool orderOfRowsModel;
        QStringList prompts;
    };
    const Case cases[] = {
        {"HT999", false, {}},
        {"", false, {}},
        {"HB001", true, {}},
        {"HB001",
         false,
         {"产品名称:A100 工序名称:裁剪 / 超过数量为：5  是否还要保存，如果要保存请点击 继续保存 按钮！"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.order) + (c.orderOfRowsModel ? " kept to its model" : ""));
        rules.orderOfRowsModel = c.orderOfRowsModel;
        setHeader(c.order);
        prompts.clear();
        EXPECT_EQ(postRow(3 + (&c - cases)), c.prompts.isEmpty());
        EXPECT_EQ(prompts, c.prompts);
    }
}

// A write is asked about only when it raises its order's total above the limit and above the total the clerk kept:
// writing the row again as it was, lowering it, or raising it back to what was kept asks nothing; a write while the
// reminder is off asks nothing, nor does writing that row again once it is on (the save weighs it).
TEST_F(SheetRulesTest, AWriteIsAskedAboutOnlyWhenItRaisesTheTotalPastWhatWasKept)
{
    rules.copied = {{"djh", &order, HeaderField::WrittenAndSaved}};
    rules.order = &order;
    keep = true;
    handRulesToSheet();
    setHeader();
    dbhouse->MaxQtyReminder = QStringLiteral("否");
    EXPECT_TRUE(postRow(12));
    dbhouse->MaxQtyReminder = QStringLiteral("是");
    Dataset *qsg = dbhouse->qsg;
    qsg->edit();
    EXPECT_TRUE(qsg->post());
    EXPECT_EQ(prompts, QStringList{});
    struct Step
    {
        double quantity;
        const char *excess; // of the question asked, or none
    };
    for (const Step &step : {Step{13, "3"}, Step{13, nullptr}, Step{11, nullptr}, Step{13, nullptr}, Step{14, "4"}}) {
        SCOPED_TRACE(step.quantity);
        prompts.clear();
        EXPECT_TRUE(postRow(step.quantity));
        EXPECT_EQ(prompts, step.excess ? QStringList{QStringLiteral("产品名称:A100 工序名称:裁剪 / 超过数量为：%1  "
                                                                    "是否还要保存，如果要保存请点击 继续保存 按钮！")
                                                         .arg(step.excess)}
                                       : QStringList{});
    }
}

// A refusal drops the row, or keeps its process with quantity 0; either way the cursor goes where the rules say.
// A row without a quantity is never checked, however far the order is over its limit.
TEST_F(SheetRulesTest, RefusalDropsOrZeroesTheRowAndNoQuantityIsNeverChecked)
{
    for (const bool drop : {true, false}) {
        SCOPED_TRACE(drop);
        rules.dropRefused = drop;
        rules.refusalField = drop ? "hh" : "sl";
        handRulesToSheet();
        prompts.clear();
        EXPECT_FALSE(postRow(11, "HT001"));
        EXPECT_EQ(prompts, QStringList{"产品名称:A100 工序名称:裁剪 / 超过数量为：1  是否还要保存，如果要保存请点击 "
                                       "继续保存 按钮！"});
        EXPECT_EQ(focused, drop ? "hh" : "sl");
        EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl=11").toInt(), 0);
        EXPECT_EQ(dbhouse->qsg->recordCount(), drop ? 1 : 2);
        if (!drop) {
            EXPECT_TRUE(dbhouse->qsg->isModified());
            EXPECT_EQ(dbhouse->qsg->asFloat("sl"), 0.0);
            EXPECT_TRUE(dbhouse->qsg->post()); // quantity 0: not checked
            EXPECT_EQ(prompts.size(), 1);
        }
        dbhouse->qsg->cancel();
        run("delete from jjgz_sgk");
        EntrySheet::AddBlankRows(2);
        EntrySheet::Reopen();
    }
    run("insert into jjgzbak (hh, gxbh, djh, sl) values ('A100', '1001', 'HT001', 12)");
    prompts.clear();
    EXPECT_TRUE(postRow(0, "HT001"));
    EXPECT_EQ(prompts, QStringList{});
}

// The model and the order may come from the header; the operator is stamped when the rules say so.
TEST_F(SheetRulesTest, ModelFromTheHeaderAndTheOperatorStamp)
{
    QLineEdit model;
    rules.required = &model;
    rules.requiredMessage = "型号/名称不能为空！";
    rules.copied = {{"hh", &model}, {"djh", &order}};
    rules.stampOperator = true;
    rules.model = &model;
    rules.order = &order;
    handRulesToSheet();
    setHeader();
    EXPECT_FALSE(postRow(2));
    EXPECT_EQ(takeTexts(), QStringList{"型号/名称不能为空！"});
    model.setText("A100");
    dbhouse->qsg->setValue("czy", "other");
    EXPECT_TRUE(postRow(2));
    EXPECT_EQ(rows("select hh, djh, czy, je from jjgz_sgk where sl=2"), QStringList{"A100|HT001|qob|1"});
}

TEST_F(SheetRulesTest, BlankRowsAndTotals)
{
    EntrySheet::AddBlankRows(3);
    EXPECT_EQ(rows("select ygbh, hh, gxbh, dw, djh, gxdj, sl, je, nf, rq, czy, bzsm from jjgz_sgk order by iid desc "
                   "limit 1"),
              QStringList{"|||||<null>|<null>|<null>|<null>|<null>|qob|<null>"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 5);
    run("update jjgz_sgk set sl=2, gxdj=0.25 where iid=(select min(iid) from jjgz_sgk)");
    const EntrySheet::Totals totals = EntrySheet::Sum();
    EXPECT_EQ(totals.quantity, 2.0);
    EXPECT_EQ(totals.amount, 0.5);
}

} // namespace
