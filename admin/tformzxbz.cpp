#include "tformzxbz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/closescreen.h"
#include "core/command.h"
#include "core/messageservice.h"
#include "core/programfolder.h"
#include "core/widgets/dialoglayout.h"

TFormzxbz::TFormzxbz(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Formzxbz"));
    setWindowTitle(QStringLiteral("在线技术支持"));

    auto *contact = new QLabel(QStringLiteral("技术支持：请与本单位的系统管理员联系。\n"
                                              "使用说明：按 F1 或选择“在线帮助/操作说明”打开用户手册。"),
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
        item->setData(Qt::UserRole, page);
    }
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    const QList<QPushButton *> buttons = NumberedButtons({QStringLiteral("自动升级"), QStringLiteral("返回")});
    spSkinButton1 = buttons[0];
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(40);

    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(contact);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(ProgressBar1);
    layout->addLayout(row);
    resize(440, 320);

    connectCommand(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ListBox1Click(item); });
    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(buttons[1], &QPushButton::clicked, this, [this] { CloseScreen(this); });
}

void TFormzxbz::ListBox1Click(QListWidgetItem *item)
{
    messages().openWithDesktop(programFolder() + QStringLiteral("/操作说明/") + item->data(Qt::UserRole).toString());
}

void TFormzxbz::spSkinButton1Click()
{
    ProgressBar1->setValue(0);
    spSkinButton1->setEnabled(false);
    Timer1->start();
}

void TFormzxbz::Timer1Timer()
{
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    if (ProgressBar1->value() < ProgressBar1->maximum())
        return;
    Timer1->stop();
    spSkinButton1->setEnabled(true);
    messages().showMessage(QStringLiteral("已升级完成！"));
}
