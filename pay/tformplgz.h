#pragma once

#include <QDialog>

#include "core/formshownonce.h"

class DateEdit;
class QComboBox;

// "批量复制行政工资": asks for the month to copy from, the month to copy into and the date the copies carry.
// Closes with mrYes on "确定"; the caller reads the boxes.
class TFormplgz : public FormShownOnce<QDialog>
{
    Q_OBJECT
public:
    explicit TFormplgz(QWidget *owner = nullptr);

    QComboBox *cbsnf, *cbsyf; // source year and month
    QComboBox *cbnf, *cbyf;   // target year and month
    DateEdit *Edit1;          // copy date

protected:
    void FormShow() override;
};
