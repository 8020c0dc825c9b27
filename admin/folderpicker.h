#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QPushButton;
class QTreeView;

// What the two folder pickers of the backup screen share: a drive box, the folder tree of the chosen drive, the
// database files of the chosen folder, "新建文件夹" and "确定&Y" (mrYes).
class FolderPicker : public QDialog
{
    Q_OBJECT
public:
    // Opens on `start` when it is a folder, else on the program folder.
    FolderPicker(const QString &start, QWidget *owner);

    // The folder shown.
    QString folder() const;
    void setFolder(const QString &path);

    QComboBox *DriveComboBox1;
    QTreeView *DirectoryListBox1;
    QListView *FileListBox1;
    QPushButton *BitBtn2; // 新建文件夹
    QPushButton *BitBtn1; // 确定&Y

protected:
    // Says why a drive that cannot be written is refused; the picker then goes back to the first drive.
    virtual void refuseDrive(bool readOnly);
    QLabel *HintLabel;

private:
    void DriveComboBox1Change();
    void BitBtn2Click();
    void showFiles();

    QFileSystemModel *m_folders;
    QFileSystemModel *m_files;
};
