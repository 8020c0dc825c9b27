#pragma once

#include <QWidget>

class GridPackView;

// The footer row of the grid pack, drawn under the grid's columns (the caller places it below the grid).
class GridPackFooter : public QWidget
{
    Q_OBJECT
public:
    explicit GridPackFooter(GridPackView *grid);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GridPackView *m_grid;
};
