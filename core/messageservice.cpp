/*
 * instance() hands out the installed service, or a QtMessageService that lives for the whole run
 * when none is installed. The base class's defaults fall back on ask and saveFileName, so a
 * scripted service needs only the pure methods. saveFileWithSuffix builds on chooseSaveFile and
 * withExtensionOf to settle the final name, then asks about overwriting. The Qt service shows
 * QMessageBox boxes with the program's own button texts, and runs every file dialog as Qt's
 * non-native dialog, whose date column a proxy model rewrites.
 */
#include "messageservice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>

#include "core/text/textformat.h"

namespace {
// Not owned here; install() sets it, and nullptr makes instance() fall back to the built-in Qt
// service.
MessageService *installed = nullptr;

// Null when no window of the program is active, and the boxes and dialogs then open as top-level
// windows.
QWidget *dialogParent() { return QApplication::activeWindow(); }

// The extensions of a filter's patterns: "JPEG 文件 (*.jpg *.jpeg)" gives jpg and jpeg.
QStringList extensionsOf(const QString &filter)
{
    // Searching from the last '(' lets a description hold brackets of its own. For "JPEG 文件 (*.jpg
    // *.jpeg)" the text between is "*.jpg *.jpeg", which splits into two patterns. A "*.*" pattern
    // gives "*".
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.indexOf(QLatin1Char(')'), open);
    QStringList extensions;
    // A filter without brackets, such as an empty one, has no extensions.
    if (open < 0 || close < 0)
        return extensions;
    for (const QString &pattern : filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (pattern.startsWith(QStringLiteral("*.")))
            extensions << pattern.mid(2);
    }
    return extensions;
}

QString applicationTitle() { return QApplication::applicationDisplayName(); }

// The box's one button is named in the program's own words, also where Qt's translations are missing.
void execWithOk(QMessageBox &box)
{
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}
// The file list with each file's date in the program's form: Qt's model writes it in the system's language.
class ProgramDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the displayed text of the date column changes; every other role and column passes
        // through unchanged.
        if (role != Qt::DisplayRole || index.column() != DateColumn)
            return QIdentityProxyModel::data(index, role);
        // The cast holds because runFileDialog installs this proxy over the dialog's own
        // QFileSystemModel.
        const auto *files = static_cast<const QFileSystemModel *>(sourceModel());
        return TextFormat::dateText(files->lastModified(mapToSource(index)));
    }

private:
    static constexpr int DateColumn = 3; // after the name, size and type
};

// Qt's own file dialog, alike on every system: an open dialog for ExistingFile, a folder picker for Directory,
// else a save dialog. Its columns are as wide as what they show.
QString runFileDialog(QFileDialog::FileMode mode, const QString &caption, const QString &dir, const QString &filter,
                      QString *selectedFilter)
{
    QFileDialog dialog(dialogParent(), caption, dir, filter);
    // Only the non-native dialog uses a proxy model and has a tree view that findChild can reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    // AnyFile is the save case, while ExistingFile and Directory both open.
    dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    // Replacement is not asked here, because saveFileWithSuffix asks later about the files
    // actually written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setProxyModel(new ProgramDates(&dialog));
    if (auto *list = dialog.findChild<QTreeView *>()) {
        // Column 0, the name, keeps its own sizing. When no tree view is found, Qt's default
        // widths stay.
        for (int column = 1; column < list->header()->count(); ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // A null or empty selectedFilter leaves the dialog on its first filter.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // On cancel the result is empty and *selectedFilter is left as it was.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

} // namespace

MessageService &MessageService::instance()
{
    static QtMessageService qtService;
    return installed ? *installed : qtService;
}

void MessageService::install(MessageService *service) { installed = service; }

QString MessageService::chooseSaveFile(const QString &caption, const QString &dir, const QString &filter,
                                       QString *selectedFilter)
{
    // With no real dialog to report a choice, the first filter stands: "PDF (*.pdf);;JPEG (*.jpg)"
    // reports "PDF (*.pdf)".
    if (selectedFilter)
        *selectedFilter = filter.split(QStringLiteral(";;")).value(0);
    return saveFileName(caption, dir, filter);
}

QString MessageService::saveFileWithSuffix(const QString &caption, const QString &dir, const QString &filter,
                                           const std::function<QStringList(const QString &)> &filesWritten)
{
    QString chosen;
    QString path = chooseSaveFile(caption, dir, filter, &chosen);
    if (path.isEmpty())
        return path;
    // This may switch chosen to the filter matching the typed extension, or append the chosen
    // filter's extension.
    path = withExtensionOf(path, filter, &chosen);
    // Asked about the files that will be overwritten, once their names are known. A folder in a file's place is
    // not replaced: the export says so.
    QStringList replaced;
    // Without filesWritten, the path itself is the only file checked.
    for (const QString &file : filesWritten ? filesWritten(path) : QStringList{path}) {
        const QFileInfo info(file);
        if (info.exists() && !info.isDir())
            replaced << QDir::toNativeSeparators(file);
    }
    if (replaced.isEmpty())
        return path;
    const QString question =
        replaced.size() == 1
            ? QStringLiteral("%1 已存在，要替换它吗？").arg(replaced.first())
            : QStringLiteral("%1 等 %2 个文件已存在，要替换它们吗？").arg(replaced.first()).arg(replaced.size());
    // Answering No turns the whole save into a cancel, with an empty result.
    return ask(question, QStringLiteral("询问")) ? path : QString();
}

QString MessageService::withExtensionOf(const QString &path, const QString &filters, QString *chosen)
{
    // The extension is what follows the last dot: "产量2026.11" has "11", which is no file type's.
    const QString suffix = QFileInfo(path).suffix();
    // For filters "PDF (*.pdf);;JPEG (*.jpg)", "b.JPG" matches JPEG case-insensitively, so it is
    // returned unchanged with chosen set to the JPEG filter. "a.xls" matches neither, so with
    // chosen "PDF (*.pdf)" it becomes "a.xls.pdf".
    for (const QString &filter : filters.split(QStringLiteral(";;"))) {
        if (!suffix.isEmpty() && extensionsOf(filter).contains(suffix, Qt::CaseInsensitive)) {
            *chosen = filter;
            return path;
        }
    }
    const QStringList extensions = extensionsOf(*chosen);
    // A chosen filter with no "*." pattern leaves the path as typed.
    return extensions.isEmpty() ? path : path + QLatin1Char('.') + extensions.first();
}

// The base shows only the text in an error-icon box and drops the detail.
void MessageService::errorBox(const QString &text, const QString &)
{
    messageBox(text, QStringLiteral("错误"), Icon::Error);
}

bool MessageService::confirm(const QString &text, const QString &title) { return ask(text, title); }

MessageService::Answer MessageService::askYesNoCancel(const QString &text, const QString &title)
{
    // Services that implement only ask never answer Cancel here.
    return ask(text, title) ? Answer::Yes : Answer::No;
}

MessageService &messages() { return MessageService::instance(); }

void QtMessageService::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Information, applicationTitle(), text, QMessageBox::NoButton, dialogParent());
    execWithOk(box);
}

void QtMessageService::messageBox(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::None:
        break;
    }
    execWithOk(box);
}

void QtMessageService::errorBox(const QString &text, const QString &detail)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"), text, QMessageBox::Ok, dialogParent());
    box.setDetailedText(detail);
    execWithOk(box);
}

bool QtMessageService::ask(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    return box.exec() == QMessageBox::Yes;
}

MessageService::Answer QtMessageService::askYesNoCancel(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    dialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    // Esc and the window's close box both map to Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    const int chosen = box.exec();
    // Any result other than Yes or No, including Esc, counts as Cancel.
    return chosen == QMessageBox::Yes ? Answer::Yes : chosen == QMessageBox::No ? Answer::No : Answer::Cancel;
}

bool QtMessageService::confirm(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Cancel, dialogParent());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    return box.exec() == QMessageBox::Ok;
}

QString QtMessageService::openFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return runFileDialog(QFileDialog::ExistingFile, caption, dir, filter, nullptr);
}

QString QtMessageService::saveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return runFileDialog(QFileDialog::AnyFile, caption, dir, filter, nullptr);
}

QString QtMessageService::chooseSaveFile(const QString &caption, const QString &dir, const QString &filter,
                                         QString *selectedFilter)
{
    return runFileDialog(QFileDialog::AnyFile, caption, dir, filter, selectedFilter);
}

QString QtMessageService::pickFolder(const QString &caption, const QString &dir)
{
    return runFileDialog(QFileDialog::Directory, caption, dir, QString(), nullptr);
}

void QtMessageService::openWithDesktop(const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
