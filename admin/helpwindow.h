#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

// "软件操作帮助": the user manual (the HTML pages of 操作说明 beside the program) read inside the program, so that
// help works on every machine, with or without a desktop browser. One window at a time, beside the screens.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows `page` of the manual in the help window of `owner`, making the window when there is none. A missing
    // page is said in a message.
    static void showPage(QWidget *owner, const QString &page);

private:
    explicit HelpWindow(QWidget *owner);

    QTextBrowser *browser;
};
