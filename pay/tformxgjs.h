#pragma once

#include <QDialog>

#include "pay/timewagefields.h"

class Dataset;

// "修改信息": one time-wage record in the edits of the entry tab. "确定" closes with mrYes only once every value
// converts (else a message names the field and the dialog stays open with what was typed); the caller writes
// values().
class TFormxgjs : public QDialog
{
    Q_OBJECT
public:
    explicit TFormxgjs(QWidget *parent = nullptr);

    // Shows the current row of `list`; the amount is set last, so the stored amount shows.
    void showRow(const Dataset *list);
    const TimeWageValues &values() const { return m_values; }

    TimeWageFields *fields;

private:
    void BitBtn1Click();

    TimeWageValues m_values;
};
