#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/pick/picklookup.h"

class QLineEdit;
class QWidget;

// The two lookups many screens share, on the data module's pick queries (see PickLookup for the protocol).

// Employees whose number, name or initials are like `pattern`, in iid order, picked with TFormdcryxx into
// dbhouse->qdcry, where `copy` reads the picked row. No row: the default message and the focus to `noRowFocus`.
PickResult PickEmployee(QWidget *owner, const QString &pattern, const std::function<void()> &copy, QWidget *noRowFocus);

// The models `sql` selects into dbhouse->qdchh (`hhPattern` bound to :hh when given), picked with TFormdchh; the
// picked hh goes into `edit`.
PickResult PickModelName(QWidget *owner, const QString &sql, const std::optional<QString> &hhPattern, QLineEdit *edit);
