/*
 * Draws a report as a vertical stack of bands on a white sheet, each under a caption strip, and
 * lets the user select, move and resize items with the mouse. No pixel positions are stored:
 * bandRect() walks the bands from the top and itemRect() maps an item's millimetres into its band,
 * both scaled by pxPerMm(). The canvas edits the Report it is given in place, and refresh()
 * resizes the widget to fit after bands or zoom change. A drag emits aboutToChange() once, before
 * its first real change, and changed() on release; clicks report what they hit through selected().
 */
#include "reportdesigncanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/print/report.h"
#include "core/print/reportlayout.h"

namespace {
// Caption and gap sizes stay fixed in pixels at every zoom; only band contents scale.
constexpr int Caption = 18; // pixels of the caption above each band
// Pixels around the sheet and between one band and the next caption.
constexpr int Gap = 10;
// Side in pixels of the resize square drawn at a selected item's bottom-right corner.
constexpr int Handle = 6;

// Positions snap to half millimetres.
double snap(double mm) { return qRound(mm * 2) / 2.0; }

// Captions shown above each band in the design view; a kind not listed gets an empty caption.
const char *bandCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::Title:
        return "报表标题";
    case BandKind::PageHeader:
        return "页眉";
    case BandKind::DataHeader:
        return "数据头";
    case BandKind::GroupHeader:
        return "分组头";
    case BandKind::MasterData:
        return "主数据";
    case BandKind::DetailData:
        return "明细数据";
    case BandKind::GroupFooter:
        return "分组尾";
    case BandKind::DataFooter:
        return "数据尾";
    case BandKind::Summary:
        return "报表合计";
    case BandKind::PageFooter:
        return "页脚";
    }
    return "";
}
} // namespace

// Calls refresh() so the widget is sized for the report from the start.
ReportDesignCanvas::ReportDesignCanvas(Report *report, QWidget *parent) : QWidget(parent), m_report(report)
{
    setObjectName(QStringLiteral("designCanvas"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    setMouseTracking(true);
    refresh();
}

// The text drawn in design view in place of data: fields in brackets, sums as SUM(field). Page
// items replace %1 and %2 in their text, so "Page %1 of %2" shows as "Page [页码] of [总页数]", and an
// empty text shows just the one placeholder for the item's kind.
QString ReportDesignCanvas::designText(const ReportItem &item)
{
    switch (item.kind) {
    case ItemKind::Text:
        return item.text;
    case ItemKind::Field:
        return QStringLiteral("[%1]").arg(item.field);
    case ItemKind::Sum:
        return QStringLiteral("SUM(%1)").arg(item.field);
    case ItemKind::Count:
        return QStringLiteral("COUNT");
    case ItemKind::PageNumber:
    case ItemKind::PageCount: {
        QString text = item.text.isEmpty()
                           ? (item.kind == ItemKind::PageNumber ? QStringLiteral("%1") : QStringLiteral("%2"))
                           : item.text;
        return text.replace(QLatin1String("%1"), QStringLiteral("[页码]"))
            .replace(QLatin1String("%2"), QStringLiteral("[总页数]"));
    }
    case ItemKind::Date:
        return QStringLiteral("[日期]");
    case ItemKind::Image:
        // A loaded image draws itself, so only an empty one gets a label.
        return item.image.isNull() ? QStringLiteral("[图片]") : QString();
    case ItemKind::Line:
    case ItemKind::Frame:
        break;
    }
    return QString();
}

// Screen pixels per millimetre: at 96 dpi and zoom 1 this is 96 / 25.4 ≈ 3.78.
double ReportDesignCanvas::pxPerMm() const { return logicalDpiX() / 25.4 * m_zoom; }

// Title, page header and page footer span the printable width; other bands get one column's width,
// matching how they print.
double ReportDesignCanvas::bandWidthMm(const ReportBand &band) const
{
    const bool full =
        band.kind == BandKind::Title || band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter;
    return full ? m_report->page.printableRect().width() : m_report->page.columnWidth();
}

// Each band takes Caption + height + Gap pixels, with height at least 1 px so a zero-height band
// stays visible. At 96 dpi and zoom 1 the first 12 mm band starts at 10 + 18 = 28 px and is about
// 45 px tall. The left edge sits at the page margin. An out-of-range index gives an empty rect.
QRectF ReportDesignCanvas::bandRect(int band) const
{
    double y = Gap;
    for (int i = 0; i < int(m_report->bands.size()); ++i) {
        const ReportBand &b = m_report->bands[i];
        const double height = qMax(1.0, b.height * pxPerMm());
        if (i == band)
            return QRectF(Gap + m_report->page.margins.left() * pxPerMm(), y + Caption, bandWidthMm(b) * pxPerMm(),
                          height);
        y += Caption + height + Gap;
    }
    return QRectF();
}

// Both indexes must be valid; they are used without checking.
QRectF ReportDesignCanvas::itemRect(int band, int item) const
{
    const QRectF area = bandRect(band);
    const QRectF mm = m_report->bands[band].items[item].rect;
    return QRectF(area.left() + mm.left() * pxPerMm(), area.top() + mm.top() * pxPerMm(), mm.width() * pxPerMm(),
                  mm.height() * pxPerMm());
}

// Height reaches the last band's bottom, at least 100 px; with no bands bandRect(-1) is empty, so
// the 100 px floor applies.
QSize ReportDesignCanvas::sizeHint() const
{
    const QSizeF paper = m_report->page.paperSize();
    const QRectF last = bandRect(int(m_report->bands.size()) - 1);
    return QSize(int(paper.width() * pxPerMm()) + 2 * Gap, int(qMax(last.bottom(), 100.0)) + 2 * Gap);
}

void ReportDesignCanvas::refresh()
{
    resize(sizeHint());
    update();
}

void ReportDesignCanvas::setZoom(double zoom)
{
    // Zoom is held between 0.5 and 6 before resizing.
    m_zoom = qBound(0.5, zoom, 6.0);
    refresh();
}

// An item of -1 selects the band itself and a band of -1 clears the selection; this only repaints,
// and the mouse handlers emit selected() themselves.
void ReportDesignCanvas::select(int band, int item)
{
    m_band = band;
    m_item = item;
    update();
}

void ReportDesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF paper = m_report->page.paperSize();
    const double px = pxPerMm();
    // The sheet is as wide as the paper and as tall as the widget.
    painter.fillRect(QRectF(Gap, Gap, paper.width() * px, height() - 2 * Gap), Qt::white);
    // Scales point sizes with the zoom: this equals the X-to-Y dpi ratio times the zoom, so 1 at
    // zoom 1 on a square-pixel screen.
    const double fontScale = px * 25.4 / logicalDpiY();
    for (int b = 0; b < int(m_report->bands.size()); ++b) {
        const ReportBand &band = m_report->bands[b];
        const QRectF area = bandRect(b);
        const QRectF caption(Gap, area.top() - Caption, paper.width() * px, Caption);
        // The caption is highlighted when the band itself, not one of its items, is selected.
        painter.fillRect(caption, b == m_band && m_item < 0 ? QColor(255, 220, 150) : QColor(225, 230, 240));
        painter.setPen(Qt::darkGray);
        painter.setFont(font());
        QString text = QString::fromUtf8(bandCaption(band.kind)) + QStringLiteral("：") + band.name;
        if (!band.dataset.isEmpty())
            text += QStringLiteral("  [%1]").arg(band.dataset);
        if (!band.groupField.isEmpty())
            text += QStringLiteral("  分组：%1").arg(band.groupField);
        painter.drawText(caption.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        painter.setPen(QPen(QColor(180, 180, 200), 1, Qt::DotLine));
        painter.drawRect(area);
        painter.save();
        // Items are clipped to their band plus one pixel, so outlines lying on the band's edge
        // stay visible.
        painter.setClipRect(area.adjusted(-1, -1, 1, 1));
        for (int i = 0; i < int(band.items.size()); ++i) {
            const ReportItem &item = band.items[i];
            const QRectF rect = itemRect(b, i);
            // Items without an outline of their own get a faint dotted frame so that empty ones
            // can still be found and clicked.
            if (item.kind != ItemKind::Line && item.kind != ItemKind::Frame && !item.border) {
                painter.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
                painter.drawRect(rect);
            }
            ReportLayout::drawItem(painter, item, rect, designText(item), px, fontScale);
        }
        painter.restore();
        if (b == m_band && m_item >= 0 && m_item < int(band.items.size())) {
            const QRectF rect = itemRect(b, m_item).normalized();
            painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
            // The filled square shows where mousePressEvent starts a resize.
            painter.fillRect(QRectF(rect.bottomRight() - QPointF(Handle, Handle), QSizeF(Handle, Handle)), Qt::blue);
        }
    }
}

// Hit-tests bands from the top, each area counting its caption and the Gap margin on both sides;
// items are tried last first. A click in a band but on no item selects the band, and a click
// outside every band clears the selection.
void ReportDesignCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    m_drag = Drag::None;
    for (int b = 0; b < int(m_report->bands.size()); ++b) {
        const QRectF area = bandRect(b);
        const QRectF withCaption = area.adjusted(0, -Caption, 0, 0);
        if (!withCaption.adjusted(-Gap, 0, Gap, 0).contains(pos))
            continue;
        // The topmost item under the mouse: the last drawn. A thin line is easier to hit with some room.
        for (int i = int(m_report->bands[b].items.size()) - 1; i >= 0; --i) {
            const QRectF rect = itemRect(b, i).normalized().adjusted(-3, -3, 3, 3);
            if (!rect.contains(pos))
                continue;
            select(b, i);
            emit selected(b, i);
            // The resize hit area is 10 px square at the bottom-right of the enlarged rect, larger
            // than the drawn handle.
            const QRectF handle(rect.bottomRight() - QPointF(Handle + 4, Handle + 4), QSizeF(Handle + 4, Handle + 4));
            m_drag = handle.contains(pos) ? Drag::Resize : Drag::Move;
            m_dragStart = pos;
            // Remembers the rect at press time; each move applies the total offset to it, so
            // snapping does not build up over many small moves.
            m_startRect = m_report->bands[b].items[i].rect;
            m_dragChanged = false;
            return;
        }
        select(b, -1);
        emit selected(b, -1);
        return;
    }
    select(-1, -1);
    emit selected(-1, -1);
}

void ReportDesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // Acts only while the left button drags an item picked in mousePressEvent.
    if (m_drag == Drag::None || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF delta = (event->position() - m_dragStart) / pxPerMm();
    // Movement under half a millimetre of combined x and y is ignored, so a plain click neither
    // emits aboutToChange() nor alters the item.
    if (!m_dragChanged) {
        if (delta.manhattanLength() < 0.5)
            return;
        emit aboutToChange();
        m_dragChanged = true;
    }
    QRectF &rect = m_report->bands[m_band].items[m_item].rect;
    // A move snaps the new top-left to 0.5 mm and a resize snaps the new size; a resize can drive
    // width or height negative, as with a line drawn backwards.
    if (m_drag == Drag::Move)
        rect.moveTopLeft(QPointF(snap(m_startRect.left() + delta.x()), snap(m_startRect.top() + delta.y())));
    else
        rect.setSize(QSizeF(snap(m_startRect.width() + delta.x()), snap(m_startRect.height() + delta.y())));
    update();
}

void ReportDesignCanvas::mouseReleaseEvent(QMouseEvent *)
{
    // changed() is emitted only when the drag actually altered the item, pairing it with the
    // earlier aboutToChange().
    if (m_drag != Drag::None && m_dragChanged)
        emit changed();
    m_drag = Drag::None;
}
