#pragma once

#include <QDialog>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;

// The fields shared by the add and edit dialogs of a model's processes: model, number, name, unit, price,
// initials (recomputed whenever the name changes) and coefficient (digits and the point only).
class SgkgxDialog : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *Edit1; // 型号/名称
    QLineEdit *Edit2; // 工序编号
    QLineEdit *Edit3; // 工序名称
    QLineEdit *Edit6; // 工序单位
    QLineEdit *Edit4; // 工序单价
    QLineEdit *Edit5; // 工序拼音助记符
    QLineEdit *exs;   // 工序系数

protected:
    explicit SgkgxDialog(QWidget *parent);

    QFormLayout *fields() const { return m_fields; }
    QHBoxLayout *modelRow() const { return m_modelRow; }
    QHBoxLayout *numberRow() const { return m_numberRow; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The four required fields in order, each with its message: the first empty one is refused. An empty
    // coefficient becomes "1". Then price and coefficient are converted, before anything is written.
    void checkRequired();
    double price() const;
    double coefficient() const;
    // Reopens the screen's process list with its last statement, when it is open.
    static void reopenList();

private:
    QFormLayout *m_fields;
    QHBoxLayout *m_modelRow;
    QHBoxLayout *m_numberRow;
};
