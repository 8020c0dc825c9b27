/*
 * A small modal dialog for an order's done state. setOrder fills the read-only number and model
 * and the combo text, and the clerk then picks or types the state. After exec ends with mrYes from
 * 确定 or mrNo from 取消, state() returns the combo's current text.
 */
#include "tformddzt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/modalresult.h"
#include "core/widgets/dialoglayout.h"

TFormddzt::TFormddzt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formddzt"));
    setWindowTitle(QStringLiteral("Formddzt"));

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable, so setOrder can show a stored state that is neither 是 nor 否, and any typed text
    // reaches state().
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("是"), QStringLiteral("否")});

    QGridLayout *fields = FieldGrid({
        {QStringLiteral("合同编号"), Edit1},
        {QStringLiteral("货号"), Edit2},
        {QStringLiteral("订单状态"), ComboBox1},
    });

    const QList<QPushButton *> buttons = LayOutDialog(this, fields, {QStringLiteral("确定"), QStringLiteral("取消")});
    QPushButton *spSkinButton1 = buttons[0];
    QPushButton *spSkinButton2 = buttons[1];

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
