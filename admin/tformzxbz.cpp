/*
 * Shows a support note and a list of manual pages. Clicking an entry opens that page in the help
 * window, while 自动升级 only shows a message. Each list item carries its page file name in
 * Qt::UserRole, which ListBox1Click reads back.
 */
#include "tformzxbz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/helpwindow.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/messageservice.h"
#include "core/widgets/dialoglayout.h"

TFormzxbz::TFormzxbz(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Formzxbz"));
    setWindowTitle(QStringLiteral("在线技术支持"));

    auto *contact = new QLabel(QStringLiteral("技术支持：请与本单位的系统管理员联系。\n"
                                              "使用说明：按 F1 或选择菜单“在线帮助 → 软件操作帮助”打开操作说明。"),
                               this);
    contact->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Each entry opens a page of the user manual.
    const QList<QPair<QString, QString>> pages = {
        {QStringLiteral("用户手册首页"), QStringLiteral("index.html")},
        {QStringLiteral("数据备份与恢复"), QStringLiteral("backup.html")},
    };
    for (const auto &[caption, page] : pages) {
        auto *item = new QListWidgetItem(caption, ListBox1);
        // The caption is what the list shows; the file name, such as "backup.html", is what
        // HelpWindow::showPage looks up under the manual folder.
        item->setData(Qt::UserRole, page);
    }
    // buttons[0] is taken as 自动升级 and buttons[1] as 返回, in the order of the captions given.
    const QList<QPushButton *> buttons = NumberedButtons({QStringLiteral("自动升级"), QStringLiteral("返回")});
    spSkinButton1 = buttons[0];

    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(contact);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(row);
    resize(440, 320);

    connectCommand(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ListBox1Click(item); });
    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connect(buttons[1], &QPushButton::clicked, this, [this] { CloseScreen(this); });
}

void TFormzxbz::ListBox1Click(QListWidgetItem *item)
{
    // The top-level window is the owner, so every entry shares one help window per main window. A
    // missing page file gives showPage's warning instead.
    HelpWindow::showPage(window(), item->data(Qt::UserRole).toString());
}

// The program has no place to look for a newer version, so it can say nothing about versions, only where one
// comes from.
void TFormzxbz::spSkinButton1Click()
{
    messages().messageBox(QStringLiteral("本程序不能自动升级，请向软件提供者索取新版本。"), QStringLiteral("自动升级"),
                          MessageService::Icon::Information);
}
