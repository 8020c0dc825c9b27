#pragma once

#include "basicdata/sgkgxdialog.h"

class QCheckBox;
class QPushButton;

// Adds a process to a model "新增": a number the model has already updates that row. Stays open across saves
// and keeps the model.
class TFormxzsgkgx : public SgkgxDialog
{
    Q_OBJECT
public:
    explicit TFormxzsgkgx(QWidget *parent = nullptr);

    // What the caller does before showing it: empty edits, the numbering switch, then `ini`.
    void prepare(bool autoNumber);

    QCheckBox *cb1;
    QPushButton *ini;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void iniClick();
    void cb1Click();
    void spSkinButton4Click(); // 生成编号
    void Button1Click();       // 选择 (model)
    void Button2Click();       // 选择 (base process)
    void spSkinButton3Click(); // 复制上一条记录
    bool spSkinButton1Click(); // 保存

    QList<QLineEdit *> m_enterOrder;
};
