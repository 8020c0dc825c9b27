#pragma once

#include <QObject>

class QLineEdit;

// The amount of hours at a rate: whenever the hours or the rate edit changes, by typing or by assignment, and both
// hold numbers, the amount edit becomes their product (unrounded, shortest text). While either is empty or not yet
// a number (a lone "-" as the clerk starts a negative one) the amount keeps its value; the save checks every edit.
// The amount edit stays editable by hand.
class AmountRule : public QObject
{
    Q_OBJECT
public:
    AmountRule(QLineEdit *hours, QLineEdit *rate, QLineEdit *amount);

private:
    void recompute();

    QLineEdit *m_hours;
    QLineEdit *m_rate;
    QLineEdit *m_amount;
};
