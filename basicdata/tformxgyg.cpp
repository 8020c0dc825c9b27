/*
 * Changes the department and hourly rate of one employee in ryk. setEmployee must run before the
 * dialog is shown: it loads the department choices and records the row's iid, which is the only
 * key the save uses. Number and name are shown read-only. Saving checks them, converts the rate,
 * updates the row, reopens the shared employee dataset qyg and closes with mrYes.
 */
#include "tformxgyg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "basicdata/departmentlist.h"
#include "basicdata/employeefields.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/widgets/dialoglayout.h"

TFormxgyg::TFormxgyg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxgyg"));
    setWindowTitle(QStringLiteral("修改部门和单价"));

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable, so a department typed in that is not in the list is saved exactly as typed,
    // because the save reads currentText.
    ComboBox1->setEditable(true);
    ComboBox1->setMaxVisibleItems(30);
    Edit3 = NamedEdit(QStringLiteral("Edit3"));

    QGridLayout *fields = FieldGrid({
        {QStringLiteral("员工编号"), Edit1},
        {QStringLiteral("员工姓名"), Edit2},
        {QStringLiteral("所属部门"), ComboBox1},
        {QStringLiteral("计时单价"), Edit3},
    });

    const QList<QPushButton *> buttons = LayOutDialog(this, fields, {QStringLiteral("保存"), QStringLiteral("返回")});
    QPushButton *spSkinButton1 = buttons[0];
    QPushButton *spSkinButton2 = buttons[1];

    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxgyg::setEmployee(int iid, const QString &ygbh, const QString &ygxm, const QString &bmmc, const QString &jsdj)
{
    // The list is filled first; setEditText then puts the employee's own department in the edit
    // line, even when the list does not contain it.
    FillDepartmentList(ComboBox1);
    m_iid = iid;
    Edit1->setText(ygbh);
    Edit2->setText(ygxm);
    ComboBox1->setEditText(bmmc);
    Edit3->setText(jsdj);
}

void TFormxgyg::spSkinButton1Click()
{
    RequireEmployeeNumberAndName(Edit1, Edit2);
    // The rate is converted before the update runs; the department goes in unchanged from the
    // combo text.
    const double jsdj = TimePrice(Edit3);

    // By iid: a name shared by two employees must not change both.
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update ryk  set bmmc= :bmmc,jsdj= :jsdj where iid= :iid "));
    q->setParam(QStringLiteral("bmmc"), ComboBox1->currentText());
    q->setParam(QStringLiteral("jsdj"), jsdj);
    q->setParam(QStringLiteral("iid"), m_iid);
    q->exec();

    // Reopening qyg makes the employee list show the new department and rate.
    dbhouse->qyg->close();
    dbhouse->qyg->open();
    messages().showMessage(QStringLiteral("修改成功！"));
    done(ModalResult::mrYes);
}
