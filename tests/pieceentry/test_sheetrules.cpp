#include <QHash>

#include "core/apperror.h"
#include "core/data/entrysheetscreen.h"
#include "core/data/tdbhouse.h"
#include "fixture/apptest.h"

namespace {

// An entry screen as the sheet rules see it: a header of named texts, a focus request and the prompt's answer.
class FakeEntryScreen : public EntrySheetScreen
{
public:
    explicit FakeEntryScreen(int id) : m_id(id) {}
    int entryScreenId() const override { return m_id; }
    QString headerText(const QString &component) const override { return header.value(component); }
    void focusSheetColumn(int position) override { focused = position; }
    bool confirmOverQuantity(const QString &line1, const QString &line2) override
    {
        prompts << line1 + " / " + line2;
        return keep;
    }

    QHash<QString, QString> header;
    int focused = -1;
    bool keep = false;
    QStringList prompts;

private:
    int m_id;
};

// Over a sheet of two rows; order HT001 allows 10 of process 1001 of A100 (coefficient 1).
class SheetRules : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        run("insert into sgkgx (hh, gxbh, gxmc, gxdj, xs) values ('A100', '1001', '裁剪', 0.5, 1)");
        run("insert into x_ddb (htbh, hh, zsl) values ('HT001', 'A100', 10)");
        dbhouse->AddBlankSheetRows(2);
        dbhouse->ReopenSheet();
        dbhouse->MaxQtyReminder = QStringLiteral("是");
    }
    void TearDown() override
    {
        dbhouse->unregisterEntryScreen(&screen);
        AppTest::TearDown();
    }

    // The first sheet row typed with a process and a quantity, then posted.
    bool postRow(double quantity, const QString &djh = QString())
    {
        Dataset *qsg = dbhouse->qsg;
        qsg->first();
        qsg->setValue("hh", "A100");
        qsg->setValue("gxbh", "1001");
        qsg->setValue("gxmc", "裁剪");
        qsg->setValue("gxdj", 0.5);
        qsg->setValue("sl", quantity);
        if (!djh.isNull())
            qsg->setValue("djh", djh);
        return qsg->post();
    }

    FakeEntryScreen screen{1};
};

TEST_F(SheetRules, WithoutAnOpenEntryScreenThePostIsRefused)
{
    dbhouse->EntryScreenId = 1;
    EXPECT_FALSE(postRow(3));
    EXPECT_TRUE(dbhouse->qsg->isModified());
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl is not null").toInt(), 0);
}

TEST_F(SheetRules, ModeOneCopiesTheHeaderAndTheAmount)
{
    dbhouse->EntryScreenId = 1;
    dbhouse->registerEntryScreen(&screen);
    EXPECT_FALSE(postRow(3));
    EXPECT_EQ(takeTexts(), QStringList{"员工编号不能为空！"});

    screen.header = {{"Edit1", "1001"},       {"Edit10", "王小明"}, {"Edit11", "缝纫车间"}, {"Edit3", "HT001"},
                     {"Edit4", "2026-03-05"}, {"Edit5", "2026"},    {"ComboBox1", "03"}};
    EXPECT_TRUE(postRow(3));
    EXPECT_EQ(rows("select ygbh, ygxm, bmmc, djh, rq, nf, yf, je from jjgz_sgk where sl=3"),
              QStringList{"1001|王小明|缝纫车间|HT001|2026-03-05 00:00:00|2026|3|1.5"});
    EXPECT_EQ(dbhouse->qsg->asFloat("je2"), 1.5);

    screen.header["Edit5"] = "二〇二六";
    EXPECT_THROW(postRow(4), ConversionError);
    EXPECT_EQ(scalar("select sl from jjgz_sgk where ygbh='1001'").toDouble(), 3.0);
    dbhouse->qsg->cancel();
}

// An order number that x_ddb does not hold, the empty one included, allows nothing: the whole quantity is excess.
TEST_F(SheetRules, UnknownOrEmptyOrderMakesTheWholeQuantityExcess)
{
    dbhouse->EntryScreenId = 1;
    dbhouse->registerEntryScreen(&screen);
    screen.keep = true;
    for (const char *order : {static_cast<const char *>("HT999"), "", static_cast<const char *>(nullptr)}) {
        screen.header = {{"Edit1", "1001"}, {"Edit4", "2026-03-05"}, {"Edit5", "2026"}, {"ComboBox1", "03"}};
        if (order)
            screen.header["Edit3"] = QString::fromUtf8(order); // else the edit was never typed in
        screen.prompts.clear();
        EXPECT_TRUE(postRow(3));
        EXPECT_EQ(screen.prompts,
                  QStringList{"产品名称:A100 工序名称:裁剪 / 超过数量为：3  是否还要保存，如果要保存请点击 继续保存 按钮！"})
            << (order ? order : "never typed");
        EXPECT_EQ(scalar("select count(*) from jjgz_sgk where djh=''").toInt(), order && *order ? 1 : 2)
            << (order ? order : "never typed"); // the blank row below and, without an order, this one
    }
}

// Each screen's refusal of an over-quantity row: modes 1, 2 and 4 drop the row, mode 3 keeps it with quantity 0.
TEST_F(SheetRules, RefusalActionsOfEveryScreen)
{
    struct Case
    {
        int id;
        const char *orderInRow;
        bool dropped;
        int focus;
    };
    for (const Case &c : {Case{1, nullptr, true, 3}, Case{2, "HT001", false, 8}, Case{3, "HT001", true, 2},
                          Case{4, nullptr, true, 7}}) {
        FakeEntryScreen refusing(c.id);
        refusing.header = {{"Edit1", c.id == 4 ? "A100" : "1001"},
                           {"Edit3", "HT001"},
                           {"Edit4", "2026-03-05"},
                           {"Edit5", "2026"},
                           {"ComboBox1", "03"}};
        dbhouse->EntryScreenId = c.id;
        dbhouse->registerEntryScreen(&refusing);
        if (c.id == 4)
            dbhouse->qsg->setValue("ygbh", "1001"); // the key cell of mode 2
        EXPECT_FALSE(postRow(11, c.orderInRow ? QString(c.orderInRow) : QString())) << c.id;
        EXPECT_EQ(refusing.prompts,
                  QStringList{"产品名称:A100 工序名称:裁剪 / 超过数量为：1  是否还要保存，如果要保存请点击 "
                              "继续保存 按钮！"})
            << c.id;
        EXPECT_EQ(refusing.focused, c.focus) << c.id;
        EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl=11").toInt(), 0) << c.id;
        EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), c.dropped ? 1 : 2) << c.id;
        EXPECT_EQ(dbhouse->qsg->recordCount(), c.dropped ? 1 : 2) << c.id;
        if (!c.dropped) {
            EXPECT_TRUE(dbhouse->qsg->isModified());
            EXPECT_EQ(dbhouse->qsg->asFloat("sl"), 0.0);
        }
        dbhouse->unregisterEntryScreen(&refusing);
        dbhouse->qsg->cancel();
        run("delete from jjgz_sgk");
        dbhouse->AddBlankSheetRows(2);
        dbhouse->ReopenSheet();
    }
}

TEST_F(SheetRules, ModeTwoNeedsTheModelAndStampsTheOperator)
{
    FakeEntryScreen mode2(4);
    dbhouse->EntryScreenId = 4;
    dbhouse->registerEntryScreen(&mode2);
    mode2.header = {{"Edit3", "HT001"}, {"Edit4", "2026-03-05"}, {"Edit5", "2026"}, {"ComboBox1", "3"}};
    EXPECT_FALSE(postRow(2));
    EXPECT_EQ(takeTexts(), QStringList{"型号/名称不能为空！"});
    mode2.header["Edit1"] = "A100";
    dbhouse->qsg->setValue("czy", "other");
    EXPECT_TRUE(postRow(2));
    EXPECT_EQ(rows("select hh, djh, czy, je from jjgz_sgk where sl=2"), QStringList{"A100|HT001|qob|1"});
    dbhouse->unregisterEntryScreen(&mode2);
}

TEST_F(SheetRules, BlankRowsAndTotals)
{
    dbhouse->AddBlankSheetRows(3);
    EXPECT_EQ(rows("select ygbh, hh, gxbh, dw, djh, gxdj, sl, je, nf, rq, czy, bzsm from jjgz_sgk order by iid desc "
                   "limit 1"),
              QStringList{"|||||<null>|<null>|<null>|<null>|<null>|qob|<null>"});
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 5);
}

} // namespace
