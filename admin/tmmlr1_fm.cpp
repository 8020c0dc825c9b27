/*
 * Collects a password change in three masked edits, each limited to seven characters. Enter moves
 * from the old password to the new one, then to its confirmation, and then presses 确定.
 * BitBtn1Click checks only the form: every field must be filled, and the new password and its
 * confirmation must both follow PasswordKeyFilter's rule and be equal. It then ends with
 * done(mrYes); the old password is not compared with anything here.
 */
#include "tmmlr1_fm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/passwordkeyfilter.h"
#include "core/command.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/text/numerickeyfilter.h"
#include "core/widgets/escapekeepsinput.h"

Tmmlr1_fm::Tmmlr1_fm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("mmlr1_fm"));
    setWindowTitle(QStringLiteral("密码录入框"));
    auto *Label1 = new QLabel(QStringLiteral("请输入你的旧密码:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *Label2 = new QLabel(QStringLiteral("请确认你的新密码:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto *Label3 = new QLabel(QStringLiteral("请确认你的新密码:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto *Label4 = new QLabel(QStringLiteral("提示：密码为数字,且最长不超过7位！"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    auto *Label5 = new QLabel(QStringLiteral("注：没有设置过密码时，旧密码为系统默认密码。"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    const char *names[] = {"Edit1", "Edit2", "Edit3"};
    int i = 0;
    for (QLineEdit *edit : {Edit1, Edit2, Edit3}) {
        edit->setObjectName(QString::fromLatin1(names[i++]));
        // Seven matches the limit stated in Label4.
        edit->setMaxLength(7);
        edit->setEchoMode(QLineEdit::Password);
    }
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Without auto-default the dialog has no default button for Enter to press; Enter is left to
    // the key filters.
    BitBtn1->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in Edit1 moves to Edit2, and Enter in Edit2 moves to Edit3.
    new PasswordKeyFilter(Edit1, [this] { Edit2->setFocus(); });
    new PasswordKeyFilter(Edit2, [this] { Edit3->setFocus(); });
    // Edit3 takes the numeric key filter; Enter there confirms (this filter is installed last, so it runs first).
    NumericKeyEventFilter::install(Edit3);
    new PasswordKeyFilter(
        Edit3, [this] { BitBtn1->click(); }, true);
    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Only "确定" and the close box end the dialog; the key filters let Esc through.
    KeepInputOnEscape(this);
}

void Tmmlr1_fm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set after the base showEvent, so Edit1 has the focus each time the dialog appears.
    Edit1->setFocus();
}

void Tmmlr1_fm::refuse(const QString &text, const QString &title, QLineEdit *focus)
{
    // Shows the reason, then returns the focus to the field to correct.
    messages().messageBox(text, title, MessageService::Icon::Information);
    focus->setFocus();
}

void Tmmlr1_fm::BitBtn1Click()
{
    const QString title = QStringLiteral("系统");
    // Checked in field order, so the first empty field is the one named and focused.
    if (Edit1->text().isEmpty())
        return refuse(QStringLiteral("请重输新密码！"), title, Edit1);
    if (Edit2->text().isEmpty())
        return refuse(QStringLiteral("请输入新确认密码！"), title, Edit2);
    if (Edit3->text().isEmpty())
        return refuse(QStringLiteral("请重输确认密码！"), title, Edit3);
    // A pasted password that the keys could not type again at login is refused here.
    for (QLineEdit *edit : {Edit2, Edit3}) {
        // Edit1 is not held to the rule; only the new password and its confirmation are.
        if (!PasswordKeyFilter::isPassword(edit->text()))
            return refuse(PasswordKeyFilter::ruleText(), title, edit);
    }
    // Compared only after both pass the rule, so a mismatch is reported on Edit3.
    if (Edit2->text() != Edit3->text())
        return refuse(QStringLiteral("新密码与确认密码不相符,请重输！"), title, Edit3);
    // mrYes is the value exec returns to the caller.
    done(ModalResult::mrYes);
}
