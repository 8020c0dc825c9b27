#pragma once

#include "core/pick/pickdialog.h"

class QComboBox;
class QLineEdit;

// Picks an employee from qdcry. The filters are the name / initials edit (Edit1) and the department combo box
// (ComboBox1); every change of either and Enter in the edit run "查询".
class TFormdcryxx : public PickDialog
{
    Q_OBJECT
public:
    explicit TFormdcryxx(QWidget *owner = nullptr);

    QLineEdit *Edit1;
    QComboBox *ComboBox1;

protected:
    void Button1Click() override;
    bool canPick() const override;
    void FormShow() override;
};
