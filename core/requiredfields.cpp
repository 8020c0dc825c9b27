/*
 * Checks widget fields in the order given and acts on the first empty one, either by showing its
 * message and returning false or, in RequireFilled, by showing it and throwing Refused for that
 * widget.
 */
#include "requiredfields.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/apperror.h"
#include "core/messageservice.h"

namespace {

// Points into the caller's list, so the result is valid only while that list lives; nullptr when
// every field has text, as for an empty list.
const std::pair<const QWidget *, QString> *firstEmpty(const QList<std::pair<const QWidget *, QString>> &required)
{
    for (const auto &field : required) {
        if (FieldText(field.first).isEmpty())
            return &field;
    }
    return nullptr;
}

} // namespace

QString FieldText(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *box = qobject_cast<const QComboBox *>(field))
        return box->currentText();
    // Any other kind of widget reads as empty, so listing one as required always fails the check.
    return QString();
}

bool RequiredFilled(const QList<std::pair<const QWidget *, QString>> &required)
{
    if (const auto *empty = firstEmpty(required)) {
        messages().showMessage(empty->second);
        return false;
    }
    return true;
}

void Refuse(const QWidget *field, const QString &message)
{
    messages().showMessage(message);
    throw Refused(field);
}

void RequireFilled(const QList<std::pair<const QWidget *, QString>> &required)
{
    if (const auto *empty = firstEmpty(required))
        Refuse(empty->first, empty->second);
}
