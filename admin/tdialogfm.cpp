/*
 * Builds the password dialog: a masked edit of at most seven characters, a key filter that turns
 * Enter into a click on 确定, and two buttons. 确定 closes with mrYes only when the text is non-empty
 * and all digits; otherwise a message is shown and the focus returns to the edit.
 */
#include "tdialogfm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "admin/passwordkeyfilter.h"
#include "core/command.h"
#include "core/messageservice.h"
#include "core/modalresult.h"

TDialogfm::TDialogfm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dialogfm"));
    setWindowTitle(QStringLiteral("对话输入框"));
    l1 = new QLabel(QStringLiteral("请输入密码"), this);
    l1->setObjectName(QStringLiteral("l1"));
    Label1 = new QLabel(QStringLiteral("提示：密码为数字,且最长不超过7位！"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(7);
    Edit1->setEchoMode(QLineEdit::Password);
    // Pasted text must be digits too; typed keys are checked by the key filter with its message.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}")), Edit1));
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Neither button is auto-default, so Enter in the edit is left to the key filter, which clicks
    // 确定 only when the edit holds text.
    for (QPushButton *button : {BitBtn1, BitBtn2})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(l1);
    layout->addWidget(Edit1);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    // The dialog takes the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The filter is parented to Edit1, which owns it and deletes it.
    new PasswordKeyFilter(Edit1, [this] { BitBtn1->click(); });
    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TDialogfm::BitBtn1Click()
{
    // An operator without a password could never log in.
    if (Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("请输入密码"));
        Edit1->setFocus();
        return;
    }
    // Checks the rule again on the final text, however it was entered; the empty case is handled
    // above because isPassword accepts an empty text.
    if (!PasswordKeyFilter::isPassword(Edit1->text())) {
        messages().showMessage(PasswordKeyFilter::ruleText());
        Edit1->setFocus();
        return;
    }
    done(ModalResult::mrYes);
}

void TDialogfm::BitBtn2Click() { done(ModalResult::mrNo); }
