#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Dataset;
class DateEdit;

// "订单管理": adds an order, or replaces one opened from the list's "修改".
class TFormxzdd : public QDialog
{
    Q_OBJECT
public:
    explicit TFormxzdd(QWidget *parent = nullptr);

    // The hidden "ini" button: empties the fields, registration date today, not done.
    void ini();
    // Fills the fields from the current row of an order list; the order number becomes read-only.
    void editOrder(const Dataset &order);

private:
    bool spSkinButton1Click(); // 保存
    void spSkinButton3Click(); // 自动生成订单号
    void spSkinButton4Click(); // 选择

    QLineEdit *Edit1; // 订单号/合同号
    QLineEdit *Edit2; // 客户名称
    QLineEdit *Edit3; // 产品名称/型号
    QLineEdit *Edit4; // 订单数量
    DateEdit *Edit5;  // 登记日期
    DateEdit *Edit6;  // 交货日期
    QComboBox *ComboBox1;
    QPlainTextEdit *Memo1;
    QLineEdit *Edit7; // hidden: the automatic number
    QPushButton *iniButton;
};
