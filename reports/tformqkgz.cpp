/*
 * Shows a dialog that deletes one wage year and month and, as a side effect, every wage slip.
 * FormShow presets the spins to the current year and month. 确定 asks for confirmation, then runs
 * all deletes through qup and commits them together. 取消 closes the dialog with mrNo and changes no
 * data.
 */
#include "tformqkgz.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/widgets/dialoglayout.h"

TFormqkgz::TFormqkgz(QWidget *owner) : FormShownOnce<QDialog>(owner)
{
    setObjectName(QStringLiteral("Formqkgz"));
    setWindowTitle(QStringLiteral("清空指定年月工资"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    sp1 = new QSpinBox(this);
    sp1->setObjectName(QStringLiteral("sp1"));
    // QSpinBox clamps typed values into these ranges, so the statements only ever get a year from
    // 1998 to 2050 and a month from 1 to 12.
    sp1->setRange(1998, 2050);
    sp2 = new QSpinBox(this);
    sp2->setObjectName(QStringLiteral("sp2"));
    sp2->setRange(1, 12);
    auto *ok = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("确定"), this);
    auto *cancel = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("取消"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(FieldGrid({{QStringLiteral("工资年份"), sp1}, {QStringLiteral("工资月份"), sp2}}));
    layout->addLayout(buttons);

    connectCommand(ok, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormqkgz::FormShow()
{
    const QDate today = QDate::currentDate();
    sp1->setValue(today.year());
    sp2->setValue(today.month());
}

// The clearing is one unit: on any error nothing is deleted and the success message is not shown.
void TFormqkgz::spSkinButton4Click()
{
    if (!messages().ask(QStringLiteral("您确定要清空您选定的年月的工资吗？"), QStringLiteral("询问")))
        return;
    Transaction transaction;
    Dataset *qup = dbhouse->qup;
    for (const char *sql :
         {"delete from  jjgzbak where  nf= :nf and yf= :yf ", "delete from  x_xzgzb where  nf= :nf and yf= :yf ",
          "delete from  x_xsgzb where  nf= :nf and yf= :yf ", "delete from  x_jsgzb where  nf= :nf and yf= :yf "}) {
        // qup is closed and cleared before each statement because addSql appends, and the previous
        // delete text would otherwise stay in front.
        qup->close();
        qup->clearSql();
        qup->addSql(QString::fromUtf8(sql));
        qup->setParam(QStringLiteral("nf"), sp1->value());
        qup->setParam(QStringLiteral("yf"), sp2->value());
        qup->exec();
    }
    qup->close();
    qup->clearSql();
    // This delete has no year or month condition: all of hfsck is emptied, whatever month was
    // chosen.
    qup->addSql(QStringLiteral("delete from  hfsck   "));
    qup->exec();
    // The commit comes only after all five deletes have run.
    transaction.commit();
    messages().showMessage(QStringLiteral("数据清除成功！"));
}
