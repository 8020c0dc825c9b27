/*
 * Builds a one-field dialog for a model name through FieldGrid and LayOutDialog. The caller fills
 * the field with setModelName before exec and reads modelName after it returns.
 */
#include "tformxghh.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/modalresult.h"
#include "core/widgets/dialoglayout.h"

TFormxghh::TFormxghh(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxghh"));
    setWindowTitle(QStringLiteral("修改产品名称/型号"));

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(240);
    const QList<QPushButton *> buttons = LayOutDialog(this, FieldGrid({{QStringLiteral("产品名称/型号"), Edit1}}),
                                                      {QStringLiteral("确定"), QStringLiteral("取消")});
    // LayOutDialog returns the buttons in the order of their captions, so index 0 is 确定 and index
    // 1 is 取消.
    QPushButton *spSkinButton1 = buttons[0];
    QPushButton *spSkinButton2 = buttons[1];

    connect(spSkinButton1, &QPushButton::clicked, this, [this] { done(ModalResult::mrYes); });
    connect(spSkinButton2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxghh::setModelName(const QString &hh) { Edit1->setText(hh); }

QString TFormxghh::modelName() const { return Edit1->text(); }
