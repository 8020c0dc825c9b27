/*
 * Builds a dialog for choosing a folder: a box of mounted drives, a tree of that drive's folders,
 * and a list of the `*.db` files in the folder that is current in the tree. Two file-system models
 * work together: `m_folders` shows folders only, and `m_files` is re-rooted by `showFiles`
 * whenever the tree's current item changes. The tree's current index is what `folder()` reports,
 * and `setFolder` moves it, matches the drive box to the path's volume root and refreshes the file
 * list. Choosing a drive first tests that a folder can be made on it; a drive that fails is
 * refused through the overridable `refuseDrive`. "确定&Y" closes the dialog with mrYes.
 */
#include "folderpicker.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "admin/newfolderdialog.h"
#include "core/command.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/programfolder.h"
#include "core/widgets/dialoglayout.h"

FolderPicker::FolderPicker(const QString &start, QWidget *owner) : QDialog(owner)
{
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // Only valid, ready volumes are listed, each root path once, and the list is then sorted by
    // name.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && DriveComboBox1->findText(volume.rootPath()) < 0)
            DriveComboBox1->addItem(volume.rootPath());
    }
    DriveComboBox1->model()->sort(0);

    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Watching from the file-system root lets `index()` in `setFolder` resolve any absolute path,
    // not just paths under one folder.
    m_folders->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(m_folders);
    DirectoryListBox1->setHeaderHidden(true);
    // Column 0 is the name; the size, type and date columns are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);

    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    m_files->setNameFilters({QStringLiteral("*.db")});
    // Files that do not match `*.db` are hidden rather than shown greyed out.
    m_files->setNameFilterDisables(false);
    FileListBox1 = new QListView(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setModel(m_files);

    HintLabel = new QLabel(this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    HintLabel->setStyleSheet(QStringLiteral("color: red;"));
    HintLabel->hide();
    BitBtn2 = CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("新建文件夹"), this);
    BitBtn1 = CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("确定&Y"), this);

    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(DriveComboBox1);
    left->addWidget(DirectoryListBox1, 1);
    lists->addLayout(left, 3);
    lists->addWidget(FileListBox1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(HintLabel, 1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(560, 380);

    // This runs before the signal connections below, which is why `setFolder` refreshes the file
    // list itself.
    setFolder(QFileInfo(start).isDir() ? start : programFolder());
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showFiles(); });
    connectCommand(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
    connectCommand(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(ModalResult::mrYes); });
}

QString FolderPicker::folder() const
{
    const QModelIndex current = DirectoryListBox1->currentIndex();
    // With no current item in the tree, the file-system root stands for the folder.
    return current.isValid() ? m_folders->filePath(current) : QDir::rootPath();
}

void FolderPicker::setFolder(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The absolute path is needed because the model looks paths up from its root.
    const QModelIndex index = m_folders->index(absolute);
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
    DirectoryListBox1->expand(index);
    const QString root = QStorageInfo(absolute).rootPath();
    // A volume root that is not in the box gives -1, which leaves the box with no current entry.
    DriveComboBox1->setCurrentIndex(DriveComboBox1->findText(root));
    showFiles();
}

// `setRootPath` returns the index of that folder in `m_files`; making it the list's root shows
// only that folder's files.
void FolderPicker::showFiles() { FileListBox1->setRootIndex(m_files->setRootPath(folder())); }

void FolderPicker::DriveComboBox1Change()
{
    const QString drive = DriveComboBox1->currentText();
    // Writing a folder is the only sure test that a drive takes the backup.
    QDir root(drive);
    // A `data` folder that already exists is taken as proof that the drive is writable, and it is
    // left alone. Example: on a drive without one, `mkdir` succeeding means writable, and `rmdir`
    // then leaves the drive as it was found.
    const bool existed = root.exists(QStringLiteral("data"));
    const bool writable = existed || root.mkdir(QStringLiteral("data"));
    if (writable && !existed)
        root.rmdir(QStringLiteral("data"));
    if (!writable) {
        // The tree goes back to the file-system root before the refusal is shown.
        setFolder(QDir::rootPath());
        refuseDrive(QStorageInfo(drive).isReadOnly());
        return;
    }
    setFolder(drive);
}

void FolderPicker::refuseDrive(bool readOnly)
{
    // The base version shows one message whatever the flag says; an override receives whether the
    // volume reports itself read-only.
    Q_UNUSED(readOnly);
    messages().messageBox(QStringLiteral("软盘不可写，请检查软盘是否写保护!"), windowTitle(),
                          MessageService::Icon::Error);
}

void FolderPicker::BitBtn2Click()
{
    NewFolderDialog ask(this);
    if (ask.exec() != ModalResult::mrYes)
        return;
    const QString name = ask.folderName();
    if (name.isEmpty())
        return;
    // A name, not a path: the folder is made inside the one shown.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") ||
        name == QLatin1String("..") || !QDir(folder()).mkdir(name)) {
        messages().messageBox(QStringLiteral("不能建立文件夹：%1").arg(name), windowTitle(),
                              MessageService::Icon::Error);
        return;
    }
    // The new folder becomes current, so the tree and the file list move into it.
    setFolder(QDir(folder()).filePath(name));
}
