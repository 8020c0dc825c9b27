#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/widgets/buttonedit.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/sheetgridview.h"
#include "core/text/textformat.h"
#include "fixture/apptest.h"
#include "pieceentry/tformgzlr2.h"

// An entry screen on a small workshop: three employees (two named 李华...), two models, the processes of one model
// and one order of it.
template <class Form> class EntryScreenTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        run("insert into ryk (ygbh, ygxm, pyzjh, bmmc) values ('1001', '王小明', 'wxm', '缝纫车间'), "
            "('1002', '李华', 'lh', '裁剪车间'), ('2001', '李华强', 'lhq', '裁剪车间')");
        run("insert into x_hhb (hh) values ('A100-衬衫'), ('B200-裤子')");
        run("insert into sgkgx (hh, gxbh, gxmc, dw, gxdj, pyzjh, xs) values "
            "('A100-衬衫', '1001', '裁剪', '件', 0.35, 'cj', 1), ('A100-衬衫', '1002', '缝合', '件', 1.2, 'fh', 2), "
            "('A100-衬衫', '2001', '整烫', '件', 0.5, 'zt', 1), ('B200-裤子', '3001', '锁边', '条', 0.2, 'sb', 1)");
        run("insert into x_ddb (htbh, khmc, hh, zsl, drq, sfwc) values ('HT001', '客户甲', 'A100-衬衫', 100, ?, '否')",
            {QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
        dbhouse->MaxQtyReminder = QStringLiteral("否");
    }

    void TearDown() override
    {
        if (form) {
            // Whatever a test left on the sheet, the screen closes without its question.
            dbhouse->qsg->cancel();
            run("delete from jjgz_sgk");
            form->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }

    void openScreen()
    {
        form = new Form;
        form->resize(1200, 800);
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // The offscreen platform gives the focus back to no window when a modal dialog closes.
    void activate()
    {
        if (QApplication::activeWindow() != form)
            QApplication::setActiveWindow(form);
    }

    template <typename T = QWidget> T *child(const char *name) const
    {
        T *widget = form->template findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    SheetGridView *grid() const { return form->DBGrid1; }
    // Puts the sheet's cursor on a row and a grid position.
    void goTo(int row, int position)
    {
        activate();
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(row, position));
    }
    int column() const { return grid()->currentIndex().column(); }
    int row() const { return dbhouse->qsg->currentRow(); }

    // Types text key by key, Chinese too; after the first key the focus widget (a cell editor) takes the rest.
    static void typeText(QWidget *widget, const QString &text)
    {
        for (int i = 0; i < text.size(); ++i) {
            QWidget *target = i == 0 ? widget : QApplication::focusWidget();
            const QChar c = text[i];
            if (c.unicode() < 128)
                QTest::keyClick(target, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Types into the current row's cell at a grid position, as a clerk does: the first key opens the editor.
    void typeCell(int position, const QString &text)
    {
        activate();
        grid()->setFocus();
        grid()->setCurrentColumn(position);
        typeText(grid(), text);
    }
    void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    void typeCellEnter(int position, const QString &text)
    {
        typeCell(position, text);
        pressEnter();
    }
    void typeEdit(QLineEdit *edit, const QString &text)
    {
        activate();
        edit->setFocus();
        edit->clear();
        typeText(edit, text);
    }
    // Picks an employee through Edit1 (one match).
    void chooseEmployee(const QString &text)
    {
        typeEdit(form->Edit1, text);
        QTest::keyClick(form->Edit1, Qt::Key_Return);
    }
    QString panel(int index) const { return form->sb2->panelText(index); }

    QPointer<Form> form;
};

using EntrySheetTest = EntryScreenTest<TFormgzlr2>;
