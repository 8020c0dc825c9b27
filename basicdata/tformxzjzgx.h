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

    // What the caller does before showing it: empty fields, the numbering switch, then `ini`; the cursor waits in the
    // first field the clerk fills.
    void prepare(bool autoNumber);

    QCheckBox *cb1;
    QPushButton *ini;

private:
    // A generated number is the record's already: the clerk starts at its name, and never types over the number.
    QWidget *firstField() const;
    void iniClick();
    void cb1Click();
    bool spSkinButton1Click(); // 保存
};
