#pragma once

#include "core/pick/pickdialog.h"

class QLineEdit;

// Picks a base process from qdcjz. The edit (Edit1) matches the start of the number, name or initials.
class TFormdcjzgx : public PickDialog
{
    Q_OBJECT
public:
    explicit TFormdcjzgx(QWidget *owner = nullptr);

    QLineEdit *Edit1;

protected:
    void Button1Click() override;
    bool canPick() const override;
};
