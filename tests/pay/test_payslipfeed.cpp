
/*
 * Checks that time wages, overtime and deductions entered on three pay screens are combined on the
 * wage slip generated for one month. Each screen is opened, fed its records through its edits and
 * save button, and closed before the next opens. The slip screen then generates the current year's
 * month 3, and the test reads the generated table directly.
 */
#include "pay/tformgzkk.h"
#include "pay/tformjbgzlr.h"
#include "pay/tformjsgzcx.h"
#include "paytest.h"
#include "reports/tformgzsc.h"

namespace {

class PaySlipFeedTest : public PayTest
{
};

// Time wages, overtime and deductions entered on their screens reach the wage slips of their month.
TEST_F(PaySlipFeedTest, RecordsEnteredOnThePayScreensFeedTheWageSlips)
{
    auto *time = openScreen<TFormjsgzcx>();
    // The month is typed once before the loop and stays for every save, so all three time-wage
    // records land in month 3.
    type(time, "Edit2", "3");
    // E01's two records add up to 9.5 hours, which at its rate of 25 gives 237.5; E02's 2 hours
    // give 37.
    for (const auto &[who, hours] : {std::pair{"E01", "8"}, std::pair{"E01", "1.5"}, std::pair{"E02", "2"}}) {
        type(time, "Edit4", who);
        click(time, "BitBtn6");
        type(time, "Edit7", hours);
        click(time, "BitBtn2");
    }
    time->close();

    auto *overtime = openScreen<TFormjbgzlr>();
    // Overtime is hours times the rate typed in Edit16: 2.5 x 20 = 50 for E01 and 1 x 20 = 20 for
    // E03.
    for (const auto &[who, hours] : {std::pair{"E01", "2.5"}, std::pair{"E03", "1"}}) {
        type(overtime, "Edit1", who);
        enter(overtime, "Edit1");
        type(overtime, "Edit15", hours);
        type(overtime, "Edit16", "20");
        type(overtime, "Edit7", "3");
        click(overtime, "spSkinButton1");
    }
    overtime->close();

    auto *deductions = openScreen<TFormgzkk>();
    // The third deduction belongs to month 4, so the March slip leaves it out and E01's deduction
    // stays 30.
    for (const auto &[who, amount, month] :
         {std::tuple{"E01", "30", "3"}, std::tuple{"E03", "5.5", "3"}, std::tuple{"E01", "99", "4"}}) {
        type(deductions, "Edit1", who);
        enter(deductions, "Edit1");
        type(deductions, "Edit3", amount);
        type(deductions, "Edit7", month);
        click(deductions, "spSkinButton1");
    }
    deductions->close();

    auto *slips = openScreen<TFormgzsc>();
    type(slips, "SpinEdit1", thisYear());
    type(slips, "SpinEdit2", "3");
    click(slips, "spSkinButton2");
    const QString ym = thisYear() + "|3";
    // E01: 237.5 time wages + 50 overtime - 30 deducted; E02: time wages only; E03: 20 overtime - 5.5.
    EXPECT_EQ(
        rows("select ygbh,ygxm,nf,yf,bmmc,je,jsje,jbje,kkje,sfje from hfsck order by ygbh"),
        QStringList({"E01|张三|" + ym + "|裁剪车间|0|237.5|50|30|257.5", "E02|李四|" + ym + "|缝制车间|0|37|0|0|37",
                     "E03|张小明|" + ym + "|缝制车间|0|0|20|5.5|14.5"}));
}

} // namespace
