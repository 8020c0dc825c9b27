#pragma once

#include "core/listscreen.h"

class GridPackView;
class ListGridView;
class PanelStatusBar;
class QLineEdit;
class QMenu;

// The processes and prices of every model "型号/名称工序设置".
class TFormsgkgxcx : public ListScreen
{
    Q_OBJECT
public:
    explicit TFormsgkgxcx(QWidget *parent = nullptr);

    QLineEdit *Edit1; // 型号/名称
    QLineEdit *Edit2; // 工序编号或名称
    ListGridView *DBGrid2;
    GridPackView *DBGrid1;
    QMenu *PopupMenu1;
    PanelStatusBar *StatusBar1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow() override;
    // Reopens the model list, at its first model.
    void ReopenModels();
    void ListFirstModel();
    void ListModel(const QString &hh);
    // Re-runs the process list with the footer sums off, so they are summed once on the new rows.
    void ReopenProcesses();
    void ShowCount();

    void DBGrid2CellClick();
    void DBGrid1CellClick();
    void Button1Click();        // 选择 (model)
    void spSkinButton1Click();  // 查询
    void spSkinButton3Click();  // 新增
    void spSkinButton4Click();  // 删除
    void spSkinButton5Click();  // 修改
    void spSkinButton6Click();  // 导出Excel
    void spSkinButton7Click();  // 工序单价有变动重新计算工资
    void spSkinButton8Click();  // 清空工序
    void spSkinButton9Click();  // 复制型号工序
    void spSkinButton10Click(); // 复制新增一条记录
    void spSkinButton11Click(); // 批量添加工序
    void N1Click();             // 批量修改型号/名称
    void OpenAddDialog(bool copyCurrent);
};
