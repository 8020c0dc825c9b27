#pragma once

#include <QDialog>

#include "pay/payrecordkind.h"

class Dataset;
class QLineEdit;

// The edit dialog of the deductions shape ("修改扣款" and its overtime twin): shows the list's current row, checks
// and converts what the clerk changed and updates that row by its iid. The initials, the department and the
// "bz" mark are not touched by the update, so a changed name keeps its old initials.
class PayRecordDialog : public QDialog
{
    Q_OBJECT
public:
    PayRecordDialog(const PayRecordKind &kind, Dataset *list, QWidget *parent);

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
    QLineEdit *Edit8 = nullptr, *Edit9 = nullptr; // hours and rate

private:
    void spSkinButton5Click();

    const PayRecordKind &m_kind;
    int m_iid;
};
