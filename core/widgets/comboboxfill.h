#pragma once

#include <QString>

class Dataset;
class QComboBox;

// Empties `box` and offers the values of `field` in the rows `sql` selects (run on `q`, closed again). Adding the
// first item selects it; what the box shows then is the caller's choice.
void FillComboBox(QComboBox *box, Dataset *q, const QString &sql, const QString &field);
