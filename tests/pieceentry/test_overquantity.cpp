#include <QCheckBox>
#include <QPointer>
#include <QTimer>

#include "core/data/tdbhouse.h"
#include "entrysheettest.h"
#include "pieceentry/tformcsgl.h"

namespace {

// Order HT001: 100 pieces of A100-衬衫; process 1002 is done twice per piece, so its limit is 200, of which 150
// are saved already.
class OverQuantity : public EntrySheetTest
{
protected:
    void SetUp() override
    {
        EntrySheetTest::SetUp();
        dbhouse->MaxQtyReminder = QStringLiteral("是");
        run("insert into jjgzbak (ygbh, hh, gxbh, djh, sl, gxdj) values ('1002', 'A100-衬衫', '1002', 'HT001', 150, "
            "1.2)");
    }

    void startSheet()
    {
        openScreen();
        chooseEmployee("1001");
        replaceText(form->Edit3, "HT001");
    }

    // Types a row of process `process` with `quantity`. A prompt that comes is answered ("继续保存" when `keep`)
    // and its title and lines returned; no prompt returns nothing.
    QStringList typeRow(const QString &process, const QString &quantity, bool keep)
    {
        QStringList lines;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&lines, keep] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->findChild<QLabel *>("lts1"))
                return;
            lines << dialog->windowTitle() << dialog->findChild<QLabel *>("lts1")->text()
                  << dialog->findChild<QLabel *>("lts2")->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>(keep ? "BitBtn1" : "BitBtn2"), Qt::LeftButton);
        });
        watch.start(10);
        typeCellEnter(3, "A100");
        typeCellEnter(4, process);
        typeCellEnter(8, quantity);
        return lines;
    }
};

TEST_F(OverQuantity, OrderNumberIsRequiredWhileTheSwitchIsOn)
{
    openScreen();
    chooseEmployee("1001");
    click("spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"合同/订单号不能为空！"});
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit3));
    replaceText(form->Edit3, "HT999");
    click("spSkinButton1");
    EXPECT_EQ(takeTexts(), QStringList{"合同/订单号录入不对，没有查到此合同订单号记录！"});

    // Enter on the model column checks the same.
    typeCellEnter(3, "A100");
    EXPECT_EQ(takeTexts(), QStringList{"合同/订单号录入不对，没有查到此合同订单号记录！"});
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edit3));
    EXPECT_EQ(dbhouse->qsg->asString("hh"), "A100");

    // Enter in the date edit starts the entry without looking at the order number.
    enterIn(form->Edit4);
    EXPECT_EQ(takeTexts(), QStringList{});
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(grid()));
    EXPECT_EQ(column(), 3);

    replaceText(form->Edit3, "HT001");
    goTo(5, 5);
    click("spSkinButton1");
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(column(), 3);
}

TEST_F(OverQuantity, QuantityOverTheOrderAsksAndCancelLeavesNoRow)
{
    startSheet();
    EXPECT_TRUE(typeRow("1002", "50", true).isEmpty()); // 200: exactly the limit
    EXPECT_EQ(scalar("select sl from jjgz_sgk where gxbh='1002'").toDouble(), 50.0);

    const QStringList prompt = typeRow("1002", "1", false);
    EXPECT_EQ(prompt, (QStringList{"提示是否保存", "产品名称:A100-衬衫 工序名称:缝合",
                                   "超过数量为：1  是否还要保存，如果要保存请点击 继续保存 按钮！"}));
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl=1").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk").toInt(), 99);
    EXPECT_EQ(dbhouse->qsg->recordCount(), 99);
    EXPECT_EQ(row(), 1); // the row that followed the refused one
    EXPECT_EQ(column(), 3);
    EXPECT_EQ(panel(1), "50");

    EXPECT_EQ(typeRow("1002", "0.5", true).value(2), "超过数量为：0.5  是否还要保存，如果要保存请点击 继续保存 按钮！");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where sl=0.5").toInt(), 1);
    EXPECT_EQ(panel(1), "50.5");

    // A negative quantity brings the sum back under the limit.
    EXPECT_TRUE(typeRow("1002", "-0.5", true).isEmpty());

    press(Qt::Key_F2);
    EXPECT_EQ(takeTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(scalar("select sum(sl) from jjgzbak where gxbh='1002' and djh='HT001'").toDouble(), 200.0);
}

TEST_F(OverQuantity, ZeroCoefficientMakesEveryQuantityExcessAndTheSwitchOffAsksNothing)
{
    run("update sgkgx set xs=0 where gxbh='2001'");
    startSheet();
    EXPECT_EQ(typeRow("2001", "2.5", false).value(2),
              "超过数量为：2.5  是否还要保存，如果要保存请点击 继续保存 按钮！");
    EXPECT_EQ(scalar("select count(*) from jjgz_sgk where gxbh='2001'").toInt(), 0);

    dbhouse->MaxQtyReminder = QStringLiteral("否");
    EXPECT_TRUE(typeRow("2001", "1000", true).isEmpty());
    EXPECT_EQ(scalar("select sl from jjgz_sgk where gxbh='2001'").toDouble(), 1000.0);
}

// The switch screen writes x_csb at once and shows the stored value when opened again.
TEST_F(OverQuantity, SwitchScreenWritesTheParameterAtOnce)
{
    run("update x_csb set cs1='否'");
    auto *screen = new TFormcsgl;
    const QPointer<TFormcsgl> closed = screen;
    screen->show();
    EXPECT_FALSE(screen->cbmax->isChecked());
    EXPECT_EQ(dbhouse->MaxQtyReminder, "否");
    clickOption(screen->cbmax);
    EXPECT_EQ(scalar("select cs1 from x_csb").toString(), "是");
    EXPECT_EQ(dbhouse->MaxQtyReminder, "是");
    QTest::mouseClick(screen->findChild<QPushButton *>("BitBtn1"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closed);

    screen = new TFormcsgl;
    screen->show();
    EXPECT_TRUE(screen->cbmax->isChecked());
    clickOption(screen->cbmax);
    EXPECT_EQ(scalar("select cs1 from x_csb").toString(), "否");
    EXPECT_EQ(dbhouse->MaxQtyReminder, "否");
    screen->close();
}

} // namespace
