/*
 * Exercises the Tloginfm login dialog on the fixture's database, checking its messages, its
 * result, the current operator code and the code written to the settings file. Each test opens a
 * fresh dialog parented to a shown owner widget, so the tests can see whether a close also hides
 * the owner. attempt fills both edits by selecting their text and typing over it, then clicks the
 * confirm button. TearDown destroys the dialog before its owner.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/passwordhash.h"
#include "admin/tloginfm.h"
#include "fixture/apptest.h"

namespace {

class LoginTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        owner = std::make_unique<QWidget>();
        owner->show();
    }
    void TearDown() override
    {
        login.reset();
        owner.reset();
        AppTest::TearDown();
    }

    // Each call replaces the dialog from any earlier open, so login always points at the newest
    // one.
    Tloginfm *open()
    {
        login = std::make_unique<Tloginfm>(owner.get());
        login->show();
        return login.get();
    }
    // Types the code and the password (a click into each, Ctrl+A, then the keys) and clicks "确定".
    void attempt(const QString &code, const QString &password)
    {
        for (const auto &[name, text] : {std::pair{"Edit1", code}, {"Edit2", password}}) {
            auto *edit = login->findChild<QLineEdit *>(name);
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            // After Ctrl+A this removes the whole old text, so an empty argument leaves the edit
            // empty.
            pressDelete(edit);
            QTest::keyClicks(edit, text);
        }
        QTest::mouseClick(login->findChild<QPushButton *>("spSkinButton3"), Qt::LeftButton);
    }

    std::unique_ptr<QWidget> owner;
    std::unique_ptr<Tloginfm> login;
};

TEST_F(LoginTest, HintShowsOnlyWhileAdminHasTheShippedPassword)
{
    // The hint is visible while admin's stored hash still matches the shipped password. Storing
    // the hash of "2" hides it on the next open, so the check runs when the dialog opens.
    EXPECT_TRUE(open()->findChild<QLabel *>("lts")->isVisible());
    EXPECT_EQ(login->findChild<QLineEdit *>("Edit1")->text(), QStringLiteral("admin"));
    run("update userk set pd=? where dm='admin'", {PasswordHash::hash(QStringLiteral("2"))});
    EXPECT_FALSE(open()->findChild<QLabel *>("lts")->isVisible());
}

TEST_F(LoginTest, ShippedAdminPasswordLogsInWithEnter)
{
    open();
    // The login opens in the code, which holds the last one; Enter goes on to the password.
    auto *edit1 = login->findChild<QLineEdit *>("Edit1");
    auto *edit2 = login->findChild<QLineEdit *>("Edit2");
    ASSERT_EQ(login->focusWidget(), edit1);
    QTest::keyClick(edit1, Qt::Key_Return);
    ASSERT_EQ(login->focusWidget(), edit2);
    QTest::keyClicks(edit2, QStringLiteral("1"));
    // Enter in the password edit submits: "1" is accepted, the dialog closes and the owner stays
    // shown.
    QTest::keyClick(edit2, Qt::Key_Return);
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_EQ(dbhouse->CurrentUserCode, QStringLiteral("admin"));
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(owner->isVisible());
}

TEST_F(LoginTest, OnlyWrongWholeNumbersCountTowardsTheThreeFailures)
{
    open();
    struct Step
    {
        const char *code;
        const char *password;
        const char *message;
        bool stillOpen;
    };
    // Traced: the empty password and the two non-digit ones leave the failure count alone. "2",
    // the unknown code with "5" and "3" are the three counted failures, and the third closes the
    // dialog.
    const Step steps[] = {
        {"admin", "", "请输和用户名和密码", true},
        {"admin", "12a", "密码必须为数字值！", true},
        {"admin", "2", "口令错误!,请核对后重新输入！", true},
        {"admin", "x", "密码必须为数字值！", true},
        {"nobody", "5", "用户或密码输入不对！", true},
        {"admin", "3", "口令错误!,请核对后重新输入！", false},
    };
    for (const Step &step : steps) {
        attempt(QString::fromUtf8(step.code), QString::fromUtf8(step.password));
        EXPECT_EQ(takeTexts(), QStringList{QString::fromUtf8(step.message)}) << step.password;
        EXPECT_EQ(login->isVisible(), step.stillOpen) << step.password;
    }
    EXPECT_EQ(login->result(), QDialog::Rejected);
    // After attempts the login's close leaves the main window to its owner.
    EXPECT_TRUE(owner->isVisible());
    // The unknown code left the operator of the attempt before.
    EXPECT_EQ(dbhouse->CurrentUserCode, QStringLiteral("admin"));
    // The code of the last attempt is in the settings file.
    EXPECT_EQ(TGlobal(Global->IniFileName).strjczy, QStringLiteral("admin"));
}

TEST_F(LoginTest, UnknownCodeKeepsTheInitialOperator)
{
    open();
    attempt(QStringLiteral("nobody"), QStringLiteral("1"));
    EXPECT_EQ(takeTexts(), QStringList{QStringLiteral("用户或密码输入不对！")});
    // qob is the operator in place before the dialog opened; an unknown code does not replace it,
    // though the typed code is still written to the settings file.
    EXPECT_EQ(dbhouse->CurrentUserCode, QStringLiteral("qob"));
    EXPECT_EQ(TGlobal(Global->IniFileName).strjczy, QStringLiteral("nobody"));
}

TEST_F(LoginTest, LeavingBeforeAnyAttemptClosesTheMainWindow)
{
    open();
    // Leaving before any attempt hides the owner as well, unlike the close after failed attempts
    // above.
    QTest::mouseClick(login->findChild<QPushButton *>("spSkinButton1"), Qt::LeftButton);
    EXPECT_FALSE(login->isVisible());
    EXPECT_FALSE(owner->isVisible());
    EXPECT_EQ(login->result(), QDialog::Rejected);
}

TEST_F(LoginTest, EscapeDoesNotLeaveTheLogin)
{
    open();
    // A plain QDialog would reject on Escape; this one must stay shown.
    QTest::keyClick(login->findChild<QLineEdit *>("Edit1"), Qt::Key_Escape);
    EXPECT_TRUE(login->isVisible());
}

} // namespace
