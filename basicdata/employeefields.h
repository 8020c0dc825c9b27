#pragma once

class QLineEdit;

// What the add and edit employee dialogs check and read alike before saving.

// Number and name are both required: the first empty one is refused (Refuse in core/requiredfields.h).
void RequireEmployeeNumberAndName(const QLineEdit *ygbh, const QLineEdit *ygxm);

// The time price; an empty box reads, and then shows, 0.
double TimePrice(QLineEdit *jsdj);
