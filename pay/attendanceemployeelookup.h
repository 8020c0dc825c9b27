#pragma once

#include "core/pick/picklookup.h"

class QLineEdit;
class QWidget;

// The employee lookup of the attendance screen and its edit dialog: employees whose number, name or initials
// start with `typed`, by department, picked with TFormdcryxx; number, name and department go into the three edits.
// No employee: "没有找到员工信息！" in a plain message.
PickResult PickAttendanceEmployee(QWidget *owner, const QString &typed, QLineEdit *ygbh, QLineEdit *ygxm,
                                  QLineEdit *bmmc);
