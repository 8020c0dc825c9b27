#include "reportpageview.h"

#include <QPaintEvent>
#include <QPainter>

#include "core/print/reportlayout.h"

namespace {
constexpr int Gap = 12; // pixels around and between pages
}

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageView"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void ReportPageView::setLayout(const ReportLayout *layout)
{
    m_layout = layout;
    resize(sizeHint());
    update();
}

void ReportPageView::setZoom(double zoom)
{
    m_zoom = qBound(0.1, zoom, 8.0);
    resize(sizeHint());
    update();
}

QSize ReportPageView::pageSizePx() const
{
    if (!m_layout)
        return QSize();
    const double pxPerMm = logicalDpiX() / 25.4 * m_zoom;
    const QSizeF mm = m_layout->pageSize();
    return QSize(qRound(mm.width() * pxPerMm), qRound(mm.height() * pxPerMm));
}

QSize ReportPageView::sizeHint() const
{
    if (!m_layout)
        return QSize(Gap * 2, Gap * 2);
    const QSize page = pageSizePx();
    return QSize(page.width() + 2 * Gap, m_layout->pageCount() * (page.height() + Gap) + Gap);
}

int ReportPageView::pageTop(int page) const { return Gap + page * (pageSizePx().height() + Gap); }

int ReportPageView::pageAt(int y) const
{
    if (!m_layout || m_layout->pageCount() == 0)
        return 0;
    return qBound(0, (y - Gap / 2) / (pageSizePx().height() + Gap), m_layout->pageCount() - 1);
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    if (!m_layout)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSize size = pageSizePx();
    const int x = qMax(Gap, (width() - size.width()) / 2);
    const double pxPerMm = logicalDpiX() / 25.4 * m_zoom;
    for (int page = pageAt(event->rect().top()); page < m_layout->pageCount(); ++page) {
        const QRect rect(QPoint(x, pageTop(page)), size);
        if (rect.top() > event->rect().bottom())
            break;
        painter.fillRect(rect, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.save();
        painter.translate(rect.topLeft());
        m_layout->drawPage(painter, page, pxPerMm);
        painter.restore();
    }
}
