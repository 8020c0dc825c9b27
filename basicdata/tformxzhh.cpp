#include "tformxzhh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/modelregistry.h"
#include "core/command.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/tdbhouse.h"

TFormxzhh::TFormxzhh(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxzhh"));
    setWindowTitle(QStringLiteral("新增产品名称/型号"));

    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(240);
    auto *field = new QHBoxLayout;
    field->addWidget(new QLabel(QStringLiteral("产品名称/型号")));
    field->addWidget(Edit1);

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
    layout->addLayout(field);
    layout->addLayout(buttons);

    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxzhh::spSkinButton1Click()
{
    if (Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("新增货号不能为空！"));
        return;
    }
    RegisterModel(Edit1->text());
    Dataset *q = dbhouse->qhhcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_hhb order by hh "));
    q->open();
    q->last();
    Edit1->clear();
}
