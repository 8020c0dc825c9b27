#include "tformxghh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/modalresult.h"

TFormxghh::TFormxghh(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxghh"));
    setWindowTitle(QStringLiteral("修改产品名称/型号"));

    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(240);
    auto *field = new QHBoxLayout;
    field->addWidget(new QLabel(QStringLiteral("产品名称/型号")));
    field->addWidget(Edit1);

    auto *spSkinButton1 = new QPushButton(QStringLiteral("确定"));
    spSkinButton1->setObjectName(QStringLiteral("spSkinButton1"));
    auto *spSkinButton2 = new QPushButton(QStringLiteral("取消"));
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

    connect(spSkinButton1, &QPushButton::clicked, this, [this] { done(ModalResult::mrYes); });
    connect(spSkinButton2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxghh::setModelName(const QString &hh) { Edit1->setText(hh); }

QString TFormxghh::modelName() const { return Edit1->text(); }
