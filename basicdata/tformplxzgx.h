#pragma once

#include <QDialog>

#include "core/widgets/focuswatch.h"

class GridPackView;
class QCheckBox;
class QLineEdit;

// Adds ticked base processes to a model "批量添加工序管理"; a ticked process the model has already is updated.
class TFormplxzgx : public QDialog
{
    Q_OBJECT
public:
    explicit TFormplxzgx(QWidget *parent = nullptr);
    ~TFormplxzgx() override;

    QLineEdit *Edit1;     // 型号/名称
    QCheckBox *CheckBox1; // 全选
    GridPackView *DBGridEh1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void StorePendingEdit();   // a cell click, and leaving the grid
    void CheckBox1Click();     // 全选
    void Button1Click();       // 选择 (model)
    void spSkinButton1Click(); // 保存选择好的工序
    bool hasRows() const;

    FocusWatch m_focusWatch;
};
