#include "tformdrgz.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/programfolder.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"
#include "pieceentry/tformdelrq.h"

TFormdrgz::TFormdrgz(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Formdrgz"));
    setWindowTitle(QStringLiteral("导入计件工资"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto *Label2 = new QLabel(QStringLiteral("计件工资导入格式"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; text-decoration: underline;"));
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->installEventFilter(this);
    auto *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("删除导入计件工资"), this);
    auto *spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("返回"), this);
    auto *hints = new QVBoxLayout;
    for (const char *text : {"提示：基础资料导入的主要功能是：将事先以Excel编辑好的固定格式导入到软件相应的资料档案中，请严格参照",
                             "上方的样例格式进行编辑后再导入,如格式不同，则会发生数据导入错误！"}) {
        auto *hint = new QLabel(QString::fromUtf8(text), this);
        hint->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        hints->addWidget(hint);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label2);
    buttons->addStretch();
    buttons->addWidget(spSkinButton1);
    buttons->addWidget(spSkinButton4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(hints);
    setFixedSize(sizeHint());

    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connect(spSkinButton4, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

bool TFormdrgz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->objectName() == QLatin1String("Label2") && event->type() == QEvent::MouseButtonRelease) {
        runCommand([this] { Label2Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormdrgz::Label2Click()
{
    messages().openWithDesktop(programFolder() + QStringLiteral("/dyexcel/导入计件工资模板.xls"));
}

void TFormdrgz::spSkinButton1Click()
{
    QString typed;
    {
        TFormdelrq ask(this);
        if (ask.exec() != ModalResult::mrYes)
            return;
        typed = ask.dateText();
    }
    // The date is read before anything is deleted: a text that is no date deletes nothing.
    const QString rq0 = TextFormat::dbDateText(TextFormat::parseDateTime(typed));
    Transaction transaction;
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from jjgzbak where drrq= :rq0 "));
    q->setParam(QStringLiteral("rq0"), rq0);
    q->exec();
    transaction.commit();
    messages().showMessage(QStringLiteral("删除成功！"));
}
