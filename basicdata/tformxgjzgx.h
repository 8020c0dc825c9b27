#pragma once

#include "basicdata/jzgxdialog.h"

// Edits the catalogue's current base process "修改"; the number stays.
class TFormxgjzgx : public JzgxDialog
{
    Q_OBJECT
public:
    explicit TFormxgjzgx(QWidget *parent = nullptr);

    // Fills the edits from a catalogue row; the stored initials replace the computed ones.
    void fill(const QString &gxbh, const QString &gxmc, double gxdj, const QString &pyzjh, const QString &dw);

private:
    void spSkinButton1Click(); // 保存
};
