#pragma once

#include "core/listscreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class DateEdit;
class ListGridView;
class PanelStatusBar;

// The order list "订单管理".
class TFormddgl : public ListScreen
{
    Q_OBJECT
public:
    explicit TFormddgl(QWidget *parent = nullptr);

private:
    void FormShow() override;
    void spSkinButton8Click(); // hidden: the list query
    void spSkinButton2Click(); // 新增
    void spSkinButton3Click(); // 删除
    void spSkinButton4Click(); // 导出Excel
    void spSkinButton5Click(); // 修改
    void spSkinButton6Click(); // 订单状态修改
    void DBGrid1CellClick();

    QLineEdit *Edit1; // 合同编号
    QLineEdit *Edit2; // 产品名称/型号
    QComboBox *ComboBox1;
    DateEdit *Edit3; // 登记日期从
    DateEdit *Edit4; // 到
    QPushButton *spSkinButton8;
    ListGridView *DBGrid1;
    PanelStatusBar *StatusBar1;
};
