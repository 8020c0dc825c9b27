#pragma once

#include <QDateTime>
#include <QString>

class QLineEdit;

// The typed values of the pay screens, read before anything is written. Bad text throws ConversionError with a
// message that names the field by its caption.

// A finite amount of sane size; an empty edit is refused too.
double PayAmount(const QLineEdit *edit, const QString &caption);
// A wage year (1900 to 2100) and month (1 to 12).
int PayYear(const QString &text, const QString &caption);
int PayMonth(const QString &text, const QString &caption);
QDateTime PayDate(const QLineEdit *edit, const QString &caption);
