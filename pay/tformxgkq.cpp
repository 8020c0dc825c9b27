/*
 * Edits one record of x_kqjlb in place. setRecord() fills the edits from the current list row and
 * keeps its iid. Changing the days recomputes the bonus through AttendanceBonusText, and "选择"
 * copies an employee's number, name and department from the picker. "保存" checks the required
 * edits, converts the numbers and date, updates the row with that iid and closes with mrYes. The
 * department travels in the hidden Edit9, so it is written back with the rest.
 */
#include "pay/tformxgkq.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/requiredfields.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "pay/attendanceemployeelookup.h"
#include "pay/attendancerecordfields.h"
#include "pay/attendancerule.h"

TFormxgkq::TFormxgkq(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxgkq"));
    setWindowTitle(QStringLiteral("修改全勤奖"));

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    Edit4 = NamedEdit(QStringLiteral("Edit4"));
    Edit5 = new DateEdit;
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->button()->setObjectName(QStringLiteral("BitBtn3"));
    // Focus goes on from the date to the employee number.
    Edit5->setNextFocus(Edit3);
    Edit6 = NamedEdit(QStringLiteral("Edit6"));
    Edit7 = NamedEdit(QStringLiteral("Edit7"));
    Edit8 = NamedEdit(QStringLiteral("Edit8"));
    Edit8->setMaxLength(230);
    Edit9 = NamedEdit(QStringLiteral("Edit9"));
    // Hidden; holds the department, which no label shows but the update writes.
    Edit9->hide();

    QPushButton *pick = CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("选择"));
    // An edit with its button in one cell of the field grid.
    const auto withButton = [](QWidget *edit, QWidget *button) {
        auto *cell = new QWidget;
        auto *row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(edit);
        row->addWidget(button);
        return cell;
    };
    QGridLayout *fields = FieldGrid({
        {QStringLiteral("年份"), Edit1},
        {QStringLiteral("月份"), Edit2},
        {QStringLiteral("员工编号"), withButton(Edit3, pick)},
        {QStringLiteral("员工姓名"), Edit4},
        {QStringLiteral("登记日期"), withButton(Edit5, Edit5->button())},
        {QStringLiteral("出勤天数"), Edit6},
        {QStringLiteral("全勤奖"), Edit7},
        {QStringLiteral("备注"), Edit8},
    });
    // Row 8 lies below the eight labelled rows; being hidden, the edit takes no space there.
    fields->addWidget(Edit9, 8, 1);

    const QList<QPushButton *> buttons = LayOutDialog(this, fields, {QStringLiteral("保存"), QStringLiteral("返回")});
    buttons[0]->setObjectName(QStringLiteral("BitBtn1"));
    buttons[1]->setObjectName(QStringLiteral("BitBtn2"));

    // Every change of the days replaces the bonus, whether typed or set by setRecord().
    connectCommand(Edit6, &QLineEdit::textChanged, this, [this] { Edit6Change(); });
    connectCommand(pick, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connectCommand(buttons[0], &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(buttons[1], &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxgkq::setRecord(const Dataset *list)
{
    // Kept for the update's where clause; no edit carries the iid.
    m_iid = list->asInteger(QStringLiteral("iid"));
    Edit1->setText(QString::number(list->asInteger(QStringLiteral("nf"))));
    Edit2->setText(QString::number(list->asInteger(QStringLiteral("yf"))));
    Edit5->setText(TextFormat::dateText(list->asDateTime(QStringLiteral("rq"))));
    Edit3->setText(list->asString(QStringLiteral("ygbh")));
    Edit4->setText(list->asString(QStringLiteral("ygxm")));
    // The days recompute the bonus; the stored bonus is shown after them.
    runCommand([&] { Edit6->setText(list->asString(QStringLiteral("kqts"))); });
    // Overwrites the recomputed bonus, so the dialog opens with the stored amount rather than the
    // recomputed one.
    Edit7->setText(list->asString(QStringLiteral("je")));
    Edit8->setText(list->asString(QStringLiteral("bzsm")));
    Edit9->setText(list->asString(QStringLiteral("bmmc")));
}

void TFormxgkq::Edit6Change() { Edit7->setText(AttendanceBonusText(Edit6)); }

void TFormxgkq::BitBtn4Click()
{
    // Focus moves to the days only when the picker reports Copied; otherwise it stays where it is.
    if (PickAttendanceEmployee(this, Edit3->text(), Edit3, Edit4, Edit9) == PickResult::Copied)
        Edit6->setFocus();
}

void TFormxgkq::BitBtn1Click()
{
    // On a false result the method returns with nothing written; the date is checked last, though
    // it sits before the days on screen.
    if (!RequiredFilled({{Edit1, QStringLiteral("年份不能为空！")},
                         {Edit2, QStringLiteral("月份不能为空！")},
                         {Edit3, QStringLiteral("员工编号不能为空！")},
                         {Edit4, QStringLiteral("员工姓名不能为空！")},
                         {Edit6, QStringLiteral("出勤天数为空！")},
                         {Edit5, QStringLiteral("日期不能为空！")}}))
        return;
    // Converts year, month, days, bonus and date together; number, name, department and remark are
    // bound as typed text.
    const AttendanceRecordFields typed = AttendanceRecordFields::read(Edit1, Edit2, Edit6, Edit7, Edit5);
    Dataset *q = dbhouse->qins;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update x_kqjlb set  ygbh= :ygbh,ygxm= :ygxm,nf= :nf,yf= :yf,kqts= :kqts,je= :je,"
                             "bmmc= :bmmc,rq= :rq,bzsm= :bzsm where iid= :iid "));
    q->setParam(QStringLiteral("ygbh"), Edit3->text());
    q->setParam(QStringLiteral("ygxm"), Edit4->text());
    q->setParam(QStringLiteral("nf"), typed.nf);
    q->setParam(QStringLiteral("yf"), typed.yf);
    q->setParam(QStringLiteral("kqts"), typed.kqts);
    q->setParam(QStringLiteral("je"), typed.je);
    q->setParam(QStringLiteral("bmmc"), Edit9->text());
    q->setParam(QStringLiteral("rq"), typed.rq);
    q->setParam(QStringLiteral("bzsm"), Edit8->text());
    // The iid kept by setRecord(); if setRecord() was never called, it is 0.
    q->setParam(QStringLiteral("iid"), m_iid);
    q->exec();
    // The message shows before the dialog closes with mrYes.
    messages().showMessage(QStringLiteral("修改成功！"));
    done(ModalResult::mrYes);
}
