#pragma once

#include <QDateTime>
#include <QDialog>

#include "core/formshownonce.h"

class DateEdit;
class QComboBox;

// "批量复制行政工资": asks for the month to copy from, the month to copy into and the date the copies carry.
// "确定" converts the boxes and closes with mrYes; a value that does not convert is refused with the dialog kept
// open. The caller reads `confirmed`.
class TFormplgz : public FormShownOnce<QDialog>
{
    Q_OBJECT
public:
    explicit TFormplgz(QWidget *owner = nullptr);

    QComboBox *cbsnf, *cbsyf; // source year and month
    QComboBox *cbnf, *cbyf;   // target year and month
    DateEdit *Edit1;          // copy date

    struct Months
    {
        int fromYear = 0, fromMonth = 0, toYear = 0, toMonth = 0;
        QDateTime drq;
    };
    Months confirmed;

protected:
    void FormShow() override;
};
