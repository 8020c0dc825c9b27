#pragma once

#include <QDialog>

class QLineEdit;

// Asks for a model's old and new name "修改型号/名称"; the caller renames on "确定".
class TFormxghhts : public QDialog
{
    Q_OBJECT
public:
    explicit TFormxghhts(QWidget *parent = nullptr);

    QLineEdit *Edit1; // 原型号/名称
    QLineEdit *Edit3; // 修改后的新增型号名称为

private:
    void PickModel(QLineEdit *edit); // ">>>"
};
