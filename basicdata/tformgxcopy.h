#pragma once

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

// Copies every process of one model to another "工序拷贝".
class TFormgxcopy : public QDialog
{
    Q_OBJECT
public:
    explicit TFormgxcopy(QWidget *parent = nullptr);

    QLineEdit *Edit1; // 原型号/名称
    QLineEdit *Edit3; // 拷贝后的新增型号名称为
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QProgressBar *ProgressBar1;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void PickModel(QLineEdit *edit); // ">>>"
    void spSkinButton1Click();       // 复制
};
