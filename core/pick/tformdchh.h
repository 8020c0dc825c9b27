#pragma once

#include "core/pick/pickdialog.h"

class QLineEdit;

// Picks a product model from qdchh (no close box). Enter in the model edit (Edit1) runs "查询".
class TFormdchh : public PickDialog
{
    Q_OBJECT
public:
    explicit TFormdchh(QWidget *owner = nullptr);

    QLineEdit *Edit1;

protected:
    void Button1Click() override;
    bool canPick() const override;
};
