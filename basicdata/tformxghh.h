#pragma once

#include <QDialog>

class QLineEdit;

// "修改产品名称/型号": asks for the new name of a model; "确定" closes with mrYes, "取消" with mrNo.
class TFormxghh : public QDialog
{
    Q_OBJECT
public:
    explicit TFormxghh(QWidget *parent = nullptr);

    void setModelName(const QString &hh);
    QString modelName() const;

private:
    QLineEdit *Edit1;
};
