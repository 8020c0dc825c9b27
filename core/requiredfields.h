#pragma once

#include <QList>
#include <QString>
#include <utility>

class QWidget;

// The text of a field: a line edit's text or a box's current text (empty for anything else).
QString FieldText(const QWidget *field);

// Required fields (edits or boxes) with the message each shows when empty, checked in order: the first empty one
// shows its message and the result is false.
bool RequiredFilled(const QList<std::pair<const QWidget *, QString>> &required);

// Refuses what `field` holds: shows `message` and stops the command, naming the field (Refused), so that a dialog
// that stays open for the next record puts the cursor there.
[[noreturn]] void Refuse(const QWidget *field, const QString &message);

// As RequiredFilled, but the first empty field is refused (Refuse).
void RequireFilled(const QList<std::pair<const QWidget *, QString>> &required);
