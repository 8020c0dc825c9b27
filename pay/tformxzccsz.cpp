/*
 * Builds the dialog that edits one over-production bracket, which is a bonus amount with a start
 * amount and an end amount, and saves it into x_ccje. The hidden button ini empties the three
 * edits. Both setBracket and a successful save go through it, so the dialog is always left blank
 * or showing exactly one bracket. After each save the shared dataset qccsz is closed and opened
 * again, so it reads the table as committed.
 */
#include "pay/tformxzccsz.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/modalresult.h"
#include "core/requiredfields.h"
#include "core/widgets/dialoglayout.h"
#include "pay/payfieldvalues.h"

TFormxzccsz::TFormxzccsz(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxzccsz"));
    setWindowTitle(QStringLiteral("超产金额设置"));
    // With CustomizeWindowHint and only the title hint, the window shows a title bar without a
    // close button, so the dialog ends through 返回, which returns mrNo.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    QGridLayout *fields = FieldGrid({
        {QStringLiteral("超产奖金额"), Edit1},
        {QStringLiteral("开始金额"), Edit2},
        {QStringLiteral("结束金额"), Edit3},
    });
    auto *hint = new QLabel(QStringLiteral("提示：最后那行最大值设置大些比如：设置为：99999"));
    hint->setStyleSheet(QStringLiteral("color: red"));
    fields->addWidget(hint, 3, 0, 1, 2);
    ini = CommandButton(QStringLiteral("ini"), QStringLiteral("ini"));
    // The button stays hidden but is still placed in the grid; clicking it from code is the one
    // way the edits are emptied.
    ini->hide();
    fields->addWidget(ini, 4, 0);

    const QList<QPushButton *> buttons = LayOutDialog(this, fields, {QStringLiteral("保存"), QStringLiteral("返回")});
    buttons[0]->setObjectName(QStringLiteral("BitBtn1"));
    buttons[1]->setObjectName(QStringLiteral("BitBtn2"));
    connect(ini, &QPushButton::clicked, this, [this] {
        for (QLineEdit *edit : {Edit1, Edit2, Edit3})
            edit->clear();
    });
    ConnectSaveForNext(buttons[0], Edit1, [this] { return BitBtn1Click(); });
    connectCommand(buttons[1], &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxzccsz::setBracket(const QString &je, const QString &fw1, const QString &fw2)
{
    ini->click();
    Edit1->setText(je);
    Edit2->setText(fw1);
    Edit3->setText(fw2);
}

// "保存": the bonus amount is the key; a bracket with the same bonus is replaced. All three values are converted
// before the delete, and delete and insert are one unit, so a bad value never loses the old bracket.
bool TFormxzccsz::BitBtn1Click()
{
    RequireFilled({{Edit1, QStringLiteral("超产金额不能为空！")}});
    // Only the bonus amount is required; an empty start or end amount is stored as 0.
    for (QLineEdit *edit : {Edit2, Edit3}) {
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    }
    const double je = FieldNumber(Edit1, QStringLiteral("超产奖金额"));
    const double fw1 = FieldNumber(Edit2, QStringLiteral("开始金额"));
    const double fw2 = FieldNumber(Edit3, QStringLiteral("结束金额"));

    // The commit is the last step, after both the delete and the insert have run.
    Transaction transaction;
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from x_ccje where je= :je "));
    q->setParam(QStringLiteral("je"), je);
    q->exec();
    Dataset *ins = dbhouse->qin;
    ins->close();
    ins->clearSql();
    ins->addSql(QStringLiteral("insert into x_ccje(je,fw1,fw2)"));
    ins->addSql(QStringLiteral(" values(:je,:fw1,:fw2)"));
    ins->setParam(QStringLiteral("je"), je);
    ins->setParam(QStringLiteral("fw1"), fw1);
    ins->setParam(QStringLiteral("fw2"), fw2);
    ins->exec();
    transaction.commit();

    // qccsz is closed and opened again so that it reads x_ccje after the commit, including the new
    // bracket.
    dbhouse->qccsz->close();
    dbhouse->qccsz->open();
    ini->click();
    return true;
}
