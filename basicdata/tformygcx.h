/*
 * Declares the employee list screen, whose query, add, export, clear and edit commands all work on
 * the shared dbhouse->qyg dataset.
 */
#pragma once

#include "core/listscreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class ListGridView;
class PanelStatusBar;

// The employee list "员工管理".
class TFormygcx : public ListScreen
{
    Q_OBJECT
public:
    explicit TFormygcx(QWidget *parent = nullptr);
    ~TFormygcx() override;

private:
    void FormShow() override;
    void spSkinButton1Click(); // 查询
    void spSkinButton2Click(); // 新增
    void spSkinButton3Click(); // 导出Excel
    void spSkinButton4Click(); // 清空员工
    void spSkinButton5Click(); // 修改
    // Stores the clicked row's iid so that editing can return to it.
    void DBGrid1CellClick();

    QLineEdit *Edit1;
    QComboBox *ComboBox1;
    ListGridView *DBGrid1;
    PanelStatusBar *StatusBar1;
};
