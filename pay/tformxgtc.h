#pragma once

#include <QDialog>

class QLineEdit;

// "修改提成": the commission rate of one commission employee.
class TFormxgtc : public QDialog
{
    Q_OBJECT
public:
    explicit TFormxgtc(QWidget *parent = nullptr);

    void setEmployee(const QString &ygbh, const QString &ygxm, const QString &tcl);
    // The typed rate; throws ConversionError when it is no number.
    double rate() const;

private:
    QLineEdit *Edit1, *Edit2, *Edit3;
};
