#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include "core/data/datasetmodel.h"
#include "core/formshownonce.h"

class Dataset;
class ListGridView;
class PanelStatusBar;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The frame the pay screens share: a maximised child screen without caption buttons whose tabs (pg1) hold lists
// of data-module datasets. It places itself at the child-screen position when first shown, turns the mouse wheel
// into row moves on its grids, and closes its lists when it closes. Subclasses build their tabs in the
// constructor and call finishGrids() once every grid exists. Any pay screen of tabs over lists can stand on it
// (with PayQuery for counted and summed lists, PickPayEmployee and the Field* readers of payfieldvalues.h).
class PayScreen : public FormShownOnce<QWidget>
{
    Q_OBJECT
protected:
    PayScreen(const QString &name, const QString &caption, QList<Dataset *> lists, QWidget *parent);

    void closeEvent(QCloseEvent *event) override;
    // The first step of every FormShow: the child-screen position.
    void placeScreen();

    // A tab of pg1 named `name`: `top` (the fields or filters) over a row of `hint` (optional) and the right-aligned
    // `buttons`, then `grid` and, when given, `bar`.
    QWidget *addListTab(const QString &name, const QString &caption, QLayout *top, QLabel *hint,
                        const QList<QPushButton *> &buttons, ListGridView *grid, PanelStatusBar *bar);
    // A coloured hint line (red unless told otherwise).
    static QLabel *HintLabel(const QString &text, const QColor &color = Qt::red);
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
