#pragma once

#include <QList>
#include <QString>
#include <utility>

class QLineEdit;

// Required edits with the message each shows when empty, checked in order: the first empty one shows its
// message and the result is false.
bool RequiredFilled(const QList<std::pair<const QLineEdit *, QString>> &required);
