#pragma once

#include <QList>
#include <QWidget>

#include "core/data/datasetmodel.h"
#include "core/formshownonce.h"

class Dataset;
class ListGridView;
class PanelStatusBar;
class QLineEdit;
class QTabWidget;

// The frame the pay screens share: a maximised child screen without caption buttons whose tabs (pg1) hold lists
// of data-module datasets. It places itself at the child-screen position when first shown, turns the mouse wheel
// into row moves on its grids, and closes its lists when it closes. Subclasses build their tabs in the
// constructor and call finishGrids() once every grid exists.
class PayScreen : public FormShownOnce<QWidget>
{
    Q_OBJECT
protected:
    PayScreen(const QString &name, const QString &caption, QList<Dataset *> lists, QWidget *parent);

    void closeEvent(QCloseEvent *event) override;
    // The first step of every FormShow: the child-screen position.
    void placeScreen();

    // A list grid named `name` over `dataset`.
    ListGridView *addGrid(const QString &name, Dataset *dataset, const QList<GridColumn> &columns);
    // Installs the mouse-wheel handling on every grid made so far.
    void finishGrids();
    // A status bar of the four panels "count caption", count, "total caption", total.
    static PanelStatusBar *CountAndTotalBar(const QString &name, const QString &countCaption,
                                            const QString &totalCaption);
    // Enter in each edit moves the focus to the widget after it.
    void enterMovesOn(const QList<QWidget *> &order);

    // When `list` has a current row: asks `question` (Yes/No, titled "询问") and on Yes deletes that row from
    // `table` by its iid. False when there was no row or the clerk said No; the caller refreshes its lists.
    static bool DeleteRowAfterAsking(Dataset *list, const QString &table, const QString &question);

    QTabWidget *pg1;

private:
    QList<Dataset *> m_lists;
    QList<ListGridView *> m_grids;
};
