/*
 * Tests the dialog that deletes imported piece-wage rows by import date. SetUp fills jjgzbak with
 * four imported rows and one typed row, then shows the dialog. Each deletion registers the
 * prompt's handler with onNextModal before clicking the button that opens the modal prompt.
 * Messages are then read with takeTexts, and the rows still stored are read with left().
 */
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "fixture/apptest.h"
#include "pieceentry/tformdrgz.h"

namespace {

class DeleteByImportDateTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Two rows share midnight of 2024-05-01, so a deletion must remove both. The 10:30 row on
        // that day checks that only an exact midnight match is deleted.
        const char *imports[] = {"2024-05-01 00:00:00", "2024-05-01 00:00:00", "2024-05-01 10:30:00",
                                 "2024-05-02 00:00:00"};
        int n = 0;
        // Pre-increment names the rows I1 to I4 in insertion order. This lets left(), sorted by
        // ygbh, list them in that order.
        for (const char *drrq : imports)
            run("insert into jjgzbak(ygbh,sl,drrq) values(?,1,?)", {QStringLiteral("I%1").arg(++n), drrq});
        run("insert into jjgzbak(ygbh,sl) values('TYPED',1)");
        dialog = std::make_unique<TFormdrgz>();
        dialog->show();
    }
    void TearDown() override
    {
        dialog.reset();
        AppTest::TearDown();
    }
    // Opens the date prompt, types `date` and closes it with `button` ("BitBtn2" 确定, "BitBtn3" 取消).
    void deleteDate(const QString &date, const char *button = "BitBtn2")
    {
        // The handler must be registered before the click at the end of this method, because the
        // modal prompt blocks that click until it is closed.
        onNextModal([date, button](QWidget *prompt) {
            auto *edit = prompt->findChild<QLineEdit *>("Edit1");
            QTest::mouseClick(edit, Qt::LeftButton);
            // The prompt opens holding today's date, so Ctrl+A and Delete clear it first. The edit
            // then holds exactly `date`, as the check below confirms.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, date);
            EXPECT_EQ(edit->text(), date);
            QTest::mouseClick(prompt->findChild<QPushButton *>(button), Qt::LeftButton);
        });
        QTest::mouseClick(dialog->findChild<QPushButton *>("spSkinButton1"), Qt::LeftButton);
    }
    QStringList left() { return rows("select ygbh from jjgzbak order by ygbh"); }

    std::unique_ptr<TFormdrgz> dialog;
};

TEST_F(DeleteByImportDateTest, DeletesTheRowsImportedAtMidnightOfTheTypedDate)
{
    deleteDate("2024-05-01");
    EXPECT_EQ(takeTexts(), QStringList{"删除成功！"});
    // A time of day other than midnight is not that date; rows typed on the entry screens have no import date.
    EXPECT_EQ(left(), (QStringList{"I3", "I4", "TYPED"}));
    EXPECT_TRUE(dialog->isVisible());

    deleteDate("2030-01-01");
    EXPECT_EQ(takeTexts(), QStringList{"删除成功！"});
    EXPECT_EQ(left(), (QStringList{"I3", "I4", "TYPED"}));
}

TEST_F(DeleteByImportDateTest, CancelOrATextThatIsNoDateDeletesNothing)
{
    deleteDate("2024-05-01", "BitBtn3");
    EXPECT_TRUE(takeTexts().isEmpty());
    // Each text must bring exactly one message, and never the success text. The final check shows
    // that no row was removed across all of them.
    for (const char *typed : {"2024-13-01", "abc", "", "2024-05-01'; delete from jjgzbak; --"}) {
        SCOPED_TRACE(typed);
        deleteDate(QString::fromUtf8(typed));
        const QStringList texts = takeTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_NE(texts[0], "删除成功！");
    }
    EXPECT_EQ(left(), (QStringList{"I1", "I2", "I3", "I4", "TYPED"}));
}

TEST_F(DeleteByImportDateTest, ThePromptStartsOnTodayAndTheLinkOpensTheSampleWorkbook)
{
    onNextModal([](QWidget *prompt) {
        EXPECT_EQ(prompt->windowTitle(), "删除导入日期选择");
        EXPECT_EQ(prompt->findChild<QLineEdit *>("Edit1")->text(), QDate::currentDate().toString("yyyy-MM-dd"));
        QTest::mouseClick(prompt->findChild<QPushButton *>("BitBtn3"), Qt::LeftButton);
    });
    QTest::mouseClick(dialog->findChild<QPushButton *>("spSkinButton1"), Qt::LeftButton);
    QLabel *link = dialog->findChild<QLabel *>("Label2");
    ASSERT_TRUE(link);
    QTest::mouseClick(link, Qt::LeftButton);
    // The sample workbook path is built under folder(), in its dyexcel subfolder.
    EXPECT_EQ(msg().openedPaths(), QStringList{folder() + "/dyexcel/导入计件工资模板.xls"});
}

} // namespace
