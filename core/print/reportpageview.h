#pragma once

#include <QAbstractScrollArea>

class ReportLayout;

// The pages of a laid-out report one below the other, at a zoom, scrolled in a viewport that paints only the pages
// in view. The pages are not one tall widget: a widget stops at 16,777,215 pixels, some 14,000 A4 pages, and a
// year's wage check runs to 20,000.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setLayout(const ReportLayout *layout);
    void setZoom(double zoom); // 1: the paper's size on the screen
    double zoom() const { return m_zoom; }
    QSize pageSizePx() const;
    int pageTop(int page) const; // pixels from the top of the first page's gap
    int pageAt(int y) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize contentSize() const;
    void updateScrollBars();

    const ReportLayout *m_layout = nullptr;
    double m_zoom = 1.0;
};
