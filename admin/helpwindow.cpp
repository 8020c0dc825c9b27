/*
 * Shows the HTML manual pages from the 操作说明 folder under the program folder in a text browser
 * inside a tool window. showPage first checks that the page file exists. It then reuses the
 * HelpWindow that is a direct child of the owner, or makes one, and points its browser at the
 * page. The window deletes itself on close, so the next call makes a fresh one. The navigation
 * buttons follow the browser's history signals, and the title follows each loaded page.
 */
#include "helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/messageservice.h"
#include "core/programfolder.h"
#include "core/widgets/dialoglayout.h"

namespace {

// Pages are looked up by file name under this folder; showPage checks this same path before it
// turns it into a URL.
QString pagePath(const QString &page) { return programFolder() + QStringLiteral("/操作说明/") + page; }
QUrl pageUrl(const QString &page) { return QUrl::fromLocalFile(pagePath(page)); }

} // namespace

HelpWindow::HelpWindow(QWidget *owner) : QWidget(owner, Qt::Tool)
{
    // A tool window rather than a form: opening a screen closes the other forms, not the manual read beside it.
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("Browser"));
    QPushButton *home = CommandButton(QStringLiteral("Home"), QStringLiteral("首页"));
    QPushButton *back = CommandButton(QStringLiteral("Back"), QStringLiteral("后退"));
    QPushButton *forward = CommandButton(QStringLiteral("Forward"), QStringLiteral("前进"));
    QPushButton *close = CommandButton(QStringLiteral("Close"), QStringLiteral("关闭"));
    // Both start disabled because the browser has no history yet; backwardAvailable and
    // forwardAvailable enable them once a second page has been loaded.
    back->setEnabled(false);
    forward->setEnabled(false);

    auto *row = new QHBoxLayout;
    for (QPushButton *button : {home, back, forward})
        row->addWidget(button);
    row->addStretch();
    row->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(browser, 1);
    // Wide enough for the pictures of the manual, which show the whole main window.
    resize(QSize(1250, 820).boundedTo(owner->screen()->availableGeometry().size()));

    connect(home, &QPushButton::clicked, this, [this] { browser->setSource(pageUrl(QStringLiteral("index.html"))); });
    connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    // The title is rebuilt on each source change from the loaded page's own HTML title.
    connect(browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(QStringLiteral("软件操作帮助 - ") + browser->documentTitle()); });
}

void HelpWindow::showPage(QWidget *owner, const QString &page)
{
    const QString path = pagePath(page);
    if (!QFileInfo(path).isFile()) {
        messages().messageBox(QStringLiteral("找不到操作说明“%1”。请把程序自带的“操作说明”文件夹放回程序所在的文件夹。")
                                  .arg(QDir::toNativeSeparators(path)),
                              QStringLiteral("提示"), MessageService::Icon::Warning);
        return;
    }
    // Only a direct child counts, so each owner has at most one help window; a closed one has been
    // deleted on close and is no longer found.
    auto *window = owner->findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HelpWindow(owner);
    window->browser->setSource(pageUrl(page));
    window->show();
    window->raise();
    window->activateWindow();
}
