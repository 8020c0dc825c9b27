/*
 * Tests for the saved-records query tab of the entry screen and for its clearing dialog. SetUp
 * seeds five records spread over March and April 2026 and opens the screen. The helpers drive the
 * tab as a clerk would: query() types a year and month and clicks search, listed() reads the shown
 * rows back, and count() and total() read the status bar. Each test then checks the list, its
 * totals and the database after filtering, sorting, picking, deleting, exporting or clearing.
 */
#include <QClipboard>
#include <QFile>
#include <QRadioButton>

#include "core/data/tdbhouse.h"
#include "core/files/biffreader.h"
#include "core/widgets/listgridview.h"
#include "entrysheettest.h"
#include "pieceentry/tformqczd.h"

namespace {

// Fixture whose records differ by employee, process, department, month, day and order, so each
// filter below can be told apart from the others.
class SavedRecords : public EntrySheetTest
{
protected:
    void SetUp() override
    {
        EntrySheetTest::SetUp();
        // The stored je of the first row is wrong on purpose: the list and its total use gxdj x sl.
        const char *insert =
            "insert into jjgzbak (ygbh, ygxm, pyzjh, bmmc, hh, gxbh, gxmc, gxdj, sl, je, nf, yf, rq, djh) "
            "values (?, ?, ?, ?, 'A100-衬衫', ?, '工序', ?, ?, ?, ?, ?, ?, ?)";
        // The binding order follows the insert's columns. je is always 999 and never gxdj x sl,
        // and every rq gets a midnight time appended.
        const auto add = [&](const char *ygbh, const char *ygxm, const char *pyzjh, const char *bmmc, const char *gxbh,
                             double gxdj, double sl, int nf, int yf, const char *rq, const char *djh) {
            run(insert, {ygbh, QString::fromUtf8(ygxm), pyzjh, QString::fromUtf8(bmmc), gxbh, gxdj, sl, 999.0, nf, yf,
                         QString::fromLatin1(rq) + " 00:00:00", djh});
        };
        // March holds rows 1, 2 and 5, and April holds rows 3 and 4. Orders starting with HT are
        // rows 1, 2, 3 and 5, while row 4 is XT001.
        add("1001", "王小明", "wxm", "缝纫车间", "1001", 0.35, 3, 2026, 3, "2026-03-01", "HT001");
        add("1002", "李华", "lh", "裁剪车间", "1002", 1.2, 2, 2026, 3, "2026-03-31", "HT002");
        add("2001", "李华强", "lhq", "裁剪车间", "1001", 0.35, 10, 2026, 4, "2026-04-01", "HT001");
        add("1001", "王小明", "wxm", "缝纫车间", "1002", 1.2, 1, 2026, 4, "2026-04-15", "XT001");
        // An empty pyzjh: the search for 王 must still find this row through its name.
        add("1001", "王小明", "", "缝纫车间", "2001", 0.5, 4, 2026, 3, "2026-03-15", "HT001");
        openScreen();
    }

    // On the query tab the clerk types year and month and clicks "查询".
    void query(const QString &year, const QString &month)
    {
        showTab(1);
        replaceText(form->Edit7, year);
        replaceText(form->ComboBox3, month);
        click("spSkinButton6");
    }
    // The listed records as "ygxm gxbh".
    QStringList listed() const
    {
        QStringList result;
        // Columns 4 and 6 of the grid's model hold the employee name and the process number.
        auto *model = form->DBGrid2->datasetModel();
        for (int r = 0; r < model->rowCount(); ++r)
            result << model->displayText(r, 4) + " " + model->displayText(r, 6);
        return result;
    }
    // The clearing dialog's year and month take digits only, which refuses Ctrl+A: the clerk selects their text by
    // Home and Shift+End and deletes it.
    void retypeDigits(QLineEdit *edit, const QString &text)
    {
        clickOn(edit);
        press(Qt::Key_Home);
        press(Qt::Key_End, Qt::ShiftModifier);
        press(Qt::Key_Delete);
        typeKeys(text);
    }
    // Panel 1 holds the record count and panel 3 holds the money total.
    QString count() const { return form->sb1->panelText(1); }
    QString total() const { return form->sb1->panelText(3); }
};

TEST_F(SavedRecords, OpeningTheTabListsTheCurrentMonth)
{
    // A record dated in the current month, 2 x 3 = 6, is the only one the tab lists on opening.
    // The seeded records all fall in 2026 March and April.
    run("insert into jjgzbak (ygbh, ygxm, pyzjh, gxbh, gxdj, sl, nf, yf) values ('1001', '王小明', 'wxm', '9', 2, 3, "
        "?, ?)",
        {QDate::currentDate().year(), QDate::currentDate().month()});
    // Switching the page index directly, with no click on search, must be enough to fill the list.
    form->pg1->setCurrentIndex(1);
    EXPECT_EQ(listed(), QStringList{"王小明 9"});
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(total(), "6");
    // Column 0 is a running number starting at 1.
    EXPECT_EQ(form->DBGrid2->datasetModel()->displayText(0, 0), "1");
}

TEST_F(SavedRecords, FiltersSortsAndTotals)
{
    query("2026", "03");
    // March rows sorted by employee name. The two 王小明 rows keep 1001 before 2001.
    EXPECT_EQ(listed(), (QStringList{"李华 1002", "王小明 1001", "王小明 2001"})); // by name
    EXPECT_EQ(count(), "3");
    // 1.05 + 2.4 + 2.0 = 5.45, taken from gxdj x sl and not from the stored 999s.
    EXPECT_EQ(total(), TextFormat::numberText(0.35 * 3 + 1.2 * 2 + 0.5 * 4));
    EXPECT_EQ(form->DBGrid2->datasetModel()->displayText(1, 11), "1.05000"); // je2, not the stored 999

    // With rbb2 chosen, the whole-year list of five begins with 王小明 1001 instead of 李华.
    clickOption(form->rbb2);
    query("2026", "");
    EXPECT_EQ(count(), "5"); // an empty month lists the whole year
    EXPECT_EQ(listed().first(), "王小明 1001");

    struct Case
    {
        const char *name, *gxbh, *dept, *order, *model;
        QStringList expected;
    };
    // Under rbb4 the cases below reach April rows, and their expected lists follow insert order.
    clickOption(form->rbb4);
    const QList<Case> cases = {
        {"李", "", "", "", "", {"李华 1002", "李华强 1001"}},                  // name from the start
        {"华", "", "", "", "", {}},                                            // not in the middle
        {"lh", "", "", "", "", {"李华 1002", "李华强 1001"}},                  // initials
        {"王", "", "", "", "", {"王小明 1001", "王小明 1002", "王小明 2001"}}, // also without initials
        {"", "1001", "", "", "", {"王小明 1001", "李华强 1001"}},
        {"", "", "裁剪车间", "", "", {"李华 1002", "李华强 1001"}},
        {"", "", "", "HT", "", {"王小明 1001", "李华 1002", "李华强 1001", "王小明 2001"}},
        {"", "", "", "", "A100", {}}, // the model matches exactly
    };
    for (const Case &c : cases) {
        // Every case rewrites all five filter fields, so no filter from an earlier case stays in
        // force.
        replaceText(form->Edit6, QString::fromUtf8(c.name));
        replaceText(form->Edit9, c.gxbh);
        replaceText(form->ComboBox2, QString::fromUtf8(c.dept));
        replaceText(form->Edit2, c.order);
        replaceText(form->Edit14, c.model);
        query("", "");
        EXPECT_EQ(listed(), c.expected) << c.name << c.gxbh << c.order << c.model;
    }
}

TEST_F(SavedRecords, DateRangeIncludesBothEndDays)
{
    showTab(1);
    replaceText(form->Edit12, "2026-03-01");
    replaceText(form->Edit13, "2026-03-31");
    // With rbb3 chosen, the range covers 03-01 through 03-31 midnight, and the 04-01 row falls
    // outside. The list comes in date order.
    clickOption(form->rbb3);
    query("", "");
    EXPECT_EQ(listed(), (QStringList{"王小明 1001", "王小明 2001", "李华 1002"}));

    // A day-first date is not read as a date. The query dataset stays closed instead of listing
    // everything.
    replaceText(form->Edit13, "31/03/2026");
    query("", "");
    EXPECT_EQ(takeTexts().size(), 1); // not a date: said so, nothing listed
    EXPECT_FALSE(dbhouse->qsgcx->isOpen());
}

// The filter pickers: the model by its start (one match is taken, several go through the list), the order from
// the order list.
TEST_F(SavedRecords, ModelAndOrderPickersFillTheirFilters)
{
    QWidget *BitBtn8 = form->findChild<QWidget *>("BitBtn8");
    showTab(1);
    // "A" matches only A100-衬衫, so the picker fills it in without showing a list.
    typeEdit(form->Edit14, "A");
    QTest::mouseClick(BitBtn8, Qt::LeftButton);
    EXPECT_EQ(form->Edit14->text(), "A100-衬衫");
    EXPECT_TRUE(BitBtn8->isVisible()); // the click left the focus on it

    typeEdit(form->Edit14, "衬衫"); // inside the name, not at its start
    QTest::mouseClick(BitBtn8, Qt::LeftButton);
    EXPECT_EQ(takeTexts(), QStringList{"没有您需要查询的数据!"});
    EXPECT_EQ(form->Edit14->text(), "衬衫");

    // An empty model text matches two models. The handler picks the second row, B200-裤子, and
    // confirms with Button2.
    onNextModal([this](QWidget *dialog) {
        auto *list = dialog->findChild<QAbstractItemView *>("DBGrid1");
        ASSERT_EQ(list->model()->rowCount(), 2);
        clickCell(list, 1, 0);
        QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    typeEdit(form->Edit14, QString());
    QTest::mouseClick(BitBtn8, Qt::LeftButton);
    EXPECT_EQ(form->Edit14->text(), "B200-裤子");

    // The order picker is confirmed on its first row, HT001, and its dataset qdcdd is closed once
    // the picker is done.
    onNextModal(
        [](QWidget *dialog) { QTest::mouseClick(dialog->findChild<QPushButton *>("Button2"), Qt::LeftButton); });
    clickOn(form->Edit2);
    QTest::mouseClick(form->findChild<QWidget *>("BitBtn7"), Qt::LeftButton);
    EXPECT_EQ(form->Edit2->text(), "HT001");
    EXPECT_FALSE(dbhouse->qdcdd->isOpen());
}

TEST_F(SavedRecords, DeleteOneRecordAndExport)
{
    query("2026", "03");
    // Row 0 of the name-sorted March list is 李华. Their record was inserted second, hence id 2.
    clickCell(form->DBGrid2, 0, 1);
    EXPECT_EQ(dbhouse->CurRecordId, 2); // 李华's record, the second inserted
    // Answers yes to the delete confirmation.
    msg().answer(true);
    click("spSkinButton7");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除工序编号为：1002的记录吗？"});
    EXPECT_EQ(listed(), (QStringList{"王小明 1001", "王小明 2001"}));
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 4);

    const QString path = folder() + "/records.xls";
    msg().answerFile(path);
    click("spSkinButton8");
    EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + path});
    BiffReader sheet(path);
    ASSERT_TRUE(sheet.ok());
    // Row 0 of the sheet is the header. Row 1 is the first remaining record, 王小明.
    EXPECT_FALSE(sheet.cell(0, 0).has_value()); // the record number is left out
    EXPECT_EQ(sheet.cell(0, 1)->text, "型号/名称");
    EXPECT_EQ(sheet.cell(1, 4)->text, "王小明");
}

// More records than the list reads at a time: every one is counted, numbered, reachable, deleted and exported.
TEST_F(SavedRecords, ALargeMonthIsListedNumberedDeletedAndExportedWhole)
{
    // 600 May records. Each gxbh (G0001..G0600) is unique, so a delete by gxbh can be checked on
    // its own. Names repeat every 97 rows and sl runs 0..8.
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
        "insert into jjgzbak (ygbh, ygxm, pyzjh, gxbh, gxdj, sl, nf, yf, rq) select printf('%04d', i % 41), "
        "'工' || printf('%03d', i % 97), '', printf('G%04d', i), 0.25, i % 9, 2026, 5, '2026-05-02 00:00:00' from n");
    query("2026", "05");
    EXPECT_EQ(count(), "600");
    EXPECT_EQ(total(), TextFormat::numberText(scalar("select sum(gxdj*sl) from jjgzbak where yf=5").toDouble()));

    clickCell(form->DBGrid2, 0, 1);
    // Ctrl+End makes the grid reach the last of the 600 rows.
    press(Qt::Key_End, Qt::ControlModifier);
    // The row that sorts last by name, with ties broken by iid, comes back as "ygxm|gxbh".
    const QStringList last = rows("select ygxm, gxbh from jjgzbak where yf=5 order by ygxm desc, iid desc limit 1");
    auto *model = form->DBGrid2->datasetModel();
    EXPECT_EQ(model->displayText(599, 0), "600");
    EXPECT_EQ(model->displayText(599, 4) + "|" + model->displayText(599, 6), last.value(0));
    msg().answer(true);
    click("spSkinButton7");
    EXPECT_EQ(takeTexts(), QStringList{"您确定要删除工序编号为：" + last.value(0).section('|', 1) + "的记录吗？"});
    EXPECT_EQ(count(), "599");
    EXPECT_EQ(scalar("select count(*) from jjgzbak where gxbh=?", {last.value(0).section('|', 1)}).toInt(), 0);

    const QString path = folder() + "/month.xls";
    msg().answerFile(path);
    click("spSkinButton8");
    EXPECT_EQ(takeTexts(), QStringList{"数据导出完毕！\nExcel文件已保存到：" + path});
    BiffReader sheet(path);
    ASSERT_TRUE(sheet.ok());
    // With 599 left, sheet row 599 (after the header) holds model row 598, the last one. Nothing
    // comes after it.
    EXPECT_EQ(sheet.cell(599, 4)->text, model->displayText(598, 4));
    EXPECT_FALSE(sheet.cell(600, 4).has_value());
}

TEST_F(SavedRecords, ClearingDeletesOneEmployeesMonthOnly)
{
    query("", "");
    bool dialogKept = false;
    // The modal handler is registered before the click, because the dialog's event loop blocks
    // click() until the dialog closes.
    const auto clear = [this, &dialogKept](const QString &ygbh, const QString &year, const QString &month) {
        dialogKept = false;
        // dialogKept is reached through a pointer, because the handler runs later inside the
        // dialog's own loop.
        onNextModal([=, this, kept = &dialogKept](QWidget *dialog) {
            auto *d = static_cast<TFormqczd *>(dialog);
            // The year field starts out holding the current year.
            EXPECT_EQ(d->Edit3->text(), QDate::currentDate().toString("yyyy"));
            replaceText(d->Edit1, ygbh);
            retypeDigits(d->Edit3, year);
            retypeDigits(d->Edit4, month);
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            // A refused value keeps the dialog open with what was typed; the clerk then leaves it.
            if (d->isVisible()) {
                EXPECT_EQ(d->Edit4->text(), month);
                QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
                *kept = true;
            }
        });
        click("spSkinButton12");
    };
    clear("", "2026", "03");
    EXPECT_EQ(takeTexts(), QStringList{"员工编号不能为空"});
    EXPECT_TRUE(dialogKept);
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 5);

    // Both March rows of 1001 (rows 1 and 5) go. The 1001 April row stays.
    clear("1001", "2026", "03");
    EXPECT_EQ(takeTexts(), QStringList{"数据清除成功！"});
    EXPECT_EQ(rows("select ygbh, yf from jjgzbak order by iid"), (QStringList{"1002|3", "2001|4", "1001|4"}));
    EXPECT_EQ(count(), "3");

    clear("9999", "2026", "03"); // nobody: nothing deleted, still said
    EXPECT_EQ(takeTexts(), QStringList{"数据清除成功！"});
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 3);

    // A month that is no month, or an empty year, is refused before anything goes.
    for (const auto &[year, month] : {std::pair{"2026", "13"}, std::pair{"2026", "0"}, std::pair{"", "04"}}) {
        // Cases 13 and 0 must give the month message. The empty year must give the year message,
        // and nothing may be deleted.
        clear("1001", year, month);
        const QStringList texts = takeTexts();
        ASSERT_EQ(texts.size(), 1) << year << "/" << month;
        EXPECT_TRUE(texts[0].contains(QString::fromUtf8(*year ? "月份必须是 1 到 12" : "年份必须是")))
            << texts[0].toStdString();
        EXPECT_TRUE(dialogKept);
        EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 3);
    }
}

TEST_F(SavedRecords, ClearingDialogPicksTheEmployeeAndTakesDigitsOnly)
{
    TFormqczd dialog(form);
    dialog.show();
    // Made the active window so that the typed keys reach the dialog.
    QApplication::setActiveWindow(&dialog);
    QTest::mouseClick(dialog.Edit3, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), dialog.Edit3);
    // The letter and the dash are dropped: "20a2-6" becomes "2026".
    QTest::keyClicks(dialog.Edit3, "20a2-6");
    EXPECT_EQ(dialog.Edit3->text(), "2026");
    // "x7" holds a digit, yet neither Ctrl+V nor Shift+Insert changes the text. The whole paste is
    // refused, not filtered.
    QApplication::clipboard()->setText("x7");
    QTest::keyClick(dialog.Edit3, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(dialog.Edit3, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(dialog.Edit3->text(), "2026");
    QTest::keyClick(dialog.Edit3, Qt::Key_Backspace);
    EXPECT_EQ(dialog.Edit3->text(), "202");
    // From "202" the cursor moves back one place, so Delete removes the middle 2 and leaves "20".
    QTest::keyClick(dialog.Edit3, Qt::Key_Left);
    pressDelete(dialog.Edit3);
    EXPECT_EQ(dialog.Edit3->text(), "20");
    QTest::mouseClick(dialog.Edit1, Qt::LeftButton);
    // A partial employee number. The picker's row 1 then fills in number 1002 and name 李华.
    typeKeys("100");
    onNextModal([this](QWidget *picker) {
        clickCell(picker->findChild<QAbstractItemView *>("DBGrid1"), 1, 1);
        QTest::mouseClick(picker->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dialog.Edit1->text(), "1002");
    EXPECT_EQ(dialog.Edit2->text(), "李华");
}

} // namespace
