#pragma once

#include <QDateTime>
#include <QWidget>

class AmountRule;
class DateEdit;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

// One time-wage record as the clerk types it, converted.
struct TimeWageValues
{
    int nf = 0;
    int yf = 0;
    QDateTime drq;
    QString ygbh, ygxm, bmmc, bzsm;
    double jsdj = 0, xss = 0, jsje = 0;
};

// The edits of one time-wage record, the same on the entry tab of TFormjsgzcx and in its edit dialog TFormxgjs:
// year, month, date with its picker, employee with its lookup, rate × hours = amount, the hidden department and the
// remark box.
class TimeWageFields : public QWidget
{
    Q_OBJECT
public:
    explicit TimeWageFields(QWidget *parent = nullptr);

    // Offers the remark phrases of x_bzb and shows `text`.
    void loadRemarks(const QString &text);
    // Empty rate, hours and amount count as 0 (a typed amount is kept); then every value is converted, or a message
    // names the field that is no number or date.
    TimeWageValues read();
    // Where a screen adds widgets of its own: the remark box's row (before its closing stretch).
    QHBoxLayout *remarkRow() const { return m_remarkRow; }

    QLineEdit *Edit1, *Edit2, *Edit4, *Edit5, *Edit6, *Edit7, *Edit10;
    DateEdit *Edit3;
    QComboBox *ComboBox1, *ComboBox2;
    QPushButton *BitBtn6, *BitBtn7;

private:
    void BitBtn6Click();

    QHBoxLayout *m_remarkRow;
    AmountRule *m_amountRule;
};
