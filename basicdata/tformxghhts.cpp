/*
 * Builds a dialog with an old-name field and a new-name field, each capped at 50 characters, and a
 * ">>>" picker beside each. Both pickers list the distinct model names that already have processes
 * in sgkgx, and any other name can be typed in. The dialog only collects the names; the caller
 * checks them and runs the rename on mrYes.
 */
#include "tformxghhts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/modalresult.h"
#include "core/pick/recordlookups.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/escapekeepsinput.h"

TFormxghhts::TFormxghhts(QWidget *parent) : QDialog(parent)
{
    KeepInputOnEscape(this);
    setObjectName(QStringLiteral("Formxghhts"));
    setWindowTitle(QStringLiteral("修改型号/名称"));
    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    // The 50-character cap applies to typed text and to a picked name alike.
    Edit1->setMaxLength(50);
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    Edit3->setMaxLength(50);
    QPushButton *pickOld = CommandButton(QStringLiteral("BitBtn1"), QStringLiteral(">>>"));
    QPushButton *pickNew = CommandButton(QStringLiteral("BitBtn2"), QStringLiteral(">>>"));
    QPushButton *ok = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("确定"));
    QPushButton *back = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("返回"));
    auto *hint = new QLabel(QStringLiteral("(没有可以型号名称可直接输入)"));
    hint->setStyleSheet(QStringLiteral("color: red"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("原型号/名称")), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(pickOld, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("修改后的新增型号名称为")), 1, 0);
    grid->addWidget(Edit3, 1, 1);
    grid->addWidget(pickNew, 1, 2);
    grid->addWidget(hint, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(back);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connectCommand(pickOld, &QPushButton::clicked, this, [this] { PickModel(Edit1); });
    connectCommand(pickNew, &QPushButton::clicked, this, [this] { PickModel(Edit3); });
    connect(ok, &QPushButton::clicked, this, [this] { done(ModalResult::mrYes); });
    connect(back, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxghhts::PickModel(QLineEdit *edit)
{
    // No filter pattern is passed, so the picker lists every model name that appears in sgkgx.
    PickModelName(this, QStringLiteral("select distinct hh from sgkgx order by hh collate pinyin   "), std::nullopt,
                  edit);
}
