/*
 * Adds base processes to x_jzgxb and stays open across saves. cb1 switches automatic numbering:
 * when it is checked, every reset through the hidden ini button puts NextProcessNumber into Edit2.
 * Clicking cb1 stores Y or N in Global->strautobh and saves the settings. Saving refuses a number
 * already catalogued, inserts the row, reopens the list and resets the form, so with numbering on
 * the next number is already waiting. Callers run prepare before showing the dialog.
 */
#include "tformxzjzgx.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/numbering.h"
#include "core/data/tdbhouse.h"
#include "core/modalresult.h"
#include "core/requiredfields.h"
#include "core/text/tglobal.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/escapekeepsinput.h"

TFormxzjzgx::TFormxzjzgx(QWidget *parent) : JzgxDialog(parent)
{
    KeepInputOnEscape(this);
    setObjectName(QStringLiteral("Formxzjzgx"));
    setWindowTitle(QStringLiteral("新增"));
    cb1 = new QCheckBox(QStringLiteral("启用自动生成"), this);
    cb1->setObjectName(QStringLiteral("cb1"));
    ini = new QPushButton(QStringLiteral("ini"), this);
    ini->setObjectName(QStringLiteral("ini"));
    ini->hide();
    numberRow()->addWidget(cb1);

    QPushButton *save = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("保存"), this);
    QPushButton *back = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("返回"), this);
    // 重填 and the hidden ini button both run iniClick, so a refill also draws a fresh number when
    // numbering is on.
    QPushButton *refill = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("重填"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(refill);
    buttons->addWidget(back);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields());
    layout->addLayout(buttons);

    connectCommand(ini, &QPushButton::clicked, this, [this] { iniClick(); });
    connectCommand(refill, &QPushButton::clicked, this, [this] { iniClick(); });
    connectCommand(cb1, &QCheckBox::clicked, this, [this] { cb1Click(); });
    ConnectSaveForNext(
        save, [this] { return firstField(); }, [this] { return spSkinButton1Click(); });
    connect(back, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxzjzgx::prepare(bool autoNumber)
{
    clearFields();
    // The box is set before ini is clicked, so iniClick sees the caller's choice when it decides
    // whether to draw a number.
    cb1->setChecked(autoNumber);
    ini->click();
    firstField()->setFocus();
}

QWidget *TFormxzjzgx::firstField() const { return cb1->isChecked() ? static_cast<QWidget *>(Edit3) : Edit2; }

void TFormxzjzgx::iniClick()
{
    clearFields();
    if (cb1->isChecked())
        Edit2->setText(NextProcessNumber());
}

void TFormxzjzgx::cb1Click()
{
    // Only a user click emits QCheckBox::clicked; setChecked in prepare does not, so preparing
    // never overwrites the stored setting.
    Global->strautobh = cb1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    Global->SaveSettings();
}

bool TFormxzjzgx::spSkinButton1Click()
{
    checkRequired();
    const double gxdj = price();
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from x_jzgxb where gxbh= :gxbh  "));
    q->setParam(QStringLiteral("gxbh"), Edit2->text());
    q->open();
    const int existing = q->asInteger(QStringLiteral("expr1001"));
    q->close();
    // Refuse receives the number edit and the message when the count finds the number already in
    // the catalogue.
    if (existing > 0)
        Refuse(Edit2, QStringLiteral("存在相同的编号不能保存！"));
    Dataset *in = dbhouse->qin;
    in->close();
    in->clearSql();
    in->addSql(QStringLiteral("insert into x_jzgxb(gxbh,gxmc,dw,gxdj,pyzjh)"));
    in->addSql(QStringLiteral(" values(:gxbh,:gxmc,:dw,:gxdj,:pyzjh)"));
    in->setParam(QStringLiteral("gxbh"), Edit2->text());
    in->setParam(QStringLiteral("gxmc"), Edit3->text());
    in->setParam(QStringLiteral("dw"), Edit6->text());
    in->setParam(QStringLiteral("gxdj"), gxdj);
    in->setParam(QStringLiteral("pyzjh"), Edit5->text());
    // A single insert, with no transaction around it.
    in->exec();
    reopenList();
    clearFields();
    // The form was just cleared, so the click only matters for numbering: with cb1 checked, Edit2
    // gets the next number.
    ini->click();
    return true;
}
