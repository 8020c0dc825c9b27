#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every message box, question and file or folder dialog of the program goes through this service, so that
// tests can install a scripted one that records what is shown and answers queued replies.
class MessageService
{
public:
    enum class Icon
    {
        None,
        Information,
        Warning,
        Error,
        Question
    };
    enum class Answer
    {
        Yes,
        No,
        Cancel
    };

    virtual ~MessageService() = default;

    // A plain message box (the program's title, an OK button).
    virtual void showMessage(const QString &text) = 0;
    // A titled box with an icon and an OK button.
    virtual void messageBox(const QString &text, const QString &title, Icon icon) = 0;
    // An error box titled "错误"; the technical detail, when there is one, stays behind the box's details button.
    virtual void errorBox(const QString &text, const QString &detail);
    // A Yes/No question with the question icon; true for Yes.
    virtual bool ask(const QString &text, const QString &title) = 0;
    // A Yes/No/Cancel question with the question icon; Esc and the window's close box answer Cancel. By default
    // asked as a Yes/No question.
    virtual Answer askYesNoCancel(const QString &text, const QString &title);
    // An OK/Cancel question with the information icon; true for OK. By default asked as a Yes/No question.
    virtual bool confirm(const QString &text, const QString &title);
    // File and folder dialogs; an empty result when cancelled. A save dialog does not ask about replacing a file:
    // the name chosen need not be the file written.
    virtual QString openFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString pickFolder(const QString &caption, const QString &dir) = 0;
    // A save dialog that also tells which of the ";;"-separated filters the user left chosen. By default the first,
    // as a list left as it opened.
    virtual QString chooseSaveFile(const QString &caption, const QString &dir, const QString &filter,
                                   QString *selectedFilter);
    // A save dialog whose name gets its file type's extension (withExtensionOf). When files that the export will
    // write are there already, it asks whether to replace them, and No gives an empty result. `filesWritten` turns
    // the name into those files (a report's pictures, one per page); by default the file is the name itself.
    QString saveFileWithSuffix(const QString &caption, const QString &dir, const QString &filter,
                               const std::function<QStringList(const QString &)> &filesWritten = {});
    // The name an export saves under, chosen in a dialog offering the ";;"-separated `filters` with `chosen` left
    // selected. A name with the extension of a type offered keeps it and `chosen` becomes that type's filter, so
    // that "报表.jpg" is a JPEG whatever the list shows. Any other name gets the chosen type's first extension:
    // "产量2026.11" or "a.xls" chosen as PDF becomes "产量2026.11.pdf" or "a.xls.pdf".
    static QString withExtensionOf(const QString &path, const QString &filters, QString *chosen);
    // Opens a folder or a file with the desktop's own program (the file manager for a folder).
    virtual void openWithDesktop(const QString &path) = 0;

    static MessageService &instance();
    // Installs a service (the service stays owned by the caller); nullptr restores the Qt one.
    static void install(MessageService *service);
};

// Shortcut for MessageService::instance().
MessageService &messages();

class QtMessageService : public MessageService
{
public:
    void showMessage(const QString &text) override;
    void messageBox(const QString &text, const QString &title, Icon icon) override;
    void errorBox(const QString &text, const QString &detail) override;
    bool ask(const QString &text, const QString &title) override;
    Answer askYesNoCancel(const QString &text, const QString &title) override;
    bool confirm(const QString &text, const QString &title) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString pickFolder(const QString &caption, const QString &dir) override;
    QString chooseSaveFile(const QString &caption, const QString &dir, const QString &filter,
                           QString *selectedFilter) override;
    void openWithDesktop(const QString &path) override;
};
