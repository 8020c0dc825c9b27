/*
 * Drives the Tyhsqglfm rights screen. An operator code is chosen in ComboBox1, and rights are
 * granted or revoked through the ListGridView lists Look1, Look2 and look3 and the buttons SB1,
 * sb2, SB3 and SB4. SetUp adds the operators bob and K, gives K one right in yhqxb, and waits
 * until the screen is the active window. Results are read two ways: rights() reads the yhqxb
 * table, shown() reads the dbhouse->yhgrant dataset the screen lists. Both are sorted, so the
 * order does not matter.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/passwordhash.h"
#include "admin/tyhsqglfm.h"
#include "core/widgets/listgridview.h"
#include "fixture/apptest.h"

namespace {

class RightsTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // userid takes the first three characters of the code, so bob gets "bob" and K gets "K".
        for (const char *code : {"bob", "K"}) {
            run("insert into userk(dm,loginuser,pd,userid) values(?,?,?,?)",
                {QString::fromLatin1(code), QStringLiteral("姓名") + QString::fromLatin1(code),
                 PasswordHash::hash(QStringLiteral("5")), QString::fromLatin1(code).left(3)});
        }
        run("insert into yhqxb(loginuser,funcename,funccname) values('K','N2','产品名称/型号设置')");
        screen = std::make_unique<Tyhsqglfm>();
        screen->show();
        // Key clicks go to the focus widget of the active window, so the test stops here if the
        // screen never becomes active.
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    void TearDown() override
    {
        screen.reset();
        AppTest::TearDown();
    }

    void choose(const QString &code)
    {
        auto *combo = screen->findChild<QComboBox *>("ComboBox1");
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A selected the text. For an empty code Delete clears it; otherwise the typed keys
        // replace the selection.
        if (code.isEmpty())
            pressDelete(combo->lineEdit());
        QTest::keyClicks(combo->lineEdit(), code);
    }
    ListGridView *list(const char *name) { return screen->findChild<ListGridView *>(name); }
    // The clicks land at the centre of column 0 of the given row.
    QPoint rowCentre(ListGridView *grid, int row) { return grid->visualRect(grid->model()->index(row, 0)).center(); }
    void click(const char *name, int row)
    {
        QTest::mouseClick(list(name)->viewport(), Qt::LeftButton, {}, rowCentre(list(name), row));
    }
    void doubleClick(const char *name, int row)
    {
        click(name, row);
        // The single click first makes the row current, then the double click acts on it.
        QTest::mouseDClick(list(name)->viewport(), Qt::LeftButton, {}, rowCentre(list(name), row));
    }
    void press(const char *name) { QTest::mouseClick(screen->findChild<QPushButton *>(name), Qt::LeftButton); }
    QStringList rights(const QString &code)
    {
        return rows("select funcename from yhqxb where loginuser=? order by funcename", {code});
    }
    QStringList shown()
    {
        QStringList names;
        Dataset *yhgrant = dbhouse->yhgrant;
        // Reads funcename from each yhgrant record and sorts the names, so the comparison ignores
        // the order the screen lists them in.
        for (int r = 0; r < yhgrant->recordCount(); ++r)
            names << yhgrant->valueAt(r, yhgrant->fieldIndex("funcename")).toString();
        names.sort();
        return names;
    }

    std::unique_ptr<Tyhsqglfm> screen;
};

TEST_F(RightsTest, ChoosingAnOperatorShowsItsNameAndRights)
{
    auto *combo = screen->findChild<QComboBox *>("ComboBox1");
    // Three codes: bob, K and one operator from the base data.
    EXPECT_EQ(combo->count(), 3);
    choose(QStringLiteral("K"));
    EXPECT_EQ(screen->findChild<QLineEdit *>("Edit1")->text(), QStringLiteral("姓名K"));
    EXPECT_EQ(shown(), QStringList{"N2"});
    // Found by the whole code, not by its beginning.
    choose(QStringLiteral("bo"));
    EXPECT_EQ(screen->findChild<QLineEdit *>("Edit1")->text(), QString());
}

TEST_F(RightsTest, GrantingAMainFunctionGrantsItsSubFunctionsOnce)
{
    choose(QStringLiteral("bob"));
    doubleClick("Look1", 3); // m_ggsz 工资报表
    EXPECT_EQ(rights("bob"), (QStringList{"m_ggsz", "s_gzbb"}));
    // A second double-click on the same main function adds no duplicate rows.
    doubleClick("Look1", 3);
    EXPECT_EQ(rights("bob"), (QStringList{"m_ggsz", "s_gzbb"}));
    EXPECT_EQ(shown(), (QStringList{"m_ggsz", "s_gzbb"}));
}

TEST_F(RightsTest, GrantingASubFunctionBringsItsMainFunction)
{
    choose(QStringLiteral("bob"));
    click("Look1", 1);       // m_jjgzlr 工资录入
    doubleClick("look3", 2); // N21 计件工资录入2
    // Granting N21 while m_jjgzlr is the current main function also wrote m_jjgzlr, which bob did
    // not hold before.
    EXPECT_EQ(rights("bob"), (QStringList{"m_jjgzlr", "N21"}));
    click("look3", 0); // N16, granted with the button while the sub-function list is active
    press("SB1");
    EXPECT_EQ(rights("bob"), (QStringList{"m_jjgzlr", "N16", "N21"}));
}

TEST_F(RightsTest, RevokingOneRightAndAllRights)
{
    choose(QStringLiteral("bob"));
    doubleClick("Look1", 4); // m_czygl: m_czygl, s_czy, s_czysqgl
    ASSERT_EQ(rights("bob").size(), 3);
    // Entering the granted list enables the revoke button SB3 and disables the grant button SB1.
    click("Look2", 0);
    EXPECT_TRUE(screen->findChild<QPushButton *>("SB3")->isEnabled());
    EXPECT_FALSE(screen->findChild<QPushButton *>("SB1")->isEnabled());
    // The current yhgrant record is the one SB3 revokes; its name is kept to check that exactly
    // that right is gone.
    const QString first = dbhouse->yhgrant->asString("funcename");
    press("SB3");
    EXPECT_EQ(rights("bob").size(), 2);
    EXPECT_FALSE(rights("bob").contains(first));
    // SB4 revokes all of bob's rights and leaves K's.
    press("SB4");
    EXPECT_EQ(takeTexts(), QStringList{"用户权限删除成功！"});
    EXPECT_TRUE(rights("bob").isEmpty());
    EXPECT_EQ(rights("K"), QStringList{"N2"});
}

TEST_F(RightsTest, AdminIsProtectedFromRevokingInTheseTwoSpellingsOnly)
{
    run("insert into yhqxb(loginuser,funcename,funccname) values('admin','N2','')");
    struct Case
    {
        const char *code;
        bool refused;
    };
    // " ADMIN" is refused like "admin" while "Admin" is not. The cases run in this order, so the
    // two refusals leave admin's one right for the "Admin" case to remove.
    for (const Case c : {Case{"admin", true}, Case{" ADMIN", true}, Case{"Admin", false}}) {
        choose(QString::fromLatin1(c.code));
        click("Look2", 0);
        press("SB4");
        EXPECT_EQ(takeTexts(), QStringList{c.refused ? "超级用户不能修改!" : "用户权限删除成功！"}) << c.code;
        EXPECT_EQ(rights("admin").size(), c.refused ? 1 : 0) << c.code;
    }
}

TEST_F(RightsTest, GrantAllWritesUnderTheOperatorsOwnCode)
{
    choose(QStringLiteral("bob"));
    click("Look1", 0);
    press("sb2");
    // Grant all writes one row for each entry of fcd and scd together, all under bob and none
    // under K.
    const int catalogue = scalar("select (select count(*) from fcd)+(select count(*) from scd)").toInt();
    EXPECT_EQ(rights("bob").size(), catalogue);
    EXPECT_EQ(rights("K"), QStringList{"N2"});
    // yhgrant is reloaded to the same number of rows.
    EXPECT_EQ(dbhouse->yhgrant->recordCount(), catalogue);
}

TEST_F(RightsTest, EveryCommandRefusesAnEmptyCode)
{
    // The buttons come alive only when a list is entered with a code chosen; the code is then cleared.
    for (const auto &[listName, button] :
         {std::pair{"Look2", "SB3"}, {"Look2", "SB4"}, {"Look1", "sb2"}, {"Look1", "SB1"}}) {
        // Each pass chooses bob so the button becomes enabled, then clears the code before
        // pressing it.
        choose(QStringLiteral("bob"));
        click(listName, 0);
        ASSERT_TRUE(screen->findChild<QPushButton *>(button)->isEnabled()) << button;
        choose(QString());
        press(button);
        EXPECT_EQ(takeTexts(), QStringList{"代号不能为空！"}) << button;
    }
    // A double-click in Look1 with the code still empty is refused too, and yhqxb still holds only
    // K's seeded row.
    doubleClick("Look1", 0);
    EXPECT_EQ(takeTexts(), QStringList{"代号不能为空！"});
    EXPECT_EQ(scalar("select count(*) from yhqxb").toInt(), 1);
}

} // namespace
