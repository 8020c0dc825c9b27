#pragma once

#include <QString>

class QComboBox;

// A wage-month box of the entry screens: items "01" .. "12", typing allowed.
QComboBox *MonthBox(const QString &name);
