/*
 * A fixed-size dialog with two jobs. The link opens the piece-wage import template workbook from
 * the program folder with the desktop's handler. 删除导入计件工资 asks for a date through TFormdelrq and
 * deletes the jjgzbak rows of that import date. 返回 ends the dialog with mrNo.
 */
#include "tformdrgz.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/importhints.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/programfolder.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/linklabel.h"
#include "pieceentry/tformdelrq.h"

TFormdrgz::TFormdrgz(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Formdrgz"));
    setWindowTitle(QStringLiteral("导入计件工资"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto *Label2 = new LinkLabel(QStringLiteral("Label2"), QStringLiteral("计件工资导入格式"), this);
    auto *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("删除导入计件工资"), this);
    auto *spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("返回"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label2);
    buttons->addStretch();
    buttons->addWidget(spSkinButton1);
    buttons->addWidget(spSkinButton4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(ImportHintLines(this));
    setFixedSize(sizeHint());

    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connectCommand(Label2, &LinkLabel::clicked, this, [this] { Label2Click(); });
    connect(spSkinButton4, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormdrgz::Label2Click()
{
    // The path is built from programFolder(), so the template is looked for in its dyexcel folder.
    messages().openWithDesktop(programFolder() + QStringLiteral("/dyexcel/导入计件工资模板.xls"));
}

void TFormdrgz::spSkinButton1Click()
{
    QString typed;
    {
        // The block is scoped so the date dialog is destroyed once its text is copied, before the
        // delete runs.
        TFormdelrq ask(this);
        // Any end other than 确定 deletes nothing.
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
    // Every row with that drrq goes. Nothing here counts the rows, so the success message shows
    // even when none matched.
    q->addSql(QStringLiteral("delete from jjgzbak where drrq= :rq0 "));
    q->setParam(QStringLiteral("rq0"), rq0);
    q->exec();
    transaction.commit();
    messages().showMessage(QStringLiteral("删除成功！"));
}
