#pragma once

#include <QString>
#include <functional>

#include "core/pick/picklookup.h"

class QWidget;

// The employee lookups of the pay screens: `sql` selects from ryk into dbhouse->qdcry, with :ygbh, :ygxm and
// :pyzjh all bound to `pattern` when it is not null; then the pick protocol of PickLookup with the employee pick
// dialog TFormdcryxx, and qdcry is closed again. `copy` reads the picked row from dbhouse->qdcry.
PickResult PickPayEmployee(QWidget *owner, const QString &sql, const QString &pattern,
                           const std::function<void()> &copy, const PickOptions &options);
