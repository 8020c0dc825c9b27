#pragma once

#include "core/listscreen.h"

class QLineEdit;
class QRadioButton;
class ListGridView;
class PanelStatusBar;

// The catalogue of base processes "基础工序信息设置".
class TFormjzgxcx : public ListScreen
{
    Q_OBJECT
public:
    explicit TFormjzgxcx(QWidget *parent = nullptr);

    // The list query of "查询" and of the first show.
    void ListProcesses();

private:
    void FormShow() override;
    void spSkinButton3Click(); // 新增
    void spSkinButton4Click(); // 删除
    void spSkinButton5Click(); // 修改
    void spSkinButton6Click(); // 导出Excel
    void spSkinButton7Click(); // 清空工序
    void DBGrid1CellClick();

    QLineEdit *Edit1;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    ListGridView *DBGrid1;
    PanelStatusBar *StatusBar1;
};
