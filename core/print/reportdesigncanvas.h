#pragma once

#include <QWidget>

class Report;
struct ReportBand;
struct ReportItem;

// The page of a template in the designer: its bands one below the other, each under a caption, with their items
// drawn as they print. A click selects a band or an item; dragging moves an item, dragging its corner resizes it.
class ReportDesignCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit ReportDesignCanvas(Report *report, QWidget *parent = nullptr);

    void select(int band, int item); // -1 for none
    int selectedItem() const { return m_item; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Where a band's area starts on the canvas, and an item's rectangle, in pixels (for tests and hit tests).
    QRectF bandRect(int band) const;
    QRectF itemRect(int band, int item) const;
    QSize sizeHint() const override;
    void refresh(); // after the report changed

    // The text an item shows in the designer: its text, or its field in brackets.
    static QString designText(const ReportItem &item);

signals:
    void selected(int band, int item);
    void aboutToChange(); // before a drag changes the report, for undo
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double pxPerMm() const;
    double bandWidthMm(const ReportBand &band) const;

    Report *m_report;
    double m_zoom = 1.0;
    int m_band = -1, m_item = -1;
    enum class Drag
    {
        None,
        Move,
        Resize
    } m_drag = Drag::None;
    QPointF m_dragStart; // pixels
    QRectF m_startRect;  // mm
    bool m_dragChanged = false;
};
