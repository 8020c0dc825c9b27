/*
 * Shows a laid-out report's pages one below another in a scroll area, working out every position
 * from the page size in mm, the screen's logical DPI and the zoom instead of sizing a child
 * widget. setLayout and setZoom reset the scroll bar ranges from contentSize and repaint.
 * paintEvent uses pageAt to find the first page under the exposed area, then draws pages at
 * pageTop until one starts below that area. The view only holds the layout's pointer, so a caller
 * must set another layout or null before destroying it.
 */
#include "reportpageview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <limits>

#include "core/print/reportlayout.h"

namespace {
constexpr int Gap = 12; // pixels around and between pages
}

ReportPageView::ReportPageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("pageView"));
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Dark);
}

void ReportPageView::setLayout(const ReportLayout *layout)
{
    m_layout = layout;
    updateScrollBars();
    viewport()->update();
}

void ReportPageView::setZoom(double zoom)
{
    // Zooms outside 0.1 to 8 are pulled to the nearer end, so 0.05 becomes 0.1.
    m_zoom = qBound(0.1, zoom, 8.0);
    updateScrollBars();
    viewport()->update();
}

QSize ReportPageView::pageSizePx() const
{
    if (!m_layout)
        return QSize();
    // At 96 DPI and zoom 1 this is 96 / 25.4 ≈ 3.78 px per mm, so a 210 mm wide page comes to 794
    // px.
    const double pxPerMm = logicalDpiX() / 25.4 * m_zoom;
    const QSizeF mm = m_layout->pageSize();
    return QSize(qRound(mm.width() * pxPerMm), qRound(mm.height() * pxPerMm));
}

QSize ReportPageView::contentSize() const
{
    if (!m_layout)
        return QSize(Gap * 2, Gap * 2);
    const QSize page = pageSizePx();
    // Worked in 64 bits and capped at the int limit, since the scroll bars take ints. Three pages
    // of 1123 px give 3 × 1135 + 12 = 3417.
    const qint64 height = qint64(m_layout->pageCount()) * (page.height() + Gap) + Gap;
    return QSize(page.width() + 2 * Gap, int(qMin<qint64>(height, std::numeric_limits<int>::max())));
}

int ReportPageView::pageTop(int page) const
{
    // Page 0 starts at 12 and, with 1123 px pages, page 1 starts at 12 + 1135 = 1147.
    return int(qMin<qint64>(Gap + qint64(page) * (pageSizePx().height() + Gap), std::numeric_limits<int>::max()));
}

int ReportPageView::pageAt(int y) const
{
    if (!m_layout || m_layout->pageCount() == 0)
        return 0;
    // Taking off half a gap splits each gap at its middle: with 1123 px pages, y 1140 gives page 0
    // and y 1141 gives page 1.
    return qBound(0, (y - Gap / 2) / (pageSizePx().height() + Gap), m_layout->pageCount() - 1);
}

void ReportPageView::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    // The range is zero while the content fits, and otherwise stops where the content's bottom
    // meets the viewport's bottom.
    verticalScrollBar()->setRange(0, qMax(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, qMax(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Painting reads the offsets from the scroll bars, so repainting the whole viewport is enough
// after a scroll.
void ReportPageView::scrollContentsBy(int, int) { viewport()->update(); }

void ReportPageView::paintEvent(QPaintEvent *event)
{
    if (!m_layout)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSize size = pageSizePx();
    // Centred while the page is narrower than the view, else scrolled sideways.
    const int x = qMax(Gap, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    const double pxPerMm = logicalDpiX() / 25.4 * m_zoom;
    for (int page = pageAt(top + event->rect().top()); page < m_layout->pageCount(); ++page) {
        const QRect rect(QPoint(x, pageTop(page) - top), size);
        // Pages further down lie wholly below the exposed area and are not drawn.
        if (rect.top() > event->rect().bottom())
            break;
        painter.fillRect(rect, Qt::white);
        painter.setPen(Qt::black);
        // Shrunk by one pixel so the border stays inside the page's rect.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.save();
        // drawPage draws at the painter's origin; save and restore keep each page's shift from
        // adding to the next one.
        painter.translate(rect.topLeft());
        m_layout->drawPage(painter, page, pxPerMm);
        painter.restore();
    }
}
