#pragma once

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/gridpackview.h"
#include "core/widgets/sheetgridview.h"
#include "fixture/screentest.h"
#include "pieceentry/tformgzlr2.h"

// An entry screen on a small workshop: three employees (two named 李华...), two models, the processes of one model
// and one order of it. The same helpers serve the four entry modes.
template <class Form> class EntryScreenTest : public ScreenTest<Form>
{
protected:
    using Base = ScreenTest<Form>;
    using Base::form;

    void SetUp() override
    {
        Base::SetUp();
        this->run("insert into ryk (ygbh, ygxm, pyzjh, bmmc) values ('1001', '王小明', 'wxm', '缝纫车间'), "
                  "('1002', '李华', 'lh', '裁剪车间'), ('2001', '李华强', 'lhq', '裁剪车间')");
        this->run("insert into x_hhb (hh) values ('A100-衬衫'), ('B200-裤子')");
        this->run(
            "insert into sgkgx (hh, gxbh, gxmc, dw, gxdj, pyzjh, xs) values "
            "('A100-衬衫', '1001', '裁剪', '件', 0.35, 'cj', 1), ('A100-衬衫', '1002', '缝合', '件', 1.2, 'fh', 2), "
            "('A100-衬衫', '2001', '整烫', '件', 0.5, 'zt', 1), ('B200-裤子', '3001', '锁边', '条', 0.2, 'sb', 1)");
        this->run(
            "insert into x_ddb (htbh, khmc, hh, zsl, drq, sfwc) values ('HT001', '客户甲', 'A100-衬衫', 100, ?, '否')",
            {QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
        dbhouse->MaxQtyReminder = QStringLiteral("否");
    }

    void TearDown() override
    {
        if (form) {
            // Whatever a test left on the sheet, the screen closes without its question.
            dbhouse->qsg->cancel();
            this->run("delete from jjgz_sgk");
        }
        Base::TearDown();
    }

    template <typename T = QWidget> T *child(const char *name) const { return Base::template child<T>(name); }

    SheetGridView *grid() const { return form->DBGrid1; }
    int column() const { return grid()->currentIndex().column(); }
    int row() const { return dbhouse->qsg->currentRow(); }

    // A click on a cell of the sheet (a shown column).
    void goTo(int row, int position) { this->clickCell(grid(), row, position); }

    // Types into a cell at a grid position, of the current row or of `row`: a click on the cell when the cursor
    // is elsewhere, then the keys (the first opens the cell editor).
    void typeCell(int position, const QString &text)
    {
        typeCellAt(grid()->currentIndex().isValid() ? grid()->currentIndex().row() : 0, position, text);
    }
    void typeCellAt(int row, int position, const QString &text)
    {
        this->activate();
        const bool onTheCell = grid()->currentIndex().row() == row && column() == position;
        if (QApplication::focusWidget() != grid() || !onTheCell) {
            goTo(row, position);
            // A click on the cell the cursor is on may open its editor a moment later, and keys pressed before
            // that moment are lost: the clerk waits, and selects what an opened editor holds. The editor's timer is
            // due once the wait is over, but a loaded machine can end the wait before it ran: it runs now.
            if (onTheCell) {
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                QApplication::processEvents();
                if (QApplication::focusWidget() != grid())
                    this->press(Qt::Key_A, Qt::ControlModifier);
            }
        }
        this->typeKeys(text);
    }
    void typeCellEnter(int position, const QString &text)
    {
        typeCell(position, text);
        this->pressEnter();
    }
    void typeEdit(QWidget *edit, const QString &text) { this->replaceText(edit, text); }
    void enterIn(QWidget *edit)
    {
        this->clickOn(edit);
        this->pressEnter();
    }
    // Picks an employee through Edit1 (one match).
    void chooseEmployee(const QString &text)
    {
        typeEdit(form->Edit1, text);
        this->pressEnter();
    }
    QString panel(int index) const { return form->sb2->panelText(index); }
    // Picks an item of the screen's menu, opened by a right click beside the sheet (on its status bar), which
    // leaves an open cell editor as it is.
    void chooseFromMenu(QAction *item)
    {
        this->activate();
        const QPoint at = form->sb2->rect().center();
        QTest::mouseClick(form->sb2, Qt::RightButton, {}, at);
        // The window system follows a right click with the menu event, which QTest leaves out.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, form->sb2->mapToGlobal(at));
        QApplication::sendEvent(form->sb2, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_EQ(menu, form->popsave);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

    // From now on every over-quantity question is answered, "继续保存" when `keep`, else "取消保存"; its second
    // line is kept in `prompts`, its first in `askedAbout`.
    void answerOverQuantity(bool keep)
    {
        m_promptWatch.disconnect();
        QObject::connect(&m_promptWatch, &QTimer::timeout, [this, keep] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->findChild<QLabel *>("lts2"))
                return;
            prompts << dialog->findChild<QLabel *>("lts2")->text();
            askedAbout << dialog->findChild<QLabel *>("lts1")->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>(keep ? "BitBtn1" : "BitBtn2"), Qt::LeftButton);
        });
        m_promptWatch.start(10);
    }
    QStringList prompts;
    QStringList askedAbout;

    // In the next process multi-select the clerk searches by `search`, ticks the last process listed and picks
    // with "选择". `multiSelectListed` then holds the models of the processes listed, and last the model box's text
    // (" (fixed)" when it cannot be changed).
    void multiSelectSearch(const QString &search)
    {
        multiSelectListed.clear();
        this->onNextModal([this, search](QWidget *dialog) {
            this->clickOn(dialog->findChild<QLineEdit *>("Edit1"));
            this->typeKeys(search);
            auto *model = dialog->findChild<GridPackView *>("dbgrid3")->datasetModel();
            for (int r = 0; r < model->rowCount(); ++r)
                multiSelectListed << model->displayText(r, 1);
            auto *box = dialog->findChild<QComboBox *>("ComboBox1");
            multiSelectListed << box->currentText() + (box->isEnabled() ? "" : " (fixed)");
            tick(dialog->findChild<GridPackView *>("dbgrid3"), model->rowCount() - 1);
            QTest::mouseClick(dialog->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
        });
    }
    QStringList multiSelectListed;
    // Ticks a row of the process multi-select as the clerk does: a click on its tick cell, then Space.
    void tick(QAbstractItemView *list, int row)
    {
        this->clickCell(list, row, 0);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(list->model()->index(row, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked) << "row " << row;
    }
    // What the current sheet row holds of the model, the process and its price.
    static QString rowProcess()
    {
        return dbhouse->qsg->asString("hh") + "|" + dbhouse->qsg->asString("gxbh") + "|" +
               dbhouse->qsg->asString("gxdj");
    }
    // A process of the other model with the same number and initials as A100's 1001, at another price.
    void addSameProcessToOtherModel()
    {
        this->run("insert into sgkgx (hh, gxbh, gxmc, dw, gxdj, pyzjh, xs) values "
                  "('B200-裤子', '1001', '裁剪', '条', 0.6, 'cj', 1)");
    }

private:
    QTimer m_promptWatch;
};

using EntrySheetTest = EntryScreenTest<TFormgzlr2>;
