#pragma once

class QLineEdit;

// What the add and edit employee dialogs check and read alike before saving.

// Number and name are both required; false, with the message shown, when one is empty.
bool HasEmployeeNumberAndName(const QLineEdit *ygbh, const QLineEdit *ygxm);

// The time price; an empty box reads, and then shows, 0.
double TimePrice(QLineEdit *jsdj);
