#pragma once

#include "basicdata/orderlistfilters.h"
#include "core/listscreen.h"

class QPushButton;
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

    OrderListFilters m_filters;
    QPushButton *spSkinButton8;
    ListGridView *DBGrid1;
    PanelStatusBar *StatusBar1;
};
