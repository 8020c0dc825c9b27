#pragma once

#include "core/listscreen.h"

class QLineEdit;
class QPushButton;
class ListGridView;

// The model list "产品名称/型号设置".
class TFormhhgl : public ListScreen
{
    Q_OBJECT
public:
    explicit TFormhhgl(QWidget *parent = nullptr);

private:
    void FormShow() override;
    void spSkinButton7Click(); // hidden: the list query
    void spSkinButton2Click(); // 新增
    void spSkinButton3Click(); // 删除
    void spSkinButton4Click(); // 导出Excel
    void spSkinButton5Click(); // 修改
    void DBGrid1CellClick();
    void rename(const QString &oldName, const QString &newName, int iid);

    QLineEdit *Edit1;
    QPushButton *spSkinButton7;
    ListGridView *DBGrid1;
};
