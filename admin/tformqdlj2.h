#pragma once

#include "admin/folderpicker.h"

// "自动备份路径选择": the folder picker of the copy made at every exit.
class TFormqdlj2 : public FolderPicker
{
    Q_OBJECT
public:
    TFormqdlj2(const QString &start, QWidget *owner);
};
