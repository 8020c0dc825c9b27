#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

// "修改部门和单价": changes the department and the hourly rate of one employee.
class TFormxgyg : public QDialog
{
    Q_OBJECT
public:
    explicit TFormxgyg(QWidget *parent = nullptr);

    // Fills the department list, then shows the employee's row; the row is written back by its iid.
    void setEmployee(int iid, const QString &ygbh, const QString &ygxm, const QString &bmmc, const QString &jsdj);

private:
    void spSkinButton1Click(); // 保存

    int m_iid = 0;
    QLineEdit *Edit1; // 员工编号
    QLineEdit *Edit2; // 员工姓名
    QComboBox *ComboBox1;
    QLineEdit *Edit3; // 计时单价
};
