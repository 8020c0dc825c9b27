#pragma once

#include <QDateTime>
#include <QString>

class QLineEdit;

// What the pay screens read from their edits before they write anything. Text that is no number, whole number or
// date throws a ConversionError whose message names the field by its caption, so that the clerk knows which edit
// to mend, and that names the edit, so that a dialog can put the cursor there; nothing has been written at that
// point.

// A finite number within TextFormat::MaxNumber ("nan", "inf" and "1e300" are refused).
double FieldNumber(const QLineEdit *edit, const QString &caption);
// A wage year: a whole number within the years the screens can show (TextFormat::parseWageYear).
int FieldYear(const QLineEdit *edit, const QString &caption);
// A wage month: a whole number from 1 to 12.
int FieldMonth(const QLineEdit *edit, const QString &caption);
// A date, "yyyy-MM-dd" with an optional time.
QDateTime FieldDate(const QLineEdit *edit, const QString &caption);
