#pragma once

#include "basicdata/sgkgxdialog.h"

// Edits a process of a model "修改信息"; model and number stay, and saved piece-wage records take the new name.
class TFormxgsgkgx : public SgkgxDialog
{
    Q_OBJECT
public:
    explicit TFormxgsgkgx(QWidget *parent = nullptr);

private:
    void spSkinButton1Click(); // 保存
};
