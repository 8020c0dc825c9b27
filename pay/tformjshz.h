#pragma once

#include <QDialog>

#include "core/formshownonce.h"
#include "pay/payquery.h"

class DateEdit;
class ListGridView;
class PanelStatusBar;
class QRadioButton;
class QSpinBox;

// "计时汇总": hours and amounts of the time wages per employee, for a wage month (grouped by year, month and
// employee) or for a range of registration dates (grouped by employee).
class TFormjshz : public FormShownOnce<QDialog>
{
    Q_OBJECT
public:
    explicit TFormjshz(QWidget *parent = nullptr);

    void done(int result) override;

    QRadioButton *rb1, *rb2;
    QSpinBox *SpinEdit1, *SpinEdit2;
    DateEdit *Edit1, *Edit2;
    ListGridView *DBGrid1, *DBGrid2;
    PanelStatusBar *sb2;

protected:
    void FormShow() override;

private:
    void showMode();
    void spSkinButton2Click();
    void spSkinButton1Click();

    PayQuery m_summary;
};
