#pragma once

#include <QWidget>

class QLineEdit;
class QRadioButton;
class ListGridView;
class PanelStatusBar;

// The catalogue of base processes "基础工序信息设置".
class TFormjzgxcx : public QWidget
{
    Q_OBJECT
public:
    explicit TFormjzgxcx(QWidget *parent = nullptr);

    // The list query of "查询" and of the first show.
    void ListProcesses();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void spSkinButton3Click(); // 新增
    void spSkinButton4Click(); // 删除
    void spSkinButton5Click(); // 修改
    void spSkinButton6Click(); // 导出Excel
    void spSkinButton7Click(); // 清空工序
    void DBGrid1CellClick();
    bool hasRows() const;

    QLineEdit *Edit1;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    ListGridView *DBGrid1;
    PanelStatusBar *StatusBar1;
    bool m_shown = false;
};
