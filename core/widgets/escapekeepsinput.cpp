#include "escapekeepsinput.h"

#include <QDialog>
#include <QKeyEvent>

namespace {
// Esc that no field took reaches the dialog last; it stops here.
class EscapeSwallower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void KeepInputOnEscape(QDialog *dialog) { dialog->installEventFilter(new EscapeSwallower(dialog)); }
