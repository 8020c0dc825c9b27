/*
 * Paints a one-row strip of cells under a GridPackView's columns, taking each cell's text and
 * alignment from the view. The constructor ties repainting to the grid's horizontal header and
 * scroll bar, so resizing, moving or scrolling columns redraws the strip at once. Painting reads
 * the header's current section positions every time, so the footer stores no layout of its own.
 */
#include "gridpackfooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include "core/widgets/gridpackview.h"

GridPackFooter::GridPackFooter(GridPackView *grid) : m_grid(grid)
{
    setObjectName(grid->objectName() + QStringLiteral("Footer"));
    setAutoFillBackground(true);
    QHeaderView *header = grid->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

// One text line plus 8 pixels of padding: with a 16-pixel font the footer asks for a height of 24.
QSize GridPackFooter::sizeHint() const { return {100, fontMetrics().height() + 8}; }

void GridPackFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // Footer cells line up with the grid's cells, which start after the frame and the record-number column.
    const int offset = m_grid->viewport()->mapTo(m_grid, QPoint(0, 0)).x() + m_grid->mapTo(window(), QPoint(0, 0)).x() -
                       mapTo(window(), QPoint(0, 0)).x();
    QHeaderView *header = m_grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // sectionViewportPosition already accounts for horizontal scrolling, so a column scrolled
        // off to the left gets a negative x and is clipped. height() - 1 keeps the bottom border
        // inside the widget.
        const QRect cell(offset + header->sectionViewportPosition(c), 0, header->sectionSize(c), height() - 1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell);
        const QString text = m_grid->footerText(c);
        if (text.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(cell.adjusted(3, 0, -3, 0), m_grid->footerAlignment(c) | Qt::AlignVCenter, text);
    }
}
