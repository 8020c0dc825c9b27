/*
 * Drives the Tuserfm operator screen, where operators in userk are added, edited, deleted and
 * given new passwords. Tests check the userk and yhqxb tables and the state of the dbhouse->quserk
 * dataset behind the DBGrid1 grid. SetUp adds bob with id 002, password 5 and one right, then
 * shows the screen. Keys and clicks imitate a clerk through type(). Password dialogs that the
 * screen opens modally are answered through onNextModal, so the answer must be queued before the
 * click that opens the dialog. Passwords are checked with PasswordHash::verify on the stored hash.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/passwordhash.h"
#include "admin/tuserfm.h"
#include "core/widgets/listgridview.h"
#include "fixture/apptest.h"

namespace {

class UserfmTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        addOperator(QStringLiteral("bob"), QStringLiteral("002"), QStringLiteral("5"));
        run("insert into yhqxb(loginuser,funcename,funccname) values('bob','s_gzkk','工资扣款录入')");
        screen = std::make_unique<Tuserfm>();
        screen->show();
    }
    void TearDown() override
    {
        screen.reset();
        AppTest::TearDown();
    }

    // The name is the code followed by a fixed suffix; the password is stored only as its hash.
    void addOperator(const QString &code, const QString &id, const QString &password)
    {
        run("insert into userk(dm,loginuser,pd,userid) values(?,?,?,?)",
            {code, code + QStringLiteral("姓名"), PasswordHash::hash(password), id});
    }
    QLineEdit *edit(const char *name) { return screen->findChild<QLineEdit *>(name); }
    void press(const char *name) { QTest::mouseClick(screen->findChild<QPushButton *>(name), Qt::LeftButton); }
    ListGridView *grid() { return screen->findChild<ListGridView *>("DBGrid1"); }
    void clickRow(const QString &code)
    {
        // Grid rows follow userk's rowid order, so the row index is the code's position in that
        // order; the test stops if the code is not in userk.
        const int row = rows("select dm from userk order by rowid").indexOf(code);
        ASSERT_GE(row, 0);
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        // Confirms that the click moved the dataset's current record, not only the highlight.
        ASSERT_EQ(dbhouse->quserk->asString("dm"), code);
    }
    // Replaces what an edit holds as a clerk does: a click into it, Home and Shift+End to select (the password
    // edits refuse Ctrl+A as a key that is not a digit), then the keys; Chinese arrives from the input method.
    static void type(QLineEdit *lineEdit, const QString &text)
    {
        // The click at the centre gives the edit focus before Home and Shift+End select its whole
        // text.
        QTest::mouseClick(lineEdit, Qt::LeftButton, Qt::NoModifier, lineEdit->rect().center());
        QTest::keyClick(lineEdit, Qt::Key_Home);
        QTest::keyClick(lineEdit, Qt::Key_End, Qt::ShiftModifier);
        if (text.isEmpty()) {
            // Backspace removes the selection and leaves the edit empty.
            QTest::keyClick(lineEdit, Qt::Key_Backspace);
        } else if (QString::fromLatin1(text.toLatin1()) == text) {
            QTest::keyClicks(lineEdit, text);
        } else {
            QInputMethodEvent typed;
            typed.setCommitString(text);
            QApplication::sendEvent(lineEdit, &typed);
        }
    }
    // Queues the password dialog's answer: the text typed, then "确定" or "取消".
    void answerPassword(const QString &password, bool confirm = true)
    {
        // The lambda copies password and confirm by value because it runs later, once the dialog
        // is shown.
        onNextModal([password, confirm](QWidget *dialog) {
            type(dialog->findChild<QLineEdit *>("Edit1"), password);
            QTest::mouseClick(dialog->findChild<QPushButton *>(confirm ? "BitBtn1" : "BitBtn2"), Qt::LeftButton);
        });
    }
    void answerChangePassword(const QString &oldPassword, const QString &newPassword)
    {
        onNextModal([oldPassword, newPassword](QWidget *dialog) {
            type(dialog->findChild<QLineEdit *>("Edit1"), oldPassword);
            type(dialog->findChild<QLineEdit *>("Edit2"), newPassword);
            // The same new password goes into Edit2 and Edit3, so the two always match here.
            type(dialog->findChild<QLineEdit *>("Edit3"), newPassword);
            QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn1"), Qt::LeftButton);
        });
    }
    QString storedHash(const QString &code) { return scalar("select pd from userk where dm=?", {code}).toString(); }

    std::unique_ptr<Tuserfm> screen;
};

// The grid's titles name exactly three columns, none of them for pd.
TEST_F(UserfmTest, GridShowsNoPasswordsAndTheScreenOpensOnANewRow)
{
    QStringList titles;
    for (int c = 0; c < grid()->model()->columnCount(); ++c)
        titles << grid()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titles, (QStringList{"用户代码", "用户姓名", "用户ID"}));
    // The screen opens in Insert on a blank row, and saving it at once is refused for lack of a
    // code.
    EXPECT_EQ(dbhouse->quserk->state(), Dataset::State::Insert);
    press("BitBtn1");
    EXPECT_EQ(takeTexts(), QStringList{"请输入用户代号!"});
}

TEST_F(UserfmTest, NewOperatorIsSavedWithAHashOfThePasswordTyped)
{
    type(edit("DBEdit1"), QStringLiteral("carl"));
    QTest::keyClick(edit("DBEdit1"), Qt::Key_Return);
    // Enter in the code edit moves focus to the name edit.
    ASSERT_EQ(screen->focusWidget(), edit("DBEdit2"));
    type(edit("DBEdit2"), QStringLiteral("卡尔"));
    type(edit("DBEdit3"), QStringLiteral("0a03"));
    EXPECT_EQ(edit("DBEdit3")->text(), QStringLiteral("003")); // the numeric key filter dropped the letter
    // The answer is queued before Enter in the id edit, which saves and opens the password dialog.
    answerPassword(QStringLiteral("4711"));
    QTest::keyClick(edit("DBEdit3"), Qt::Key_Return);
    EXPECT_EQ(rows("select dm,loginuser,userid from userk where dm='carl'"), QStringList{"carl|卡尔|003"});
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("4711"), storedHash(QStringLiteral("carl"))));
    // After the save the dataset is back in Browse and the code edit has turned read-only.
    EXPECT_EQ(dbhouse->quserk->state(), Dataset::State::Browse);
    EXPECT_TRUE(edit("DBEdit1")->isReadOnly());
}

TEST_F(UserfmTest, RefusalsOfTheSaveLeaveTheOperatorsAsTheyWere)
{
    // Snapshot of every userk row, compared after all four refusals.
    const QStringList before = rows("select * from userk order by dm");
    struct Case
    {
        const char *code, *name, *id, *message;
    };
    // Each case fails one check: an empty name, an empty id, a 2-digit id against the required 3,
    // and id 001, which another operator already holds.
    const Case cases[] = {
        {"carl", "", "003", "请输入用户姓名!"},
        {"carl", "卡尔", "", "请输入用户ID号!"},
        {"carl", "卡尔", "03", "输入用户ID号长度应为3位!"},
        {"carl", "卡尔", "001", "用户ID不能重复！"},
    };
    for (const Case &c : cases) {
        type(edit("DBEdit1"), QString::fromUtf8(c.code));
        type(edit("DBEdit2"), QString::fromUtf8(c.name));
        type(edit("DBEdit3"), QString::fromUtf8(c.id));
        press("BitBtn1");
        EXPECT_EQ(takeTexts(), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(rows("select * from userk order by dm"), before);
}

TEST_F(UserfmTest, DuplicateCodeIsToldAfterThePasswordDialog)
{
    // BOB differs from bob only in case, yet the save reports a duplicate, and only after the
    // password has been given.
    type(edit("DBEdit1"), QStringLiteral("BOB"));
    type(edit("DBEdit2"), QStringLiteral("另一个"));
    type(edit("DBEdit3"), QStringLiteral("003"));
    answerPassword(QStringLiteral("9"));
    press("BitBtn1");
    EXPECT_EQ(takeTexts(), QStringList{"用户重复，请重新输入!"});
    // userk still holds 2 rows, and the dataset has left Insert for Browse.
    EXPECT_EQ(scalar("select count(*) from userk").toInt(), 2);
    EXPECT_EQ(dbhouse->quserk->state(), Dataset::State::Browse);
}

TEST_F(UserfmTest, CancelOrAnEmptyPasswordSavesNothing)
{
    type(edit("DBEdit1"), QStringLiteral("carl"));
    type(edit("DBEdit2"), QStringLiteral("卡尔"));
    type(edit("DBEdit3"), QStringLiteral("003"));
    onNextModal([this](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn1"),
                          Qt::LeftButton); // empty: refused, the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(takeTexts(), QStringList{"请输入密码"});
        type(dialog->findChild<QLineEdit *>("Edit1"), QStringLiteral("12"));
        QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
    });
    press("BitBtn1");
    // Neither the refused empty password nor the cancel writes carl.
    EXPECT_EQ(scalar("select count(*) from userk where dm='carl'").toInt(), 0);
    // The typed operator is still there to be saved.
    EXPECT_EQ(dbhouse->quserk->state(), Dataset::State::Insert);
    EXPECT_EQ(edit("DBEdit1")->text(), QStringLiteral("carl"));
}

TEST_F(UserfmTest, EditedOperatorMayNotTakeAnotherOperatorsId)
{
    clickRow(QStringLiteral("bob"));
    // BitBtn2 starts editing the selected operator.
    press("BitBtn2");
    type(edit("DBEdit3"), QStringLiteral("001"));
    // Enter in the id edit saves; the duplicate id is refused and bob keeps 002.
    QTest::keyClick(edit("DBEdit3"), Qt::Key_Return);
    EXPECT_EQ(takeTexts(), QStringList{"用户ID不能重复！"});
    EXPECT_EQ(scalar("select userid from userk where dm='bob'").toString(), QStringLiteral("002"));
}

TEST_F(UserfmTest, EditingKeepsTheOwnIdAndRenamingMovesTheRights)
{
    clickRow(QStringLiteral("bob"));
    press("BitBtn2");
    // Renaming bob to rob asks for a password again. The saved row keeps id 002, and bob's right
    // in yhqxb moves to rob.
    type(edit("DBEdit1"), QStringLiteral("rob"));
    answerPassword(QStringLiteral("77"));
    // The id edit is only entered and left unchanged, so the operator's own id is not reported as
    // a duplicate of itself.
    QTest::mouseClick(edit("DBEdit3"), Qt::LeftButton);
    QTest::keyClick(edit("DBEdit3"), Qt::Key_Return);
    EXPECT_EQ(rows("select dm,userid from userk where dm in ('bob','rob')"), QStringList{"rob|002"});
    EXPECT_EQ(rows("select loginuser,funcename from yhqxb"), QStringList{"rob|s_gzkk"});
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("77"), storedHash(QStringLiteral("rob"))));
}

TEST_F(UserfmTest, AdminCannotBeEditedOrDeleted)
{
    clickRow(QStringLiteral("admin"));
    // admin's code edit is read-only as soon as its row is selected.
    EXPECT_TRUE(edit("DBEdit1")->isReadOnly());
    press("BitBtn2");
    EXPECT_EQ(takeTexts(), QStringList{"超级用户不能修改！"});
    // Even after a yes to the delete question, admin is refused.
    msg().answer(true);
    press("BitBtn3");
    EXPECT_EQ(takeTexts(), (QStringList{"您确定要删除该记录吗？!", "超级用户，不能删除!"}));
    EXPECT_EQ(scalar("select count(*) from userk where dm='admin'").toInt(), 1);
}

// A click on another operator while an edit is pending is refused with the reason; the highlight stays on the
// operator being edited, so that 删除 deletes the operator the clerk sees highlighted.
TEST_F(UserfmTest, RowChangeDuringAnEditKeepsTheHighlightOnTheEditedOperator)
{
    // The blank new row the screen opens on is dropped by a move, without a word.
    const QRect current = grid()->visualRect(grid()->currentIndex());
    // The current row is the blank new row. Clicking it and pressing Down leaves it, which drops
    // it without a message and leaves 2 records.
    ASSERT_TRUE(current.isValid());
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, current.center());
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(dbhouse->quserk->state(), Dataset::State::Browse);
    EXPECT_EQ(dbhouse->quserk->recordCount(), 2);

    clickRow(QStringLiteral("bob"));
    press("BitBtn2");
    type(edit("DBEdit2"), QStringLiteral("鲍勃"));
    const QStringList codes = rows("select dm from userk order by rowid");
    // Column 1 is clicked, so the click lands on admin's name cell.
    const QRect adminCell = grid()->visualRect(grid()->model()->index(codes.indexOf("admin"), 1));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, adminCell.center());
    EXPECT_EQ(takeTexts(), QStringList{"当前记录正在修改，请先保存或取消，再选择其他记录！"});
    EXPECT_EQ(dbhouse->quserk->asString("dm"), "bob");
    EXPECT_EQ(edit("DBEdit2")->text(), "鲍勃");
    const QModelIndexList highlighted = grid()->selectionModel()->selectedRows();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(highlighted[0].row(), codes.indexOf("bob"));

    // With bob's edit still pending, a confirmed delete removes bob, the row still highlighted,
    // and only admin is left.
    msg().answer(true);
    press("BitBtn3");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除该记录吗？!"});
    EXPECT_EQ(rows("select dm from userk order by dm"), QStringList{"admin"});
}

TEST_F(UserfmTest, DeletingAnOperatorDeletesItsRights)
{
    clickRow(QStringLiteral("bob"));
    // A no answer leaves bob; the yes that follows deletes bob and his only right.
    msg().answer(false);
    press("BitBtn3");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除该记录吗？!"});
    EXPECT_EQ(scalar("select count(*) from userk where dm='bob'").toInt(), 1);
    msg().answer(true);
    press("BitBtn3");
    takeTexts();
    EXPECT_EQ(scalar("select count(*) from userk where dm='bob'").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from yhqxb").toInt(), 0);
    // Now admin is the last operator.
    press("BitBtn3");
    // With one operator left the delete is refused without asking first.
    EXPECT_EQ(takeTexts(), QStringList{"系统至少要有一条用户登录记录!"});
}

TEST_F(UserfmTest, ChangingAPasswordNeedsTheOldOne)
{
    clickRow(QStringLiteral("bob"));
    const QString before = storedHash(QStringLiteral("bob"));
    // bob's password is 5, so an old password of 6 is refused and the stored hash stays the same.
    answerChangePassword(QStringLiteral("6"), QStringLiteral("321"));
    press("spSkinButton2");
    EXPECT_EQ(takeTexts(), QStringList{"原密码输入不对！"});
    EXPECT_EQ(storedHash(QStringLiteral("bob")), before);

    answerChangePassword(QStringLiteral("5"), QStringLiteral("321"));
    press("spSkinButton2");
    EXPECT_EQ(takeTexts(), QStringList{"密码成功更改！"});
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("321"), storedHash(QStringLiteral("bob"))));

    // Closing the dialog without confirming changes nothing, also after a change.
    const QString changed = storedHash(QStringLiteral("bob"));
    // Closing with close() rather than a button leaves the new hash unchanged.
    onNextModal([](QWidget *dialog) { dialog->close(); });
    press("spSkinButton2");
    EXPECT_EQ(storedHash(QStringLiteral("bob")), changed);
}

TEST_F(UserfmTest, ChangePasswordDialogChecksItsEdits)
{
    // Each click of BitBtn1 with one more edit filled gives the next message. With 1, 2 and 3 the
    // new and confirmed passwords differ. Then a letter typed into Edit2 is refused at the key
    // with its own message.
    onNextModal([this](QWidget *dialog) {
        auto *e1 = dialog->findChild<QLineEdit *>("Edit1");
        auto *e2 = dialog->findChild<QLineEdit *>("Edit2");
        auto *e3 = dialog->findChild<QLineEdit *>("Edit3");
        auto *ok = dialog->findChild<QPushButton *>("BitBtn1");
        QTest::mouseClick(ok, Qt::LeftButton);
        type(e1, "1");
        QTest::mouseClick(ok, Qt::LeftButton);
        type(e2, "2");
        QTest::mouseClick(ok, Qt::LeftButton);
        type(e3, "3");
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::mouseClick(e2, Qt::LeftButton);
        QTest::keyClicks(e2, "a");
        EXPECT_EQ(takeTexts(), (QStringList{"请重输新密码！", "请输入新确认密码！", "请重输确认密码！",
                                            "新密码与确认密码不相符,请重输！", "密码为数字，且最长为7位"}));
        // The refused letter never reaches the text, which stays "2".
        EXPECT_EQ(e2->text(), QStringLiteral("2"));
        dialog->close();
    });
    press("spSkinButton2");
}

// A password pasted with letters could never be typed at login: it is refused when it is set.
TEST_F(UserfmTest, APastedPasswordThatTheKeysCouldNotTypeIsRefused)
{
    clickRow(QStringLiteral("bob"));
    const QString before = storedHash(QStringLiteral("bob"));
    onNextModal([this](QWidget *dialog) {
        auto *e1 = dialog->findChild<QLineEdit *>("Edit1");
        ASSERT_EQ(dialog->focusWidget(), e1); // the dialog opens in the old password
        QTest::keyClicks(e1, "5");
        // Shift+Insert pastes from the clipboard and gets past the key filter, so both edits hold
        // 12ab and only the check on confirm refuses it.
        QApplication::clipboard()->setText(QStringLiteral("12ab"));
        for (const char *name : {"Edit2", "Edit3"}) {
            auto *edit = dialog->findChild<QLineEdit *>(name);
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            ASSERT_EQ(edit->text(), QStringLiteral("12ab")) << "the paste did not arrive";
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(takeTexts(), QStringList{"密码为数字，且最长为7位"});
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    });
    press("spSkinButton2");
    // bob's hash is unchanged because the dialog was closed after the refusal.
    EXPECT_EQ(storedHash(QStringLiteral("bob")), before);
}

// Under X11 Delete comes with the DEL character: it deletes in the password edits as anywhere, and is not refused as
// a key that is not a digit.
TEST_F(UserfmTest, DeleteDeletesInThePasswordEdits)
{
    QStringList left;
    // Types 12, moves to the start and presses Delete. A remaining "2" means Delete removed the
    // first digit rather than being refused as a non-digit key.
    const auto typeThenDeleteTheFirst = [&left](QLineEdit *edit) {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, "12");
        QTest::keyClick(edit, Qt::Key_Home);
        pressDelete(edit);
        left << edit->text();
    };
    // The old, the new and the confirmed password.
    clickRow(QStringLiteral("bob"));
    onNextModal([&](QWidget *dialog) {
        for (const char *name : {"Edit1", "Edit2", "Edit3"})
            typeThenDeleteTheFirst(dialog->findChild<QLineEdit *>(name));
        dialog->close();
    });
    press("spSkinButton2");
    // A new operator's password.
    press("spSkinButton1");
    // A new operator is typed in; its save opens the first-password dialog, which is cancelled
    // after the Delete check, so nothing is saved.
    type(edit("DBEdit1"), QStringLiteral("carl"));
    type(edit("DBEdit2"), QStringLiteral("卡尔"));
    type(edit("DBEdit3"), QStringLiteral("003"));
    onNextModal([&](QWidget *dialog) {
        typeThenDeleteTheFirst(dialog->findChild<QLineEdit *>("Edit1"));
        QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
    });
    press("BitBtn1");
    // Four edits, each left with "2", and no message from any of them.
    EXPECT_EQ(left, (QStringList{"2", "2", "2", "2"}));
    EXPECT_EQ(takeTexts(), QStringList());
}

// The change-password dialog has no cancel button: Esc keeps what was typed; the close box still closes it.
TEST_F(UserfmTest, EscKeepsWhatWasTypedInTheChangePasswordDialog)
{
    clickRow(QStringLiteral("bob"));
    bool stayed = false;
    onNextModal([&stayed](QWidget *dialog) {
        auto *e1 = dialog->findChild<QLineEdit *>("Edit1");
        auto *e2 = dialog->findChild<QLineEdit *>("Edit2");
        ASSERT_EQ(dialog->focusWidget(), e1); // the dialog opens in the old password
        QTest::keyClicks(e1, "5");
        QTest::mouseClick(e2, Qt::LeftButton);
        QTest::keyClicks(e2, "321");
        // Escape in the new password edit, then in the old one; neither closes the dialog nor
        // clears its text.
        for (QLineEdit *edit : {e2, e1}) {
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_Escape);
        }
        // The outcome is stored and checked after press returns. The dialog is closed here if
        // Escape left it open, so that press can return.
        stayed = dialog->isVisible() && e1->text() == "5" && e2->text() == "321";
        if (dialog->isVisible())
            dialog->close();
    });
    press("spSkinButton2");
    EXPECT_TRUE(stayed);
    EXPECT_EQ(takeTexts(), QStringList());
}

} // namespace
