/*
 * Asks for a new folder's name in one edit; 确定 ends the dialog with mrYes and 取消 with mrNo, and
 * the caller then reads folderName.
 */
#include "newfolderdialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/modalresult.h"
#include "core/widgets/dialoglayout.h"

NewFolderDialog::NewFolderDialog(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("NewFolderDialog"));
    setWindowTitle(QStringLiteral("新建文件夹"));
    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    const QList<QPushButton *> buttons = LayOutDialog(this, FieldGrid({{QStringLiteral("新文件夹名称："), Edit1}}),
                                                      {QStringLiteral("确定"), QStringLiteral("取消")});
    buttons[0]->setDefault(true);
    connect(buttons[0], &QPushButton::clicked, this, [this] { done(ModalResult::mrYes); });
    connect(buttons[1], &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
    Edit1->setFocus();
}

// Leading and trailing spaces are dropped, so "  a  " gives "a" and an entry of only spaces gives
// an empty name.
QString NewFolderDialog::folderName() const { return Edit1->text().trimmed(); }
