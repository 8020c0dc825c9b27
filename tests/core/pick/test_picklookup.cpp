/*
 * Checks PickLookup against five pick dialogs, each run through the same steps in a loop. Each
 * PickCase pairs a dialog factory with the Tdbhouse dataset, table and column it looks up. SetUp
 * opens a LookupScreen and clicks into its lookup edit. For each case, fill seeds the table, and
 * lookUp plays the caller: it reopens the dataset filtered by a prefix, then hands PickLookup a
 * dialog factory and a callback that copies the current row into the target edit. The tests cover
 * zero, one and several matching rows, cancelling, and the options for messages and single-row
 * dialogs.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/pick/picklookup.h"
#include "core/pick/tformdcddcx.h"
#include "core/pick/tformdchh.h"
#include "core/pick/tformdchhxx.h"
#include "core/pick/tformdcjzgx.h"
#include "core/pick/tformdcryxx.h"
#include "core/widgets/listgridview.h"
#include "fixture/screentest.h"

namespace {

// One pick dialog with the query it reads and a table column to look up by.
struct PickCase
{
    const char *dialogName;
    // Pointer to a Tdbhouse member, read on the fixture's dbhouse; TFormdchh and TFormdchhxx share
    // qdchh and x_hhb.
    Dataset *Tdbhouse::*dataset;
    const char *table;
    const char *column;
    std::function<QDialog *(QWidget *)> make;
};

const QList<PickCase> &pickCases()
{
    // Built once and indexed by position further down ([0] is TFormdcryxx, [2] is TFormdchhxx), so
    // reordering the entries changes those tests.
    static const QList<PickCase> cases = {
        {"TFormdcryxx", &Tdbhouse::qdcry, "ryk", "ygxm", [](QWidget *w) { return new TFormdcryxx(w); }},
        {"TFormdchh", &Tdbhouse::qdchh, "x_hhb", "hh", [](QWidget *w) { return new TFormdchh(w); }},
        {"TFormdchhxx", &Tdbhouse::qdchh, "x_hhb", "hh", [](QWidget *w) { return new TFormdchhxx(w); }},
        {"TFormdcddcx", &Tdbhouse::qdcdd, "x_ddb", "htbh", [](QWidget *w) { return new TFormdcddcx(w); }},
        {"TFormdcjzgx", &Tdbhouse::qdcjz, "x_jzgxb", "gxbh", [](QWidget *w) { return new TFormdcjzgx(w); }},
    };
    return cases;
}

// A calling screen: a lookup edit and the edit that receives the picked value.
class LookupScreen : public QWidget
{
public:
    LookupScreen()
    {
        setAttribute(Qt::WA_DeleteOnClose);
        edit = new QLineEdit(this);
        target = new QLineEdit(this);
        target->move(0, 40);
        // Sentinel value: the tests check it is still there to prove nothing was copied.
        target->setText(QStringLiteral("原值"));
    }
    QLineEdit *edit;
    QLineEdit *target;
};

class PickLookupTest : public ScreenTest<LookupScreen>
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        openScreen();
        edit = form->edit;
        target = form->target;
        // Focus starts in the lookup edit so noRowFocus has a known widget to return to.
        clickOn(edit);
    }

    // Fills the case's table with A1, A2 (two matches for "A") and B1 (one match for "B").
    void fill(const PickCase &c)
    {
        // Clearing first keeps exactly three rows per iteration, even though two cases share
        // x_hhb.
        run(QStringLiteral("delete from %1").arg(c.table));
        for (const char *value : {"A1", "A2", "B1"})
            run(QStringLiteral("insert into %1 (%2) values (?)").arg(c.table, c.column), {QString::fromLatin1(value)});
    }

    // The caller's side of the protocol: its own statement, then the lookup.
    // With `unexpectedDialog`, a dialog is not expected: it is noted and closed at once instead of waiting.
    PickResult lookUp(const PickCase &c, const QString &prefix, bool *unexpectedDialog = nullptr)
    {
        Dataset *q = dbhouse->*c.dataset;
        q->close();
        q->clearSql();
        // With prefix "A" the filter matches A1 and A2, "B" matches B1 only, and "Z" matches
        // nothing; the ordering makes A2 the second grid row.
        q->addSql(QStringLiteral("select * from %1 where %2 like :p order by %2").arg(c.table, c.column));
        q->setParam(QStringLiteral("p"), prefix + QStringLiteral("%"));
        q->open();
        const PickResult result = PickLookup(
            q,
            [&] {
                QDialog *dialog = c.make(form);
                // When the caller passed a flag, the dialog is not expected, so the factory
                // records it and schedules done() for the next event-loop turn; otherwise the
                // modal dialog would block the test.
                if (unexpectedDialog) {
                    *unexpectedDialog = true;
                    QTimer::singleShot(0, dialog, [dialog] { dialog->done(7); });
                }
                return dialog;
            },
            [&] { target->setText(q->asString(QString::fromLatin1(c.column))); }, {.noRowFocus = edit});
        // Closed after each lookup so the next case can rebind its own SQL and parameter.
        q->close();
        return result;
    }

    QLineEdit *edit = nullptr;
    QLineEdit *target = nullptr;
};

TEST_F(PickLookupTest, NoRowShowsTheMessageAndKeepsTheFocusInTheEdit)
{
    for (const PickCase &c : pickCases()) {
        SCOPED_TRACE(c.dialogName);
        fill(c);
        // Focus is moved away first, so the later check shows that PickLookup itself put it back
        // in the edit.
        clickOn(target);
        bool shown = false;
        EXPECT_EQ(lookUp(c, QStringLiteral("Z"), &shown), PickResult::NoRow);
        EXPECT_FALSE(shown);
        const QList<ScriptedMessageService::Shown> texts = msg().takeShown();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0].kind, ScriptedMessageService::Kind::Box);
        EXPECT_EQ(texts[0].text, "没有您需要查询的数据!");
        EXPECT_EQ(texts[0].title, "软件提示");
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(target->text(), "原值");
    }
}

TEST_F(PickLookupTest, OneRowIsCopiedWithoutADialog)
{
    for (const PickCase &c : pickCases()) {
        SCOPED_TRACE(c.dialogName);
        fill(c);
        // Reset, because the previous case's lookup may have overwritten the target.
        target->setText(QStringLiteral("原值"));
        bool shown = false;
        EXPECT_EQ(lookUp(c, QStringLiteral("B"), &shown), PickResult::Copied);
        EXPECT_FALSE(shown);
        EXPECT_EQ(target->text(), "B1");
    }
}

TEST_F(PickLookupTest, SeveralRowsOpenTheDialogWhoseChoiceIsCopied)
{
    for (const PickCase &c : pickCases()) {
        SCOPED_TRACE(c.dialogName);
        fill(c);
        target->setText(QStringLiteral("原值"));
        QString shownClass;
        onNextModal([&](QWidget *dialog) {
            shownClass = QString::fromLatin1(dialog->metaObject()->className());
            auto *grid = dialog->findChild<ListGridView *>(QStringLiteral("DBGrid1"));
            // The dialog opens on the caller's rows; the user takes the second one.
            EXPECT_EQ(grid->model()->rowCount(), 2);
            // Key_Down moves from A1 to A2 before Button2 accepts, so the copy must come from the
            // dialog's choice and not from the first row.
            QTest::keyClick(grid, Qt::Key_Down);
            dialog->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
        });
        EXPECT_EQ(lookUp(c, QStringLiteral("A")), PickResult::Copied);
        EXPECT_EQ(shownClass, c.dialogName);
        EXPECT_EQ(target->text(), "A2");
    }
}

TEST_F(PickLookupTest, CancelAndTheCloseBoxCopyNothing)
{
    for (const PickCase &c : pickCases()) {
        SCOPED_TRACE(c.dialogName);
        fill(c);
        target->setText(QStringLiteral("原值"));
        onNextModal([](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("Button3"))->click(); });
        // Button3 and, below, the window's close box both end the dialog without a pick.
        EXPECT_EQ(lookUp(c, QStringLiteral("A")), PickResult::NotPicked);
        onNextModal([](QWidget *dialog) { dialog->close(); });
        EXPECT_EQ(lookUp(c, QStringLiteral("A")), PickResult::NotPicked);
        EXPECT_EQ(target->text(), "原值");
    }
}

TEST_F(PickLookupTest, ChoosingFromAListSearchedEmptyCopiesNothing)
{
    const PickCase &c = pickCases()[2]; // TFormdchhxx picks even from an empty grid
    fill(c);
    onNextModal([](QWidget *dialog) {
        auto *filter = dialog->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QTest::mouseClick(filter, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), filter);
        // The typed text matches no row; once Button1 has run, the grid is empty and Button2 must
        // still copy nothing.
        QTest::keyClicks(QApplication::focusWidget(), "nothing like this");
        dialog->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    });
    EXPECT_EQ(lookUp(c, QStringLiteral("A")), PickResult::NotPicked);
    EXPECT_EQ(target->text(), "原值");
}

TEST_F(PickLookupTest, NoRowVariants)
{
    const PickCase &c = pickCases()[0];
    Dataset *q = dbhouse->qdcry;
    // fill has not run yet in this test, so this unfiltered query opens on no rows.
    q->setSql(QStringLiteral("select * from ryk"));
    q->open();
    // The factory must never be reached and the copy callback fails the test if it is called,
    // because with no rows PickLookup should stop before either.
    const auto never = [] { return static_cast<QDialog *>(nullptr); };
    const auto noCopy = [] { ADD_FAILURE() << "copied from an empty query"; };

    EXPECT_EQ(PickLookup(
                  q, never, noCopy,
                  {.noRowMessage = QStringLiteral("没有找到员工信息！"), .noRowStyle = PickOptions::NoRowStyle::Plain}),
              PickResult::NoRow);
    const auto shown = msg().takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, ScriptedMessageService::Kind::Message);
    EXPECT_EQ(shown[0].text, "没有找到员工信息！");

    EXPECT_EQ(PickLookup(q, never, noCopy, {.noRowStyle = PickOptions::NoRowStyle::Silent}), PickResult::NoRow);
    q->close();
    // A closed dataset also counts as NoRow, and the Silent style shows no message in either case.
    EXPECT_EQ(PickLookup(q, never, noCopy, {.noRowStyle = PickOptions::NoRowStyle::Silent}), PickResult::NoRow);
    EXPECT_TRUE(takeTexts().isEmpty());

    // A site that shows its dialog for a single match too.
    fill(c);
    // After fill, exactly one row matches; dialogForOneRow still opens the dialog, and Button2
    // picks that row.
    q->setSql(QStringLiteral("select * from ryk where ygxm='B1'"));
    q->open();
    onNextModal([](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("Button2"))->click(); });
    EXPECT_EQ(PickLookup(
                  q, [this] { return static_cast<QDialog *>(new TFormdcryxx(form)); },
                  [&] { target->setText(q->asString(QStringLiteral("ygxm"))); }, {.dialogForOneRow = true}),
              PickResult::Copied);
    EXPECT_EQ(target->text(), "B1");
}

} // namespace
