/*
 * Titles the backup folder picker and answers a read-only drive with its own error box; any other
 * refusal goes to FolderPicker.
 */
#include "tqdljfm.h"

#include "core/messageservice.h"

Tqdljfm::Tqdljfm(const QString &start, QWidget *owner) : FolderPicker(start, owner)
{
    setObjectName(QStringLiteral("qdljfm"));
    setWindowTitle(QStringLiteral("确定路径"));
}

void Tqdljfm::refuseDrive(bool readOnly)
{
    if (readOnly)
        messages().messageBox(QStringLiteral("光盘是只读的存储器，不能保存!"), windowTitle(),
                              MessageService::Icon::Error);
    else
        FolderPicker::refuseDrive(readOnly);
}
