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
