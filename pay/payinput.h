#pragma once

#include <QDateTime>
#include <QString>

class QLineEdit;

// The typed values of the pay screens, read before anything is written. Bad text throws ConversionError with a
// message that names the field by its caption.

// A number within the program's range; an empty edit is refused too.
double PayAmount(const QLineEdit *edit, const QString &caption);
// A wage year and month within the program's ranges.
int PayYear(const QString &text, const QString &caption);
int PayMonth(const QString &text, const QString &caption);
QDateTime PayDate(const QLineEdit *edit, const QString &caption);
