/*
 * A modal two-line prompt with two buttons: Confirm builds the dialog on the stack, puts its two
 * texts into lts1 and lts2, and runs it with exec. Each button ends the dialog through done with
 * its own code, mrYes or mrNo, and Confirm turns that code into a bool.
 */
#include "tformccts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/modalresult.h"

TFormccts::TFormccts(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Formccts"));
    setWindowTitle(QStringLiteral("提示是否保存"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    lts1 = new QLabel(this);
    lts1->setObjectName(QStringLiteral("lts1"));
    lts2 = new QLabel(this);
    lts2->setObjectName(QStringLiteral("lts2"));
    BitBtn1 = new QPushButton(QStringLiteral("继续保存"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消保存"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // With autoDefault off on both buttons, neither becomes the dialog's default, so a stray Enter
    // does not pick either answer.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(ModalResult::mrYes); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lts1);
    layout->addWidget(lts2);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

bool TFormccts::Confirm(QWidget *owner, const QString &line1, const QString &line2)
{
    TFormccts form(owner);
    form.lts1->setText(line1);
    form.lts2->setText(line2);
    return form.exec() == ModalResult::mrYes;
}
