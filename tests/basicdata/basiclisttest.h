#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "core/files/biffreader.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "fixture/apptest.h"

// Failure messages show texts as texts.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

// Drives the basic-data screens as a clerk does: widgets by objectName, typing, clicks and the modal dialogs.
class BasicListTest : public AppTest
{
protected:
    template <typename T = QWidget> static T *find(const QWidget *root, const QString &name)
    {
        T *widget = root->findChild<T *>(name);
        if (!widget)
            throw std::runtime_error("no widget " + name.toStdString());
        return widget;
    }

    static void click(const QWidget *root, const QString &button)
    {
        QTest::mouseClick(find<QPushButton>(root, button), Qt::LeftButton);
    }

    // Types into a field of `root` (see typeInto).
    static void type(const QWidget *root, const QString &field, const QString &text)
    {
        typeInto(find<QWidget>(root, field), text);
    }

    // Chooses an item of a list box as a clerk does: a click opens its list, the arrow keys go to the item and
    // Enter takes it.
    static void choose(const QWidget *root, const QString &box, const QString &item)
    {
        auto *combo = find<QComboBox>(root, box);
        const int row = combo->findText(item);
        ASSERT_GE(row, 0) << item.toStdString();
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView *list = combo->view();
        ASSERT_TRUE(list->isVisible()) << "the list did not open";
        for (int at = combo->currentIndex(); at != row; at += row > at ? 1 : -1)
            QTest::keyClick(list, row > at ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(combo->currentText(), item);
    }

    static void clickCell(QAbstractItemView *grid, int row, int column = 1)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        EXPECT_TRUE(cell.isValid()) << "cell " << row << "," << column << " is not on the screen";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Clicks the tab's caption.
    static void selectTab(const QWidget *screen, int index)
    {
        QTabBar *bar = find<QTabWidget>(screen, "pg1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }

    static QString cell(ListGridView *grid, int row, int column)
    {
        return grid->datasetModel()->displayText(row, column);
    }

    static QString statusCount(const QWidget *screen)
    {
        return find<PanelStatusBar>(screen, "StatusBar1")->panelText(1);
    }

    // A cell of an exported sheet; an empty label where there is none.
    static BiffReader::Cell xlsCell(const BiffReader &xls, int row, int column)
    {
        return xls.cell(row, column).value_or(BiffReader::Cell{});
    }

    // Runs `action` on the next modal dialog. A failure inside the action cannot hang the test: the dialog is
    // closed afterwards when the action left it open.
    static void withNextModal(std::function<void(QDialog *)> action)
    {
        onNextModal([action](QWidget *widget) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            try {
                action(dialog);
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
            if (dialog && dialog->isVisible())
                dialog->done(0);
        });
    }
};
