/*
 * A settings page holding one switch, the over-quantity reminder. FormShow reads cs1 of x_csb into
 * dbhouse->MaxQtyReminder and ticks cbmax from dbhouse->reminderOn(). Each toggle writes 是 or 否 to
 * x_csb and to MaxQtyReminder, so the table and the in-memory value agree.
 */
#include "tformcsgl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"

TFormcsgl::TFormcsgl(QWidget *parent) : FormShownOnce<QWidget>(parent)
{
    setObjectName(QStringLiteral("Formcsgl"));
    setWindowTitle(QStringLiteral("其它参数设置"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // closes through "返回" only
    setWindowState(Qt::WindowMaximized);

    auto *group = new QGroupBox(QStringLiteral("是否启用员工录入工序时最大数提醒功能"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    cbmax = new QCheckBox(QStringLiteral("录入工序超过最大数时提醒"));
    cbmax->setObjectName(QStringLiteral("cbmax"));
    auto *BitBtn1 = new QPushButton(QStringLiteral("返回"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    auto *box = new QVBoxLayout(group);
    box->addWidget(cbmax);
    box->addWidget(BitBtn1, 0, Qt::AlignLeft);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();

    connectCommand(cbmax, &QCheckBox::toggled, this, [this] { cbmaxClick(); });
    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { CloseScreen(this); });
}

void TFormcsgl::FormShow()
{
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_csb "));
    q->open();
    // asString reads the row the query is on after open, and the value is kept as read; reminderOn
    // interprets it afterwards.
    dbhouse->MaxQtyReminder = q->asString(QStringLiteral("cs1"));
    q->close();
    // setChecked emits toggled only when the state changes, and that runs cbmaxClick, which writes
    // 是 or 否 back to the table.
    cbmax->setChecked(dbhouse->reminderOn());
}

void TFormcsgl::cbmaxClick()
{
    const QString value = cbmax->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    // There is no where clause, so every x_csb row gets the same cs1.
    q->addSql(QStringLiteral("update x_csb set cs1= :cs1 "));
    q->setParam(QStringLiteral("cs1"), value);
    q->exec();
    dbhouse->MaxQtyReminder = value;
}
