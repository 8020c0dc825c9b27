#pragma once

#include <QDialog>

class QLineEdit;

// The input box "新建文件夹" of the folder pickers: asks the name of a new folder.
class NewFolderDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewFolderDialog(QWidget *owner = nullptr);

    QString folderName() const;

    QLineEdit *Edit1;
};
