#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemView;

// While one of a screen's grids has the focus, each mouse-wheel step becomes one Up (forward turn) or Down
// (backward turn) key press sent to that grid. Installed on the application; removed with its screen.
class WheelToGridFilter : public QObject
{
public:
    WheelToGridFilter(QObject *screen, QList<QAbstractItemView *> grids);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QAbstractItemView>> m_grids;
};
