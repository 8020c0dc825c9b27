#include "messageservice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {
MessageService *installed = nullptr;

QWidget *dialogParent() { return QApplication::activeWindow(); }

QString applicationTitle() { return QApplication::applicationDisplayName(); }

// The box's one button is named in the program's own words, also where Qt's translations are missing.
void execWithOk(QMessageBox &box)
{
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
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
    const QString path = saveFileName(caption, dir, filter);
    const QStringList filters = filter.split(QStringLiteral(";;"));
    QString chosen = filters.value(0);
    const QString suffix = QFileInfo(path).suffix();
    for (const QString &f : filters) {
        if (!suffix.isEmpty() && f.contains(QStringLiteral("*.") + suffix + QLatin1Char(')'), Qt::CaseInsensitive))
            chosen = f;
    }
    if (selectedFilter)
        *selectedFilter = chosen;
    return path;
}

QString MessageService::saveFileWithSuffix(const QString &caption, const QString &dir, const QString &filter)
{
    QString chosen;
    QString path = chooseSaveFile(caption, dir, filter, &chosen);
    const qsizetype pattern = chosen.indexOf(QStringLiteral("(*."));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && pattern >= 0)
        path += chosen.mid(pattern + 2, chosen.indexOf(QLatin1Char(')'), pattern) - pattern - 2);
    return path;
}

void MessageService::errorBox(const QString &text, const QString &)
{
    messageBox(text, QStringLiteral("错误"), Icon::Error);
}

bool MessageService::confirm(const QString &text, const QString &title) { return ask(text, title); }

MessageService::Answer MessageService::askYesNoCancel(const QString &text, const QString &title)
{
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
    box.setEscapeButton(QMessageBox::Cancel);
    const int chosen = box.exec();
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
    return QFileDialog::getOpenFileName(dialogParent(), caption, dir, filter);
}

QString QtMessageService::saveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, dir, filter);
}

QString QtMessageService::chooseSaveFile(const QString &caption, const QString &dir, const QString &filter,
                                         QString *selectedFilter)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, dir, filter, selectedFilter);
}

QString QtMessageService::pickFolder(const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(dialogParent(), caption, dir);
}

void QtMessageService::openWithDesktop(const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
