#pragma once

#include "admin/folderpicker.h"

// "确定路径": the folder picker of the backup folder. It also refuses read-only media.
class Tqdljfm : public FolderPicker
{
    Q_OBJECT
public:
    Tqdljfm(const QString &start, QWidget *owner);

protected:
    void refuseDrive(bool readOnly) override;
};
