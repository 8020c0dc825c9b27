#pragma once

#include <QDialog>

#include "core/formshownonce.h"

class QSpinBox;

// "清空指定年月工资": deletes one wage month of piece wages, time wages, sales and administrative pay, and every
// wage slip.
class TFormqkgz : public FormShownOnce<QDialog>
{
    Q_OBJECT
public:
    explicit TFormqkgz(QWidget *owner = nullptr);

protected:
    void FormShow() override;

private:
    void spSkinButton4Click();

    QSpinBox *sp1, *sp2;
};
