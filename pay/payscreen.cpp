/*
 * Builds the frame every pay screen shares: the constructor sets up a maximised window with the
 * tab control pg1, and subclasses fill it with addListTab, addGrid and the status-bar and hint
 * helpers. addGrid records each grid so that finishGrids can attach one wheel filter to all of
 * them. closeEvent closes the datasets handed to the constructor. DeleteRowAfterAsking runs its
 * delete through the shared dbhouse->qc dataset.
 */
#include "payscreen.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/dataset.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/panelstatusbar.h"
#include "core/widgets/wheeltogridfilter.h"

PayScreen::PayScreen(const QString &name, const QString &caption, QList<Dataset *> lists, QWidget *parent)
    : FormShownOnce<QWidget>(parent), m_lists(std::move(lists))
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // closes through "返回" only
    setWindowState(Qt::WindowMaximized);
    pg1 = new QTabWidget(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    // A clicked tab keeps the focus, as the page control did: the focus does not slip into the first box of the
    // page shown, where typing would be added to its text.
    pg1->tabBar()->setFocusPolicy(Qt::StrongFocus);
}

void PayScreen::closeEvent(QCloseEvent *event)
{
    // Each dataset in m_lists is closed. The event is accepted afterwards, so the screen still
    // closes and, with WA_DeleteOnClose, is deleted.
    runCommand([this] {
        for (Dataset *list : m_lists)
            list->close();
    });
    event->accept();
}

void PayScreen::placeScreen()
{
    // When the screen sits inside a parent frame, that frame is moved instead of the screen, to
    // the data module's child-form coordinates.
    QWidget *frame = parentWidget() ? parentWidget() : this;
    frame->move(dbhouse->ChildFormLeft, dbhouse->ChildFormTop);
}

QWidget *PayScreen::addListTab(const QString &name, const QString &caption, QLayout *top, QLabel *hint,
                               const QList<QPushButton *> &buttons, ListGridView *grid, PanelStatusBar *bar)
{
    auto *tab = new QWidget;
    tab->setObjectName(name);
    pg1->addTab(tab, caption);
    auto *row = new QHBoxLayout;
    if (hint)
        row->addWidget(hint);
    // The stretch sits between the optional hint and the buttons, which keeps the buttons
    // right-aligned whether or not a hint is given.
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addLayout(row);
    // Stretch factor 1 gives the grid all spare height, so the top fields, the button row and the
    // bar keep their natural size.
    layout->addWidget(grid, 1);
    if (bar)
        layout->addWidget(bar);
    return tab;
}

QLabel *PayScreen::HintLabel(const QString &text, const QColor &color)
{
    auto *label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

ListGridView *PayScreen::addGrid(const QString &name, Dataset *dataset, const QList<GridColumn> &columns)
{
    auto *grid = new ListGridView;
    grid->setObjectName(name);
    grid->setDataset(dataset, columns);
    // Only grids recorded here get the wheel filter, so a grid made after finishGrids() is left
    // without it.
    m_grids << grid;
    return grid;
}

void PayScreen::finishGrids()
{
    new WheelToGridFilter(this, QList<QAbstractItemView *>(m_grids.begin(), m_grids.end()));
}

PanelStatusBar *PayScreen::CountAndTotalBar(const QString &name, const QString &countCaption,
                                            const QString &totalCaption)
{
    auto *bar = new PanelStatusBar({countCaption, QString(), totalCaption, QString()}, 120);
    bar->setObjectName(name);
    return bar;
}

void PayScreen::enterMovesOn(const QList<QWidget *> &order)
{
    // The loop stops one short of the end, so the last widget gets no handler. For {a, b, c},
    // Enter in a focuses b, Enter in b focuses c, and c does nothing.
    for (int i = 0; i + 1 < order.size(); ++i) {
        auto *edit = qobject_cast<QLineEdit *>(order[i]);
        QWidget *next = order[i + 1];
        connectCommand(edit, &QLineEdit::returnPressed, this, [next] { next->setFocus(); });
    }
}

bool PayScreen::DeleteRowAfterAsking(Dataset *list, const QString &table, const QString &question)
{
    // With no current row the clerk is not asked at all.
    if (!list->hasRows())
        return false;
    if (!messages().ask(question, QStringLiteral("询问")))
        return false;
    Dataset *q = dbhouse->qc;
    // qc is shared, so it is closed and its SQL cleared first; otherwise text from an earlier use
    // would be prepended to the delete.
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from %1  where iid= :iid ").arg(table));
    // Only the iid is bound as a parameter. The table name is placed into the SQL text itself.
    q->setParam(QStringLiteral("iid"), list->asInteger(QStringLiteral("iid")));
    q->exec();
    q->close();
    return true;
}
