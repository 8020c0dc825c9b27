/*
 * Runs one table of refusal cases across six pay screens. Each screen is described by a
 * PayScreenCase: how to open it, a valid row to type, which edits hold the year, month and an
 * amount with their captions, the save button and the table written. For each screen, every bad
 * value must produce its message while the table stays empty. Then the year and month edges must
 * save.
 */
#include "pay/tformgzkk.h"
#include "pay/tformjbgzlr.h"
#include "pay/tformjsgzcx.h"
#include "pay/tformxsgz.h"
#include "pay/tformxzgzgl.h"
#include "pay/tformygkqcx.h"
#include "paytest.h"

namespace {

// What a clerk types on a pay screen's entry tab to save one row, and where its year, month and an amount are.
struct PayScreenCase
{
    const char *screen;
    // Opens and shows the screen; the test closes it when its cases are done.
    QWidget *(*open)();
    QList<std::pair<const char *, const char *>> typed; // a valid row, typed in this order
    // Each caption is the field name the screen puts at the front of its messages.
    const char *year, *yearCaption;
    const char *month, *monthCaption;
    const char *amount, *amountCaption;
    const char *save;
    const char *table;
};

// Shows the screen and runs pending events so it is ready for typing before the first case.
template <class Screen> QWidget *openPayScreen()
{
    auto *screen = new Screen;
    screen->show();
    QApplication::processEvents();
    return screen;
}

class PayRefusalsTest : public PayTest
{
protected:
    // Types the valid row with `edit` holding `text` instead, and saves.
    void saveWith(QWidget *s, const PayScreenCase &c, const char *edit, const QString &text)
    {
        // Every other field is retyped each time, so a previous case's bad value never carries
        // over. The field under test is typed last, so nothing typed after it changes it.
        for (const auto &[name, value] : c.typed) {
            if (qstrcmp(name, edit) != 0)
                type(s, name, QString::fromUtf8(value));
        }
        type(s, edit, text);
        click(s, c.save);
    }
};

const QList<PayScreenCase> &payScreens()
{
    // A function-local static, built on the first call and kept for the rest of the run.
    static const QList<PayScreenCase> screens = {
        {"扣款",
         openPayScreen<TFormgzkk>,
         {{"Edit1", "E01"}, {"Edit2", "张三"}, {"Edit3", "100"}, {"Edit6", "2024"}, {"Edit7", "5"}},
         "Edit6",
         "所属年份",
         "Edit7",
         "所属月份",
         "Edit3",
         "扣款金额",
         "spSkinButton1",
         "gzkk"},
        {"加班",
         openPayScreen<TFormjbgzlr>,
         {{"Edit1", "E01"}, {"Edit2", "张三"}, {"Edit3", "100"}, {"Edit6", "2024"}, {"Edit7", "5"}},
         "Edit6",
         "所属年份",
         "Edit7",
         "所属月份",
         "Edit3",
         "加班金额",
         "spSkinButton1",
         "gzjb"},
        {"计时",
         openPayScreen<TFormjsgzcx>,
         {{"Edit1", "2024"}, {"Edit2", "5"}, {"Edit4", "E01"}, {"Edit5", "张三"}, {"Edit6", "25"}, {"Edit7", "8"}},
         "Edit1",
         "工资年份",
         "Edit2",
         "工资月份",
         "Edit10",
         "计时金额",
         "BitBtn2",
         "x_jsgzb"},
        {"考勤",
         openPayScreen<TFormygkqcx>,
         {{"Edit3", "2024"}, {"Edit4", "5"}, {"Edit1", "E01"}, {"Edit2", "张三"}, {"Edit5", "26"}},
         "Edit3",
         "年份",
         "Edit4",
         "月份",
         "Edit7",
         "全勤奖",
         "BitBtn1",
         "x_kqjlb"},
        {"销售",
         openPayScreen<TFormxsgz>,
         {{"Edit13", "2024"},
          {"Edit14", "5"},
          {"Edit1", "E01"},
          {"Edit2", "张三"},
          {"Edit3", "2000"},
          {"Edit4", "11700"}},
         "Edit13",
         "工资年份",
         "Edit14",
         "工资月份",
         "Edit3",
         "底薪",
         "BitBtn3",
         "x_xsgzb"},
        {"行政",
         openPayScreen<TFormxzgzgl>,
         {{"Edit1", "2024"}, {"Edit2", "5"}, {"Edit4", "E01"}, {"Edit5", "张三"}, {"Edit6", "3000"}},
         "Edit1",
         "工资年份",
         "Edit2",
         "工资月份",
         "Edit6",
         "底薪",
         "BitBtn2",
         "x_xzgzb"},
    };
    return screens;
}

} // namespace

// Every pay screen refuses a wage year outside the years the screens can show, a month outside 1 to 12 and an
// amount that is no number or too large, naming the field and writing nothing; the edges of the years and months
// are saved.
TEST_F(PayRefusalsTest, EveryPayScreenRefusesBadYearsMonthsAndAmounts)
{
    for (const PayScreenCase &c : payScreens()) {
        SCOPED_TRACE(c.screen);
        QWidget *s = c.open();
        const QString year = QString::fromUtf8(c.yearCaption);
        const QString month = QString::fromUtf8(c.monthCaption);
        const QString amount = QString::fromUtf8(c.amountCaption);
        const QList<std::tuple<const char *, QString, QString>> refusals = {
            {c.year, "24", year + "“24”不是有效的年份(1998-2050)，请重新输入！"},
            {c.year, "226", year + "“226”不是有效的年份(1998-2050)，请重新输入！"},
            {c.year, "1997", year + "“1997”不是有效的年份(1998-2050)，请重新输入！"},
            {c.year, "2051", year + "“2051”不是有效的年份(1998-2050)，请重新输入！"},
            {c.month, "0", month + "“0”不是有效的月份(1-12)，请重新输入！"},
            {c.month, "13", month + "“13”不是有效的月份(1-12)，请重新输入！"},
            {c.amount, "1..2", amount + "“1..2”不是有效的数值，请重新输入！"},
            {c.amount, "2000000000", amount + "“2000000000”超出范围：数值的绝对值不能超过 1000000000，请重新输入！"},
        };
        // Each message is the caption, the text in quotes and the rule. 2000000000 passes the
        // 1000000000 bound on absolute value.
        for (const auto &[edit, text, message] : refusals) {
            SCOPED_TRACE(text.toStdString());
            saveWith(s, c, edit, text);
            EXPECT_EQ(takeTexts(), QStringList{message});
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1").arg(c.table)).toInt(), 0);
        }
        // These retype the whole row, so the year edges save with month 5 and the month edge with
        // year 2024. That gives three rows in save order.
        saveWith(s, c, c.year, "1998");
        saveWith(s, c, c.year, "2050");
        saveWith(s, c, c.month, "12");
        // Saves that pass raise no message on these screens.
        EXPECT_EQ(takeTexts(), QStringList());
        EXPECT_EQ(rows(QStringLiteral("select nf,yf from %1 order by iid").arg(c.table)),
                  QStringList({"1998|5", "2050|5", "2024|12"}));
        s->close();
    }
}
