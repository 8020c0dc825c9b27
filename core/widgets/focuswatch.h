#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Hears every focus change of the application while it lives. A widget keeps it as a member: it then stops
// hearing before the widget's QWidget part is destroyed, whose hiding and deleting of children move the focus on
// when the rest of the widget is already gone.
class FocusWatch : public QObject
{
public:
    // `handler(old, now)` runs inside the command wrapper.
    void start(std::function<void(QWidget *old, QWidget *now)> handler);
};
