#pragma once

#include <QDialog>

#include "core/formshownonce.h"

class ButtonEdit;
class ListGridView;
class QLabel;
class QLineEdit;

// "提成员工设置": the commission staff (ygtcb). Opened only from a hidden button of the wage-slip screen.
class TFormtcygsz : public FormShownOnce<QDialog>
{
    Q_OBJECT
public:
    explicit TFormtcygsz(QWidget *parent = nullptr);

    // "返回" and the close box both end here: the list closes with the dialog.
    void done(int result) override;

protected:
    void FormShow() override;

private:
    void spSkinButton1Click();
    void BitBtn1Click();
    bool spSkinButton2Click();
    void spSkinButton3Click();
    void spSkinButton5Click();
    void reopenList();

    ButtonEdit *Edit1;
    QLineEdit *Edit2, *Edit3, *Edit4;
    ListGridView *DBGrid1;
};
