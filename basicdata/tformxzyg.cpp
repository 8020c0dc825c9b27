/*
 * Dialog for adding employees one after another to the ryk table. The constructor builds four
 * fields and moves focus on Enter from number to name to department. Saving goes through
 * ConnectSaveForNext into spSkinButton1Click. Only non-spontaneous shows run FormShow, which
 * refills the departments and clears the edits. A save checks the required fields and rejects a
 * duplicate number or name through count, then inserts the row with its pinyin initials, reopens
 * dbhouse->qyg and clears the inputs for the next employee.
 */
#include "tformxzyg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "basicdata/departmentlist.h"
#include "basicdata/employeefields.h"
#include "core/apperror.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/modalresult.h"
#include "core/requiredfields.h"
#include "core/text/numerickeyfilter.h"
#include "core/text/pinyininitials.h"
#include "core/widgets/dialoglayout.h"

TFormxzyg::TFormxzyg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxzyg"));
    setWindowTitle(QStringLiteral("新增员工"));

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setMaxVisibleItems(30);
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    // The filter limits what can be typed into the time price; TimePrice reads it only at save
    // time.
    NumericKeyEventFilter::install(Edit3);

    QGridLayout *fields = FieldGrid({
        {QStringLiteral("员工编号"), Edit1},
        {QStringLiteral("员工姓名"), Edit2},
        {QStringLiteral("所属部门"), ComboBox1},
        {QStringLiteral("计时单价"), Edit3},
    });
    // Row indices 0 and 2 follow the order of the FieldGrid list, so the hints sit beside the
    // number and department rows.
    fields->addWidget(new QLabel(QStringLiteral("(长度设置一样比如：001、002等)")), 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("(可以直接输入，输入一次自动保存)")), 2, 2);

    const QList<QPushButton *> buttons = LayOutDialog(this, fields, {QStringLiteral("保存"), QStringLiteral("返回")});
    QPushButton *spSkinButton1 = buttons[0];
    QPushButton *spSkinButton2 = buttons[1];

    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] { Edit2->setFocus(); });
    connectCommand(Edit2, &QLineEdit::returnPressed, this, [this] { ComboBox1->setFocus(); });
    ConnectSaveForNext(spSkinButton1, Edit1, [this] { return spSkinButton1Click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxzyg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised dialog;
    // skipping them keeps half-typed input instead of clearing it.
    if (!event->spontaneous())
        runCommand([this] { FormShow(); });
}

void TFormxzyg::FormShow()
{
    FillDepartmentList(ComboBox1);
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

// Reuses the shared dbhouse->qcx and closes it before and after, so no earlier statement or open
// result leaks in. The SQL must name its count column expr1001; for example, an existing number
// "001" yields 1.
int TFormxzyg::count(const QString &sql, const QString &param, const QString &value) const
{
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(sql);
    q->setParam(param, value);
    q->open();
    const int n = q->asInteger(QStringLiteral("expr1001"));
    q->close();
    return n;
}

bool TFormxzyg::spSkinButton1Click()
{
    // The checks run in a fixed order (required fields, number, name, price), all before the
    // insert.
    RequireEmployeeNumberAndName(Edit1, Edit2);
    if (count(QStringLiteral("select count(*) as expr1001 from ryk where ygbh= :ygbh "), QStringLiteral("ygbh"),
              Edit1->text()) != 0)
        Refuse(Edit1, QStringLiteral("员工编号相同，不能保存！"));
    if (count(QStringLiteral("select count(*) as expr1001 from ryk where ygxm= :ygxm "), QStringLiteral("ygxm"),
              Edit2->text()) != 0)
        Refuse(Edit2, QStringLiteral("员工姓名相同，不能保存(建议比如张三姓名相同的，在张三后加个2，张三2)！"));
    const double jsdj = TimePrice(Edit3);

    Dataset *q = dbhouse->qin;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("insert into ryk(ygbh,ygxm,bmmc,jsdj,pyzjh) values(:ygbh,:ygxm,:bmmc,:jsdj,:pyzjh)"));
    q->setParam(QStringLiteral("ygbh"), Edit1->text());
    q->setParam(QStringLiteral("ygxm"), Edit2->text());
    q->setParam(QStringLiteral("bmmc"), ComboBox1->currentText());
    q->setParam(QStringLiteral("jsdj"), jsdj);
    // The stored initials are what the employee list's pinyin prefix search matches against.
    q->setParam(QStringLiteral("pyzjh"), PinyinInitials(Edit2->text()));
    q->exec();

    // Reopening qyg, the dataset the employee list grid shows, with whatever SQL it last held,
    // lets the list show the new row without its own query.
    dbhouse->qyg->close();
    dbhouse->qyg->open();
    FillDepartmentList(ComboBox1);
    Edit1->clear();
    Edit2->clear();
    // Edit3 is not cleared, so the time price carries over to the next employee; only the
    // department text is reset.
    ComboBox1->setEditText(QString());
    return true;
}
