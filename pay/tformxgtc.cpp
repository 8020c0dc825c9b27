/*
 * Edits one commission rate. setEmployee() shows the number, the name and the current rate, of
 * which only the rate is editable. "确定" converts the rate into m_rate before closing with mrYes,
 * and rate() returns that value, or 0 if nothing was confirmed.
 */
#include "pay/tformxgtc.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/command.h"
#include "core/modalresult.h"
#include "core/widgets/dialoglayout.h"
#include "pay/payfieldvalues.h"

TFormxgtc::TFormxgtc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxgtc"));
    setWindowTitle(QStringLiteral("修改提成"));

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    QGridLayout *fields = FieldGrid({
        {QStringLiteral("员工工号"), Edit1},
        {QStringLiteral("员工姓名"), Edit2},
        {QStringLiteral("提成率"), Edit3},
    });
    // The percent sign follows the rate edit, in row 2, column 2.
    fields->addWidget(new QLabel(QStringLiteral("%")), 2, 2);

    const QList<QPushButton *> buttons = LayOutDialog(this, fields, {QStringLiteral("确定"), QStringLiteral("返回")});
    buttons[0]->setObjectName(QStringLiteral("BitBtn1"));
    buttons[1]->setObjectName(QStringLiteral("BitBtn2"));
    // The rate is converted before the dialog closes: a bad one leaves it open with what was typed.
    connectCommand(buttons[0], &QPushButton::clicked, this, [this] {
        m_rate = FieldNumber(Edit3, QStringLiteral("提成率"));
        done(ModalResult::mrYes);
    });
    connectCommand(buttons[1], &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxgtc::setEmployee(const QString &ygbh, const QString &ygxm, const QString &tcl)
{
    Edit1->setText(ygbh);
    Edit2->setText(ygxm);
    // The rate arrives as text and is converted only on "确定".
    Edit3->setText(tcl);
}

double TFormxgtc::rate() const { return m_rate; }
