#pragma once

#include "core/pick/pickdialog.h"

class QLineEdit;

// Picks a product model from qdchh; the model edit (Edit1) has no key handling, and the grid picks even when it
// is empty.
class TFormdchhxx : public PickDialog
{
    Q_OBJECT
public:
    explicit TFormdchhxx(QWidget *owner = nullptr);

    QLineEdit *Edit1;

protected:
    void Button1Click() override;
    bool canPick() const override;
};
