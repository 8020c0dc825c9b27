/*
 * Edits one base process in x_jzgxb, reusing the fields and checks of JzgxDialog. fill loads the
 * fields before exec; saving writes them back to the row whose iid is current in dbhouse->qjzgx,
 * reopens the list, and ends with mrYes.
 */
#include "tformxgjzgx.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"

TFormxgjzgx::TFormxgjzgx(QWidget *parent) : JzgxDialog(parent)
{
    setObjectName(QStringLiteral("Formxgjzgx"));
    setWindowTitle(QStringLiteral("修改"));
    // The process number is shown but cannot be changed, so the update writes back the value fill
    // put there.
    Edit2->setReadOnly(true);
    const QList<QPushButton *> buttons = LayOutDialog(this, fields(), {QStringLiteral("保存"), QStringLiteral("返回")});
    QPushButton *save = buttons[0];
    QPushButton *back = buttons[1];
    connectCommand(save, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connect(back, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxgjzgx::fill(const QString &gxbh, const QString &gxmc, double gxdj, const QString &pyzjh, const QString &dw)
{
    Edit2->setText(gxbh);
    Edit3->setText(gxmc);
    // The price is shown as text through TextFormat::numberText and read back as a number by
    // price() when saving.
    Edit4->setText(TextFormat::numberText(gxdj));
    Edit5->setText(pyzjh);
    Edit6->setText(dw);
}

void TFormxgjzgx::spSkinButton1Click()
{
    checkRequired();
    const double gxdj = price();
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update x_jzgxb set gxbh= :gxbh,gxmc= :gxmc,dw= :dw,gxdj= :gxdj,pyzjh= :pyzjh where "
                             "iid= :iid "));
    q->setParam(QStringLiteral("gxbh"), Edit2->text());
    q->setParam(QStringLiteral("gxmc"), Edit3->text());
    q->setParam(QStringLiteral("dw"), Edit6->text());
    q->setParam(QStringLiteral("gxdj"), gxdj);
    q->setParam(QStringLiteral("pyzjh"), Edit5->text());
    // The iid comes from qjzgx's current row at save time, so that list must still be on the row
    // that was passed to fill.
    q->setParam(QStringLiteral("iid"), dbhouse->qjzgx->asInteger(QStringLiteral("iid")));
    q->exec();
    reopenList();
    messages().showMessage(QStringLiteral("修改成功！"));
    done(ModalResult::mrYes);
}
