#include "tformddzt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/modalresult.h"

TFormddzt::TFormddzt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formddzt"));
    setWindowTitle(QStringLiteral("Formddzt"));

    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("是"), QStringLiteral("否")});

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("合同编号")), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("货号")), 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("订单状态")), 2, 0);
    fields->addWidget(ComboBox1, 2, 1);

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
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(spSkinButton1, &QPushButton::clicked, this, [this] { done(ModalResult::mrYes); });
    connect(spSkinButton2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormddzt::setOrder(const QString &htbh, const QString &hh, const QString &sfwc)
{
    Edit1->setText(htbh);
    Edit2->setText(hh);
    ComboBox1->setEditText(sfwc);
}

QString TFormddzt::state() const { return ComboBox1->currentText(); }
