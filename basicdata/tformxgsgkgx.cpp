/*
 * Edits one row of sgkgx, the processes recorded per model, keyed by model (Edit1) and process
 * number (Edit2). The constructor locks both key edits, adds a red hint about the coefficient and
 * wires 保存 and 返回. Saving validates the form, checks that the row still exists, then updates it
 * and copies the new name into jjgzbak, all under one transaction. After the commit it empties the
 * edits, reopens the list and closes with mrYes.
 */
#include "tformxgsgkgx.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/widgets/dialoglayout.h"

TFormxgsgkgx::TFormxgsgkgx(QWidget *parent) : SgkgxDialog(parent)
{
    setObjectName(QStringLiteral("Formxgsgkgx"));
    setWindowTitle(QStringLiteral("修改信息"));
    // Model and number are the key in every WHERE clause below, so keeping them read-only keeps
    // the update aimed at the row that was opened.
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    auto *hint = new QLabel(QStringLiteral("工序系数表示：比如做此产品名称需要二道相同工序，则工序系数填 2"));
    hint->setStyleSheet(QStringLiteral("color: red"));
    auto *body = new QVBoxLayout;
    body->addLayout(fields());
    body->addWidget(hint);
    const QList<QPushButton *> buttons = LayOutDialog(this, body, {QStringLiteral("保存"), QStringLiteral("返回")});
    QPushButton *save = buttons[0];
    QPushButton *back = buttons[1];
    connectCommand(save, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    // 返回 closes with mrNo; only a completed save ends with mrYes.
    connect(back, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxgsgkgx::spSkinButton1Click()
{
    // The required-field check and both conversions run before the transaction is created and
    // before any query.
    checkRequired();
    const double gxdj = price();
    const double xs = coefficient();
    Transaction transaction;
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from sgkgx where hh= :hh and gxbh= :gxbh "));
    q->setParam(QStringLiteral("hh"), Edit1->text());
    q->setParam(QStringLiteral("gxbh"), Edit2->text());
    q->open();
    // Any count above zero means the row is still there.
    const bool present = q->asInteger(QStringLiteral("expr1001")) > 0;
    q->close();
    if (!present) {
        // Deleted meanwhile: say so rather than report a change that was not made.
        messages().showMessage(QStringLiteral("该工序记录已经不存在，不能修改！"));
        // Returning here skips the commit; the count query is the only statement that has run.
        return;
    }
    Dataset *up = dbhouse->qup;
    up->close();
    up->clearSql();
    up->addSql(QStringLiteral("update sgkgx set gxmc= :gxmc ,gxdj= :gxdj,pyzjh= :pyzjh,dw= :dw,xs= :xs where hh= :hh "
                              "and gxbh= :gxbh "));
    up->setParam(QStringLiteral("gxmc"), Edit3->text());
    up->setParam(QStringLiteral("gxdj"), gxdj);
    up->setParam(QStringLiteral("pyzjh"), Edit5->text());
    up->setParam(QStringLiteral("dw"), Edit6->text());
    up->setParam(QStringLiteral("xs"), xs);
    up->setParam(QStringLiteral("hh"), Edit1->text());
    up->setParam(QStringLiteral("gxbh"), Edit2->text());
    up->exec();
    up->close();
    up->clearSql();
    // Only the name is copied into jjgzbak; price, unit and coefficient changes stay in sgkgx.
    up->addSql(QStringLiteral("update jjgzbak set gxmc= :t0 where hh= :hh and gxbh= :gxbh "));
    up->setParam(QStringLiteral("t0"), Edit3->text());
    up->setParam(QStringLiteral("hh"), Edit1->text());
    up->setParam(QStringLiteral("gxbh"), Edit2->text());
    up->exec();
    transaction.commit();
    // Every edit is emptied, including the coefficient exs, before the list is reopened.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, exs})
        e->clear();
    reopenList();
    messages().showMessage(QStringLiteral("修改成功！"));
    done(ModalResult::mrYes);
}
