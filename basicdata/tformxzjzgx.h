#pragma once

#include "basicdata/jzgxdialog.h"

class QCheckBox;
class QPushButton;

// Adds base processes "新增"; stays open across saves.
class TFormxzjzgx : public JzgxDialog
{
    Q_OBJECT
public:
    explicit TFormxzjzgx(QWidget *parent = nullptr);

    // What the caller does before showing it: empty fields, the numbering switch, then `ini`.
    void prepare(bool autoNumber);

    QCheckBox *cb1;
    QPushButton *ini;

private:
    void iniClick();
    void cb1Click();
    bool spSkinButton1Click(); // 保存
};
