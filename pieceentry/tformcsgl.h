#pragma once

#include <QWidget>

#include "core/formshownonce.h"

class QCheckBox;

// "其它参数设置": the over-quantity reminder switch (x_csb.cs1 and MaxQtyReminder).
class TFormcsgl : public FormShownOnce<QWidget>
{
    Q_OBJECT
public:
    explicit TFormcsgl(QWidget *parent = nullptr);

    QCheckBox *cbmax;

private:
    void FormShow() override;
    void cbmaxClick();
};
