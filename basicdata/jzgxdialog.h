#pragma once

#include <QDialog>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;

// The fields shared by the add and edit dialogs of base processes: number, name, price, initials (recomputed
// whenever the name changes) and unit.
class JzgxDialog : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *Edit2; // 工序编号
    QLineEdit *Edit3; // 工序名称
    QLineEdit *Edit4; // 工序单价
    QLineEdit *Edit5; // 工序拼音助记符
    QLineEdit *Edit6; // 工序单位

protected:
    explicit JzgxDialog(QWidget *parent);

    QFormLayout *fields() const { return m_fields; }
    // The row of the number edit, for what a dialog puts beside it.
    QHBoxLayout *numberRow() const { return m_numberRow; }
    void clearFields();
    // The two required fields, each with its message: the first empty one is refused. Then the price as a number
    // (empty is 0), converted before anything is written.
    void checkRequired() const;
    double price() const;
    // Reopens the catalogue list with its last statement, when it has one.
    static void reopenList();

private:
    QFormLayout *m_fields;
    QHBoxLayout *m_numberRow;
};
