/*
 * Makes the grid's column titles clickable for sorting and marks the sorted ones. The modifiers
 * are captured on mouse release, before the base class emits sectionClicked. The connected lambda
 * then passes Ctrl as the add flag to the grid's sortByColumn. Painting reads the grid's sortKeys
 * on every section draw, so the header keeps no sort state itself.
 */
#include "gridpackheader.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/widgets/gridpackview.h"

GridPackHeader::GridPackHeader(GridPackView *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int section) { m_grid->sortByColumn(section, m_clickModifiers & Qt::ControlModifier); });
}

void GridPackHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // The click signal that follows carries no modifiers.
    m_clickModifiers = event->modifiers();
    QHeaderView::mouseReleaseEvent(event);
}

void GridPackHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    // The base paint is wrapped in save/restore so the marker below starts from the painter's
    // state as it was passed in.
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const QList<GridPackView::SortKey> &keys = m_grid->sortKeys();
    for (int i = 0; i < keys.size(); ++i) {
        if (keys[i].column != logicalIndex)
            continue;
        QString marker = keys[i].order == Qt::AscendingOrder ? QStringLiteral("▲") : QStringLiteral("▼");
        // Position numbers appear only with several keys: the second of two keys, descending,
        // shows ▼2; a lone key shows just ▲ or ▼.
        if (keys.size() > 1)
            marker += QString::number(i + 1);
        painter->save();
        painter->setPen(palette().color(QPalette::ButtonText));
        painter->drawText(rect.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, marker);
        painter->restore();
    }
}
