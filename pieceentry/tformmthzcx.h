#pragma once

#include "core/formshownonce.h"

#include <QDialog>

class ButtonEdit;
class Dataset;
class DateEdit;
class ListGridView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The wage-check summary "汇总明细": a month's (or a date range's) piece wages summed per employee, model, process,
// unit and price, recomputed from price x quantity; printed grouped by employee, and for a month also per day.
class TFormmthzcx : public FormShownOnce<QDialog>
{
    Q_OBJECT
public:
    explicit TFormmthzcx(QWidget *owner = nullptr);
    ~TFormmthzcx() override;

    void FormShow() override;

private:
    void RadioButton1Click();
    void RadioButton2Click();
    void spSkinButton1Click(); // 查询
    void spSkinButton2Click(); // 导出Excel
    void spSkinButton4Click(); // 打印工资核对表
    void spSkinButton5Click(); // 员工每天工资明细表
    void spSkinButton6Click(); // 导出每天工资明细
    void BitBtn1Click();       // the model pick

    void showGrid(ListGridView *grid);
    // The period label of the printed layout, as the edits of the current mode give it.
    QString periodText() const;
    // The filters both modes and the daily detail add after their first piece.
    void addFilter(Dataset *q, const QString &clause, const QString &param, const QString &value);

    QSpinBox *SpinEdit1, *SpinEdit2;
    QLineEdit *Edit1, *Edit3;
    ButtonEdit *Edit2;
    QComboBox *ComboBox1;
    QRadioButton *RadioButton1, *RadioButton2;
    DateEdit *Edit4, *Edit5;
    QLabel *m_fromLabel, *m_toLabel;
    QPushButton *m_dailyButton, *m_dailyExportButton;
    ListGridView *DBGrid1, *DBGrid2, *DBGrid3;
    QString m_queriedPeriod; // the period of the figures the last query left; empty before one
};
