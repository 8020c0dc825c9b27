/*
 * Copies the process rows (sgkgx) of one model to another model name, all inserted under one
 * transaction. Both name boxes are read-only, so they are filled only through the ">>>" pickers
 * that list x_hhb. The copy button checks the input and loads the target's existing process
 * numbers into a lower-cased set. It then walks the source's processes and inserts each number the
 * target lacks, reporting which numbers it kept. Reading uses the shared dbhouse->qcx and
 * inserting uses dbhouse->qins, so each is closed and its SQL cleared before reuse.
 */
#include "tformgxcopy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/pick/recordlookups.h"
#include "core/requiredfields.h"
#include "core/text/pinyininitials.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/escapekeepsinput.h"

TFormgxcopy::TFormgxcopy(QWidget *parent) : QDialog(parent)
{
    KeepInputOnEscape(this);
    setObjectName(QStringLiteral("Formgxcopy"));
    setWindowTitle(QStringLiteral("工序拷贝"));
    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    // The filter lets Enter in the first name box move focus to the second name box instead of
    // reaching the dialog.
    Edit1->installEventFilter(this);
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    BitBtn1 = new QPushButton(QStringLiteral(">>>"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // With auto-default off, pressing Enter in a box does not click whichever button last had
    // focus.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral(">>>"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    auto *hint =
        new QLabel(QStringLiteral("(请先在基础数据管理->产品名称/型号设置，先设置好产品名称/型号，然后直接选择)"));
    hint->setStyleSheet(QStringLiteral("color: red"));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("原型号/名称")), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(BitBtn1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("拷贝后的新增型号名称为")), 1, 0);
    grid->addWidget(Edit3, 1, 1);
    grid->addWidget(BitBtn2, 1, 2);
    grid->addWidget(hint, 2, 0, 1, 3);

    auto *copy = new QPushButton(QStringLiteral("复制"));
    copy->setObjectName(QStringLiteral("spSkinButton1"));
    copy->setAutoDefault(false);
    auto *back = new QPushButton(QStringLiteral("返回"));
    back->setObjectName(QStringLiteral("spSkinButton2"));
    back->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(back);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(ProgressBar1);

    // Both pickers run the same lookup and differ only in the box that receives the chosen name.
    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { PickModel(Edit1); });
    connectCommand(BitBtn2, &QPushButton::clicked, this, [this] { PickModel(Edit3); });
    connectCommand(copy, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    // Returning closes the dialog with mrNo and writes nothing.
    connect(back, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormgxcopy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring from minimized, so only
    // a programmatic show clears the names.
    if (!event->spontaneous())
        FormShow();
}

void TFormgxcopy::FormShow()
{
    Edit1->clear();
    Edit3->clear();
    Edit1->setFocus();
}

bool TFormgxcopy::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in Edit1 are taken over. Returning true consumes Enter, and every other
    // event goes to the base filter.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit3->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormgxcopy::PickModel(QLineEdit *edit)
{
    // The picker offers the models ordered by the pinyin collation.
    PickModelName(this, QStringLiteral("select * from x_hhb order by hh collate pinyin   "), std::nullopt, edit);
}

void TFormgxcopy::spSkinButton1Click()
{
    // Stops at the first empty name, each with its own message.
    if (!RequiredFilled({
            {Edit1, QStringLiteral("原货号不能为空！")},
            {Edit3, QStringLiteral("拷贝后的新增货号不能为空！")},
        }))
        return;
    const QString source = Edit1->text();
    const QString target = Edit3->text();
    // Model names compare without regard to case, as the database does.
    if (source.compare(target, Qt::CaseInsensitive) == 0) {
        messages().showMessage(QStringLiteral("原型号/名称与拷贝后的型号/名称相同，不能复制！"));
        return;
    }
    // The numbers the target has already: those processes are not copied again.
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select gxbh from sgkgx where hh= :hh "));
    q->setParam(QStringLiteral("hh"), target);
    q->open();
    QSet<QString> present;
    // Numbers are stored lower-cased so that the membership test below ignores case, for example a
    // target "G01" blocks a source "g01".
    for (q->first(); !q->eof(); q->next())
        present.insert(q->asString(QStringLiteral("gxbh")).toLower());

    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from sgkgx where hh= :hh "));
    q->setParam(QStringLiteral("hh"), source);
    q->open();
    // A model without processes returns before the transaction starts, so nothing is written.
    if (q->isEmpty()) {
        q->close();
        messages().showMessage(QStringLiteral("型号“%1”没有工序，没有可复制的工序！").arg(source));
        return;
    }
    // The bar is stepped for every source row, skipped ones too, so it reaches this maximum
    // exactly at the end of the loop.
    ProgressBar1->setRange(0, q->recordCount());
    ProgressBar1->setValue(0);
    // Every insert of the loop becomes durable together at the commit after it.
    Transaction transaction;
    Dataset *in = dbhouse->qins;
    QSet<QString> copied;
    QStringList kept; // the target's own processes of those numbers, at its own prices
    for (q->first(); !q->eof(); q->next()) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        const QString gxbh = q->asString(QStringLiteral("gxbh"));
        if (present.contains(gxbh.toLower())) {
            // Each kept number is listed once, in the first spelling met.
            if (!kept.contains(gxbh, Qt::CaseInsensitive))
                kept << gxbh;
            continue;
        }
        // Guards against the source holding one number twice in different case: with "G1" and "g1"
        // only the first is inserted.
        if (copied.contains(gxbh.toLower()))
            continue;
        copied.insert(gxbh.toLower());
        in->close();
        in->clearSql();
        in->addSql(QStringLiteral("insert into sgkgx(hh,gxbh,gxmc,gxdj,pyzjh,dw,xs)"));
        in->addSql(QStringLiteral(" values(:hh,:gxbh,:gxmc,:gxdj,:pyzjh,:dw,:xs)"));
        in->setParam(QStringLiteral("hh"), target);
        in->setParam(QStringLiteral("gxbh"), gxbh);
        in->setParam(QStringLiteral("gxmc"), q->value(QStringLiteral("gxmc")));
        in->setParam(QStringLiteral("gxdj"), q->value(QStringLiteral("gxdj")));
        // The initials are recomputed from the copied name rather than taken from the source row.
        in->setParam(QStringLiteral("pyzjh"), PinyinInitials(q->asString(QStringLiteral("gxmc"))));
        in->setParam(QStringLiteral("dw"), q->value(QStringLiteral("dw")));
        in->setParam(QStringLiteral("xs"), q->value(QStringLiteral("xs")));
        in->exec();
    }
    transaction.commit();
    q->close();
    // Says what was copied: a process the target had already keeps its own price, which the clerk must know.
    const QString keptNumbers = kept.join(QStringLiteral("、"));
    // For example, source G1, G2, G3 with G2 already on the target gives copied 2 and kept "G2",
    // so the third message shows. An empty copied set implies every row was kept, so keptNumbers
    // is never empty there.
    if (copied.isEmpty())
        messages().showMessage(QStringLiteral("没有复制工序：型号%1已有工序%2，保留原单价。").arg(target, keptNumbers));
    else if (kept.isEmpty())
        messages().showMessage(QStringLiteral("拷贝成功！复制了%1道工序。").arg(copied.size()));
    else
        messages().showMessage(QStringLiteral("拷贝成功！复制了%1道工序；型号%2已有的工序%3保留原单价，没有复制。")
                                   .arg(QString::number(copied.size()), target, keptNumbers));
    // The bar returns to zero so the next copy starts from an empty bar.
    ProgressBar1->setValue(0);
}
