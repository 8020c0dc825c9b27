#include "requiredfields.h"

#include <QLineEdit>

#include "core/messageservice.h"

bool RequiredFilled(const QList<std::pair<const QLineEdit *, QString>> &required)
{
    for (const auto &[edit, message] : required) {
        if (edit->text().isEmpty()) {
            messages().showMessage(message);
            return false;
        }
    }
    return true;
}
