#pragma once

#include <QDialog>

class DateEdit;
class Dataset;
class QLineEdit;

// "修改全勤奖": edits one attendance record in place.
class TFormxgkq : public QDialog
{
    Q_OBJECT
public:
    explicit TFormxgkq(QWidget *parent = nullptr);

    // Fills the edits from the current row of `list`; the record saved is that row's.
    void setRecord(const Dataset *list);

private:
    void Edit6Change();
    void BitBtn4Click();
    void BitBtn1Click();

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit6, *Edit7, *Edit8, *Edit9;
    DateEdit *Edit5;
    int m_iid = 0;
};
