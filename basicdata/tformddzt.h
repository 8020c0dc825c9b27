#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

// Changes the done flag of one order; "确定" closes with mrYes, "取消" with mrNo.
class TFormddzt : public QDialog
{
    Q_OBJECT
public:
    explicit TFormddzt(QWidget *parent = nullptr);

    void setOrder(const QString &htbh, const QString &hh, const QString &sfwc);
    QString state() const;

private:
    QLineEdit *Edit1; // 合同编号
    QLineEdit *Edit2; // 货号
    QComboBox *ComboBox1;
};
