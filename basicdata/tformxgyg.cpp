#include "tformxgyg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/departmentlist.h"
#include "core/command.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/tdbhouse.h"
#include "core/textformat.h"

TFormxgyg::TFormxgyg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxgyg"));
    setWindowTitle(QStringLiteral("修改部门和单价"));

    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setMaxVisibleItems(30);
    Edit3 = new QLineEdit;
    Edit3->setObjectName(QStringLiteral("Edit3"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("员工编号")), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("员工姓名")), 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("所属部门")), 2, 0);
    fields->addWidget(ComboBox1, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("计时单价")), 3, 0);
    fields->addWidget(Edit3, 3, 1);

    auto *spSkinButton1 = new QPushButton(QStringLiteral("保存"));
    spSkinButton1->setObjectName(QStringLiteral("spSkinButton1"));
    auto *spSkinButton2 = new QPushButton(QStringLiteral("返回"));
    spSkinButton2->setObjectName(QStringLiteral("spSkinButton2"));
    for (QPushButton *button : {spSkinButton1, spSkinButton2})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(spSkinButton1);
    buttons->addWidget(spSkinButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxgyg::setEmployee(int iid, const QString &ygbh, const QString &ygxm, const QString &bmmc, const QString &jsdj)
{
    FillDepartmentList(ComboBox1);
    m_iid = iid;
    Edit1->setText(ygbh);
    Edit2->setText(ygxm);
    ComboBox1->setEditText(bmmc);
    Edit3->setText(jsdj);
}

void TFormxgyg::spSkinButton1Click()
{
    if (Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工编号不能为空！"));
        return;
    }
    if (Edit2->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工姓名不能为空！"));
        return;
    }
    if (Edit3->text().isEmpty())
        Edit3->setText(QStringLiteral("0"));
    const double jsdj = TextFormat::parseNumber(Edit3->text());

    // By iid: a name shared by two employees must not change both.
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update ryk  set bmmc= :bmmc,jsdj= :jsdj where iid= :iid "));
    q->setParam(QStringLiteral("bmmc"), ComboBox1->currentText());
    q->setParam(QStringLiteral("jsdj"), jsdj);
    q->setParam(QStringLiteral("iid"), m_iid);
    q->exec();

    dbhouse->qyg->close();
    dbhouse->qyg->open();
    messages().showMessage(QStringLiteral("修改成功！"));
    done(ModalResult::mrYes);
}
