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
    // The rate "确定" accepted.
    double rate() const;

private:
    QLineEdit *Edit1, *Edit2, *Edit3;
    double m_rate = 0;
};
