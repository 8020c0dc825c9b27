#pragma once

#include "core/listscreen.h"

class ListGridView;
class QCheckBox;

// "超产金额设置": the over-production brackets and the switch that lets the wage-slip run pay them.
class TFormccjegl : public ListScreen
{
    Q_OBJECT
public:
    explicit TFormccjegl(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void cb1Click();
    void spSkinButton2Click();
    void spSkinButton3Click();
    void spSkinButton5Click();
    void reopenList();

    QCheckBox *cb1;
    ListGridView *DBGrid1;
};
