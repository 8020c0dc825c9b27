#pragma once

#include <QObject>

class QLineEdit;

// The amount of hours at a rate: whenever the clerk changes the hours or the rate and both hold numbers, the amount
// edit becomes their product (unrounded, shortest text). Texts the program puts into hours or rate (a stored row,
// the "0" of an empty edit at the save) leave the amount alone, so a typed or stored amount is kept until the clerk
// changes one of them. While either is empty or not yet a number (a lone "-" as the clerk starts a negative one)
// the amount keeps its value; the save checks every edit. The amount edit stays editable by hand.
class AmountRule : public QObject
{
    Q_OBJECT
public:
    AmountRule(QLineEdit *hours, QLineEdit *rate, QLineEdit *amount);

    // For a rate or hours the clerk chose otherwise than by typing (an employee picked with the rate).
    void recompute();

private:
    QLineEdit *m_hours;
    QLineEdit *m_rate;
    QLineEdit *m_amount;
};
