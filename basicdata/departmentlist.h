#pragma once

class QComboBox;

// Empties a department box (items and text) and offers every department that an employee carries.
void FillDepartmentList(QComboBox *box);
