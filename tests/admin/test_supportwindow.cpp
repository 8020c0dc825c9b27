#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "admin/tformzxbz.h"
#include "fixture/apptest.h"

namespace {

class SupportWindowTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        screen = std::make_unique<TFormzxbz>();
        screen->show();
    }
    void TearDown() override
    {
        screen.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<TFormzxbz> screen;
};

TEST_F(SupportWindowTest, UpgradeRunsTheBarToTheEndAndTheListOpensManualPages)
{
    screen->findChild<QTimer *>("Timer1")->setInterval(1);
    screen->findChild<QPushButton *>("spSkinButton1")->click();
    EXPECT_FALSE(screen->findChild<QPushButton *>("spSkinButton1")->isEnabled());
    QTRY_COMPARE(msg().shown().size(), 1);
    EXPECT_EQ(takeTexts(), QStringList{"已升级完成！"});
    EXPECT_EQ(screen->findChild<QProgressBar *>("ProgressBar1")->value(), 100);
    EXPECT_TRUE(screen->findChild<QPushButton *>("spSkinButton1")->isEnabled());

    auto *list = screen->findChild<QListWidget *>("ListBox1");
    for (int row = 0; row < list->count(); ++row)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    EXPECT_EQ(msg().openedPaths(),
              (QStringList{folder() + "/操作说明/index.html", folder() + "/操作说明/backup.html"}));
}

} // namespace
