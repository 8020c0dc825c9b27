#pragma once

#include <QLabel>

#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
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
        this->run("insert into sgkgx (hh, gxbh, gxmc, dw, gxdj, pyzjh, xs) values "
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

    // Types into the current row's cell at a grid position: a click on the cell when the cursor is elsewhere,
    // then the keys (the first opens the cell editor).
    void typeCell(int position, const QString &text)
    {
        this->activate();
        if (QApplication::focusWidget() != grid() || column() != position) {
            const bool onTheCell = column() == position;
            goTo(grid()->currentIndex().isValid() ? grid()->currentIndex().row() : 0, position);
            // A click on the cell the cursor is on may open its editor a moment later, and keys pressed before
            // that moment are lost: the clerk waits, and selects what an opened editor holds.
            if (onTheCell) {
                QTest::qWait(QApplication::doubleClickInterval() + 50);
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
};

using EntrySheetTest = EntryScreenTest<TFormgzlr2>;
