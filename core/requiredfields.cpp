#include "requiredfields.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/messageservice.h"

QString FieldText(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *box = qobject_cast<const QComboBox *>(field))
        return box->currentText();
    return QString();
}

bool RequiredFilled(const QList<std::pair<const QWidget *, QString>> &required)
{
    for (const auto &[field, message] : required) {
        if (FieldText(field).isEmpty()) {
            messages().showMessage(message);
            return false;
        }
    }
    return true;
}
