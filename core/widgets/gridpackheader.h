#pragma once

#include <QHeaderView>

class GridPackView;

// The title row of the grid pack: clicking a title sorts the loaded rows by it (Ctrl+click adds it as a further
// key); each sorted title shows its direction and, with several keys, its position among them.
class GridPackHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit GridPackHeader(GridPackView *grid);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    GridPackView *m_grid;
    Qt::KeyboardModifiers m_clickModifiers;
};
