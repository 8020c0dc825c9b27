#pragma once

#include <QDialog>

class DateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;

// Re-applies the current unit prices of one model's processes to its saved piece-wage records "重新计算工资",
// for one wage month or a date range.
class TFormgxgzsgk : public QDialog
{
    Q_OBJECT
public:
    explicit TFormgxgzsgk(QWidget *parent = nullptr);

    QLineEdit *Edit3; // 产品名称/型号, filled by the caller
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QSpinBox *sp1;
    QSpinBox *sp2;
    DateEdit *Edit1;
    DateEdit *Edit2;
    QProgressBar *ProgressBar1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void RadioButtonClick();
    void spSkinButton1Click(); // 确定

    QList<QWidget *> m_monthControls;
    QList<QWidget *> m_rangeControls;
};
