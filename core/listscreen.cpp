/*
 * Gives list screens their shared handling of one dataset. Closing the screen closes the dataset
 * through runCommand. A status-bar panel follows the row count through the dataset's reset, insert
 * and remove signals. The current row can be deleted, after a question, through the shared
 * dbhouse->qup query.
 */
#include "listscreen.h"

#include <QCloseEvent>

#include "core/data/dataset.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/widgets/panelstatusbar.h"

ListScreen::ListScreen(Dataset *list, QWidget *parent) : FormShownOnce<QWidget>(parent), m_list(list) {}

void ListScreen::closeEvent(QCloseEvent *event)
{
    runCommand([this] { m_list->close(); });
    event->accept();
}

void ListScreen::showRowCount(PanelStatusBar *bar, int panel)
{
    // The connections use bar as their context, so they end when the bar is destroyed; the direct
    // call fills the panel before any signal arrives.
    const auto show = [this, bar, panel] { bar->setPanelText(panel, QString::number(m_list->recordCount())); };
    connect(m_list, &Dataset::reset, bar, show);
    connect(m_list, &Dataset::rowInserted, bar, show);
    connect(m_list, &Dataset::rowRemoved, bar, show);
    show();
}

bool ListScreen::hasRows() const { return m_list->hasRows(); }

bool ListScreen::deleteCurrentAfterAsking(const QString &table)
{
    if (!hasRows())
        return false;
    if (!messages().ask(QStringLiteral("您确定要删除你选择的这条记录吗？"), QStringLiteral("询问")))
        return false;
    Dataset *q = dbhouse->qup;
    // The shared query is closed and its SQL cleared so no earlier statement is run again with
    // this delete.
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from %1 where iid= :iid ").arg(table));
    q->setParam(QStringLiteral("iid"), m_list->asInteger(QStringLiteral("iid")));
    q->exec();
    return true;
}
