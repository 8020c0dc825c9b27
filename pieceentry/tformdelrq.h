#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "删除导入日期选择": asks the import date whose piece wages are deleted (today at first).
class TFormdelrq : public QDialog
{
    Q_OBJECT
public:
    explicit TFormdelrq(QWidget *owner = nullptr);

    QString dateText() const;

    QLineEdit *Edit1;

private:
    void BitBtn1Click(); // 日期
};
