/*
 * Checks the TFormzxbz support window. Its upgrade button shows one message and creates no
 * progress bar. Each entry of ListBox1 opens a page of the manual in a child HelpWindow rather
 * than through the message service's opener.
 */
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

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

// Nothing is looked up and nothing installed, so nothing may look as if it were: no bar, no "done", no word on
// versions, only where a newer one comes from.
TEST_F(SupportWindowTest, UpgradeSaysItCannotUpgradeAndClaimsNothingAboutVersions)
{
    // The upgrade button shows exactly one message with its title, and nothing else.
    QTest::mouseClick(screen->findChild<QPushButton *>("spSkinButton1"), Qt::LeftButton);
    const QList<ScriptedMessageService::Shown> shown = msg().takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "本程序不能自动升级，请向软件提供者索取新版本。");
    EXPECT_EQ(shown[0].title, "自动升级");
    EXPECT_TRUE(screen->findChildren<QProgressBar *>().isEmpty());
}

TEST_F(SupportWindowTest, TheListShowsItsPagesInTheHelpWindow)
{
    // Links the manual folder into the test's folder() so the window finds its pages there; the
    // test stops if the link cannot be made.
    ASSERT_TRUE(QFile::link(SOURCE_DIR "/resources/操作说明", folder() + "/操作说明"));
    auto *list = screen->findChild<QListWidget *>("ListBox1");
    QStringList shown;
    // Clicking each row in turn records the file the help browser shows. There are two rows, the
    // index page and the backup page, in that order.
    for (int row = 0; row < list->count(); ++row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        auto *help = screen->findChild<QWidget *>("HelpWindow");
        ASSERT_TRUE(help);
        EXPECT_TRUE(help->isVisible());
        shown << help->findChild<QTextBrowser *>("Browser")->source().toLocalFile();
    }
    EXPECT_EQ(shown, (QStringList{folder() + "/操作说明/index.html", folder() + "/操作说明/backup.html"}));
    // No path was handed to the message service to open outside the program.
    EXPECT_TRUE(msg().openedPaths().isEmpty());
}

} // namespace
