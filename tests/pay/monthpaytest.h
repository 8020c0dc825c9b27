#pragma once

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QPointer>

#include "core/data/datasetmodel.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "fixture/apptest.h"

// A pay screen of one month per employee on a small staff: three employees, two of them named 张三...
template <class Screen> class MonthPayTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        run("insert into ryk(ygbh,ygxm,pyzjh,bmmc) values('S01','张三','zs','销售部'),('S02','李四','ls','销售部'),"
            "('S03','张三丰','zsf','行政部')");
    }

    void TearDown() override
    {
        if (form)
            form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }

    void openScreen()
    {
        form = new Screen;
        form->resize(1400, 800);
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

    template <typename T = QLineEdit> T *child(const char *name) const
    {
        T *widget = form->template findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    std::string text(const char *edit) const { return child(edit)->text().toStdString(); }

    // Types into an edit key by key, as a clerk does. A clerk already in the edit (Enter, a lookup or Tab brought
    // the focus there) just types: what the arrival selected is replaced, anything else is added to. A clerk
    // elsewhere clicks the edit first and replaces its text (retype). An empty value deletes the whole text.
    void type(const char *edit, const QString &value)
    {
        activate();
        QLineEdit *e = child(edit);
        if (form->focusWidget() != e || value.isEmpty())
            return retype(edit, value);
        typeKeys(e, value);
    }

    // Clicks the edit, selects its whole text with Ctrl+A and types over it.
    void retype(const char *edit, const QString &value)
    {
        activate();
        QLineEdit *e = child(edit);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        if (value.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        typeKeys(e, value);
    }

    static void typeKeys(QWidget *e, const QString &value)
    {
        for (const QChar ch : value) {
            if (ch.unicode() < 128)
                QTest::keyClick(e, char(ch.unicode()));
            else // QTest has no key for Chinese characters; an input method sends text like this
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    void enter(const char *edit)
    {
        activate();
        QTest::keyClick(child(edit), Qt::Key_Return);
    }

    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    std::string focused() const
    {
        return form->focusWidget() ? form->focusWidget()->objectName().toStdString() : std::string();
    }

    // Clicks the tab's caption.
    void showTab(int index)
    {
        activate();
        QTabBar *bar = child<QTabWidget>("pg1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }

    // Clicks a cell of a grid's row.
    void clickRow(const char *grid, int row)
    {
        auto *view = child<ListGridView>(grid);
        const QRect cell = view->visualRect(view->model()->index(row, 2));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    // Moves a grid's cursor by keys, which loads nothing.
    void keyDown(const char *grid)
    {
        activate();
        auto *view = child<ListGridView>(grid);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
    }

    // The texts of a grid's visible cells, one row a line.
    QStringList gridRows(const char *grid) const
    {
        auto *view = child<ListGridView>(grid);
        QStringList result;
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                if (!view->isColumnHidden(c))
                    cells << view->datasetModel()->displayText(r, c);
            }
            result << cells.join('|');
        }
        return result;
    }

    // The count and the total of a status bar.
    std::string panels(const char *bar) const
    {
        auto *status = child<PanelStatusBar>(bar);
        return (status->panelText(1) + "|" + status->panelText(3)).toStdString();
    }

    static std::string thisYear() { return QString::number(QDate::currentDate().year()).toStdString(); }
    static std::string thisMonth() { return QDate::currentDate().toString("MM").toStdString(); }

    // Rows one per line, so that a failure shows them readably.
    static std::string lines(const QStringList &rows) { return rows.join('\n').toStdString(); }

    QPointer<Screen> form;
};
