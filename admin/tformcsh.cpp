/*
 * Empties the program's data tables after confirmation, inside one transaction, and moves a
 * progress bar as each table is cleared. The window has no close button in its title bar, so 返回
 * closes it through CloseScreen. The bar goes back to zero after the final message, ready for
 * another run.
 */
#include "tformcsh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/widgets/dialoglayout.h"

TFormcsh::TFormcsh(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Formcsh"));
    setWindowTitle(QStringLiteral("系统初始化"));
    // Only a title is shown: without WindowCloseButtonHint the title bar offers no close button.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *warning = new QVBoxLayout;
    int line = 1;
    for (const char *text : {"注意：", "系统如果被初始化，则原有的", "数据将被清空，且不可恢复！"}) {
        auto *label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QStringLiteral("Label%1").arg(line++));
        label->setStyleSheet(QStringLiteral("color: red; font-size: 16px; font-weight: bold;"));
        warning->addWidget(label);
    }
    pg1 = new QProgressBar(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    pg1->setValue(0);
    const QList<QPushButton *> buttons = NumberedButtons({QStringLiteral("初始化"), QStringLiteral("返回")});
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(warning);
    layout->addStretch();
    layout->addWidget(pg1);
    layout->addLayout(row);
    setFixedSize(380, 220);

    connectCommand(buttons[0], &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connect(buttons[1], &QPushButton::clicked, this, [this] { CloseScreen(this); });
}

void TFormcsh::spSkinButton1Click()
{
    if (!messages().ask(QStringLiteral("您确定要初始化吗？"), QStringLiteral("提示")))
        return;
    pg1->setRange(0, 100);
    // Each table with the bar's position once it is empty; all of them or none.
    const QList<QPair<const char *, int>> steps = {
        {"delete from gxk", 0},      {"delete from gzkk", 5}, {"delete from hfsck", 0},  {"delete from jjgz_sgk", 10},
        {"delete from jjgzbak", 60}, {"delete from ryk", 70}, {"delete from sgkgx", 100}};
    {
        Transaction transaction;
        Dataset *q = dbhouse->qcsh;
        // Each statement runs on the shared dataset qcsh, which is closed and has its SQL cleared
        // first, so that only the one statement runs. A zero position leaves the bar where it is:
        // after gxk it stays at 0, after gzkk it shows 5, after hfsck it still shows 5, then 10,
        // 60, 70 and 100.
        for (const auto &[sql, position] : steps) {
            q->close();
            q->clearSql();
            q->addSql(QString::fromLatin1(sql));
            q->exec();
            if (position)
                pg1->setValue(position);
        }
        // Commit comes only after all seven deletes; an exception from exec means this line is
        // never reached and the message is not shown.
        transaction.commit();
    }
    messages().messageBox(QStringLiteral("系统初始化完毕!"), QStringLiteral("系统提示"),
                          MessageService::Icon::Information);
    pg1->setValue(0);
}
