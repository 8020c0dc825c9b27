#pragma once

#include <QDialog>

class QLineEdit;

// "新增产品名称/型号": adds models one after another; stays open after each save.
class TFormxzhh : public QDialog
{
    Q_OBJECT
public:
    explicit TFormxzhh(QWidget *parent = nullptr);

private:
    bool spSkinButton1Click(); // 保存

    QLineEdit *Edit1;
};
