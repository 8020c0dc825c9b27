/*
 * Tests the shared screen pieces: a list screen's one-time setup, its close and its delete that
 * asks first, the required-edit check, and the dialog layout helper. In the AppTest tests, run
 * executes SQL, msg().answer sets the reply to the next question, and takeTexts gives the messages
 * shown since its last call, as the repeated calls in the delete test bear out.
 */
#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/dataset.h"
#include "core/listscreen.h"
#include "core/requiredfields.h"
#include "core/widgets/dialoglayout.h"
#include "fixture/apptest.h"

namespace {

// Lists table x_hhb through the shared dataset dbhouse->qcx and counts how often FormShow runs;
// rows and remove give the tests ListScreen's own hasRows and deleteCurrentAfterAsking.
class CountingList : public ListScreen
{
public:
    CountingList() : ListScreen(dbhouse->qcx) {}
    int shows = 0;
    bool rows() const { return hasRows(); }
    bool remove(const QString &table) { return deleteCurrentAfterAsking(table); }

private:
    // Reruns the query each time it is called, so a count of 1 after show, hide and show can only
    // come from ListScreen calling it once.
    void FormShow() override
    {
        ++shows;
        Dataset *q = dbhouse->qcx;
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("select * from x_hhb order by iid"));
        q->open();
    }
};

class ListScreenTest : public AppTest
{
};

// FormShow runs on the first show only; closing closes the listed dataset.
TEST_F(ListScreenTest, FormShowOnceAndCloseClosesTheList)
{
    run("insert into x_hhb(hh) values('A'),('B')");
    CountingList screen;
    EXPECT_FALSE(screen.rows());
    screen.show();
    screen.hide();
    screen.show();
    EXPECT_EQ(screen.shows, 1);
    EXPECT_TRUE(screen.rows());
    screen.close();
    EXPECT_FALSE(dbhouse->qcx->isOpen());
    EXPECT_FALSE(screen.rows());
}

TEST_F(ListScreenTest, DeleteAsksAndDeletesTheCurrentRowOnly)
{
    run("insert into x_hhb(hh) values('A'),('B')");
    CountingList screen;
    screen.show();
    // The current row is now B, the last by iid, so the delete must take B and keep A.
    dbhouse->qcx->last();

    msg().answer(false);
    EXPECT_FALSE(screen.remove("x_hhb"));
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除你选择的这条记录吗？"});
    EXPECT_EQ(rows("select hh from x_hhb order by iid"), (QStringList{"A", "B"}));

    msg().answer(true);
    EXPECT_TRUE(screen.remove("x_hhb"));
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除你选择的这条记录吗？"});
    EXPECT_EQ(rows("select hh from x_hhb order by iid"), QStringList{"A"});

    // An empty list asks nothing.
    run("delete from x_hhb");
    // The dataset still holds row A until it is reopened on the emptied table; only then does the
    // screen see no rows.
    dbhouse->qcx->close();
    dbhouse->qcx->open();
    EXPECT_FALSE(screen.remove("x_hhb"));
    EXPECT_EQ(takeTexts(), QStringList());
}

class RequiredFieldsTest : public AppTest
{
};

TEST_F(RequiredFieldsTest, TheFirstEmptyEditShowsItsMessage)
{
    QLineEdit a, b;
    const struct
    {
        const char *a, *b;
        bool filled;
        QStringList shown;
    } cases[] = {
        {"x", "y", true, {}},
        {"", "", false, {"A missing"}},
        {"x", "", false, {"B missing"}},
        {"", "y", false, {"A missing"}},
    };
    for (const auto &c : cases) {
        a.setText(c.a);
        b.setText(c.b);
        // RequiredFilled checks the edits in list order and stops at the first empty one, so with
        // both empty only A's message shows.
        EXPECT_EQ(RequiredFilled({{&a, "A missing"}, {&b, "B missing"}}), c.filled) << c.a << "/" << c.b;
        EXPECT_EQ(takeTexts(), c.shown) << c.a << "/" << c.b;
    }
}

TEST(DialogLayout, NumberedButtonsAtTheRightUnderTheFields)
{
    QDialog dialog;
    QLineEdit edit;
    QGridLayout *fields = FieldGrid({{QStringLiteral("名称"), &edit}});
    const QList<QPushButton *> buttons =
        LayOutDialog(&dialog, fields, {QStringLiteral("保存"), QStringLiteral("返回")});
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->objectName(), "spSkinButton1");
    EXPECT_EQ(buttons[0]->text(), "保存");
    EXPECT_EQ(buttons[1]->objectName(), "spSkinButton2");
    EXPECT_EQ(buttons[1]->text(), "返回");
    for (QPushButton *button : buttons) {
        EXPECT_FALSE(button->autoDefault());
        EXPECT_EQ(button->parent(), &dialog);
    }
    // FieldGrid puts each caption as a label in column 0 and its widget in column 1 of the same
    // row.
    EXPECT_EQ(qobject_cast<QLabel *>(fields->itemAtPosition(0, 0)->widget())->text(), "名称");
    EXPECT_EQ(fields->itemAtPosition(0, 1)->widget(), &edit);
}

} // namespace
