#pragma once

#include <QWidget>

class ReportLayout;

// The pages of a laid-out report one below the other, at a zoom; paints only the pages in view.
class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setLayout(const ReportLayout *layout);
    void setZoom(double zoom); // 1: the paper's size on the screen
    double zoom() const { return m_zoom; }
    int pageTop(int page) const; // pixels
    int pageAt(int y) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize pageSizePx() const;

    const ReportLayout *m_layout = nullptr;
    double m_zoom = 1.0;
};
