/*
 * The folder picker for the copy made at exit, with its own title and its hint shown.
 */
#include "tformqdlj2.h"

#include <QLabel>

TFormqdlj2::TFormqdlj2(const QString &start, QWidget *owner) : FolderPicker(start, owner)
{
    setObjectName(QStringLiteral("Formqdlj2"));
    setWindowTitle(QStringLiteral("自动备份路径选择"));
    HintLabel->setText(QStringLiteral("提示：双击左上边的列表可以选择备份路径！"));
    HintLabel->show();
}
