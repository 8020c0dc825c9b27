#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

// "新增员工": adds employees one after another; stays open after each save.
class TFormxzyg : public QDialog
{
    Q_OBJECT
public:
    explicit TFormxzyg(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    bool spSkinButton1Click(); // 保存
    int count(const QString &sql, const QString &param, const QString &value) const;

    QLineEdit *Edit1; // 员工编号
    QLineEdit *Edit2; // 员工姓名
    QComboBox *ComboBox1;
    QLineEdit *Edit3; // 计时单价
};
