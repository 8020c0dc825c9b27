/*
 * Runs the administrative pay screen: one row per employee and month in x_xzgzb, entered through
 * the edits, listed by month, exported, deleted one by one or by month, and copied from one month
 * into another. MonthPayScreen receives the table name and the list dataset qxzgz, and
 * setEntryEdits tells it which edit holds which column; save, single delete, export and refresh go
 * straight to its methods. The total edit is kept as base plus bonus plus overtime minus
 * deductions by BitBtn8Click, which every amount change triggers. Month copies and month deletes
 * use the datasets qcx, qup and qin directly.
 */
#include "tformxzgzgl.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/apperror.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/requiredfields.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "pay/payfieldvalues.h"
#include "pay/tformplgz.h"

TFormxzgzgl::TFormxzgzgl(QWidget *parent)
    : MonthPayScreen(QStringLiteral("Formxzgzgl"), QStringLiteral("行政工资管理"), QStringLiteral("x_xzgzb"),
                     dbhouse->qxzgz, parent)
{
    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit3 = new DateEdit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->button()->setObjectName(QStringLiteral("BitBtn7"));
    Edit3->button()->setText(QStringLiteral("选择"));
    Edit3->setButtonAlwaysShown(true);
    // The date edit is at least as wide as a full date with some room to spare, so its text is not
    // cut off.
    Edit3->setMinimumWidth(Edit3->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00")));
    Edit4 = NamedEdit(QStringLiteral("Edit4"));
    QPushButton *BitBtn6 = CommandButton(QStringLiteral("BitBtn6"), QStringLiteral("选择"));
    Edit5 = NamedEdit(QStringLiteral("Edit5"));
    Edit6 = NamedEdit(QStringLiteral("Edit6"));
    Edit7 = NamedEdit(QStringLiteral("Edit7"));
    Edit10 = NamedEdit(QStringLiteral("Edit10"));
    Edit8 = NamedEdit(QStringLiteral("Edit8"));
    Edit9 = NamedEdit(QStringLiteral("Edit9"));
    BitBtn8 = CommandButton(QStringLiteral("BitBtn8"), QStringLiteral("计算总工资"));

    // An entry with nullptr as its label puts its widget in the row without a caption. That is how
    // the date button, the lookup button and the compute button sit next to their edits.
    const QList<QList<std::pair<const char *, QWidget *>>> rows = {
        {{"工资年份", Edit1}, {"工资月份", Edit2}, {"登记日期", Edit3}, {nullptr, Edit3->button()}},
        {{"员工编号", Edit4},
         {nullptr, BitBtn6},
         {"员工姓名", Edit5},
         {"底薪", Edit6},
         {"奖金", Edit7},
         {"加班", Edit10}},
        {{"扣款", Edit8}, {"总工资", Edit9}, {nullptr, BitBtn8}},
    };
    QGroupBox *group = EntryGroup(QString(), rows);

    BitBtn1 = CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("新增"));
    BitBtn2 = CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("保存"));
    QPushButton *BitBtn3 = CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("删除"));
    QPushButton *BitBtn4 = CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("导出Excel"));
    QPushButton *BitBtn13 = CommandButton(QStringLiteral("BitBtn13"), QStringLiteral("复制工资"));
    QPushButton *BitBtn14 = CommandButton(QStringLiteral("BitBtn14"), QStringLiteral("刷新数据"));
    QPushButton *BitBtn15 = CommandButton(QStringLiteral("BitBtn15"), QStringLiteral("批量删除"));
    QPushButton *BitBtn5 = CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("返回"));
    QLabel *hint = new QLabel(QStringLiteral("提示：回车光标自动移后移动！"));

    // Each triple pairs a column of x_xzgzb with its edit and caption. Year, month and date come
    // first, then the employee number and name edits, then the five amounts, and BitBtn1 last.
    setEntryEdits({QStringLiteral("nf"), Edit1, QStringLiteral("工资年份")},
                  {QStringLiteral("yf"), Edit2, QStringLiteral("工资月份")},
                  {QStringLiteral("drq"), Edit3, QStringLiteral("登记日期")}, Edit4, Edit5,
                  {
                      {QStringLiteral("dxje"), Edit6, QStringLiteral("底薪")},
                      {QStringLiteral("jjje"), Edit7, QStringLiteral("奖金")},
                      {QStringLiteral("jbje"), Edit10, QStringLiteral("加班")},
                      {QStringLiteral("kkje"), Edit8, QStringLiteral("扣款")},
                      {QStringLiteral("zgzje"), Edit9, QStringLiteral("总工资")},
                  },
                  BitBtn1);
    layOutTabs(group, hint, {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn13, BitBtn14, BitBtn15, BitBtn5},
               {
                   {QStringLiteral("nf"), QStringLiteral("年份")},
                   {QStringLiteral("yf"), QStringLiteral("月份")},
                   {QStringLiteral("ygbh"), QStringLiteral("员工编号")},
                   {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
                   {QStringLiteral("dxje"), QStringLiteral("底薪")},
                   {QStringLiteral("jjje"), QStringLiteral("奖金")},
                   {QStringLiteral("jbje"), QStringLiteral("加班金额")},
                   {QStringLiteral("kkje"), QStringLiteral("扣款")},
                   {QStringLiteral("zgzje"), QStringLiteral("工资总额")},
                   {QStringLiteral("drq"), QStringLiteral("日期")},
               },
               QStringLiteral("记录数："));

    finishGrids();
    enterMovesOn({Edit1, Edit2, Edit3, Edit4});
    enterMovesOn({Edit5, Edit6, Edit7, Edit10, Edit8, Edit9});
    connectCommand(Edit4, &QLineEdit::returnPressed, this, [this] { Edit4KeyPress(); });
    // Enter in the total edit recomputes the total and moves the focus to 保存, so the keyboard path
    // through a row ends on the save button.
    connectCommand(Edit9, &QLineEdit::returnPressed, this, [this] {
        BitBtn8->click();
        BitBtn2->setFocus();
    });
    // Every change of an amount recomputes the total, also one that empties the amount.
    for (QLineEdit *amount : {Edit6, Edit7, Edit10, Edit8})
        connectCommand(amount, &QLineEdit::textChanged, this, [this] { BitBtn8Click(); });
    // Once a date is chosen, the focus goes on to the employee number.
    Edit3->setNextFocus(Edit4);

    connectCommand(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connectCommand(BitBtn3, &QPushButton::clicked, this, [this] { deleteEntryRow(); });
    connectCommand(BitBtn4, &QPushButton::clicked, this, [this] { exportEntry(); });
    connectCommand(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connectCommand(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    connectCommand(BitBtn14, &QPushButton::clicked, this, [this] { refreshAfterAsking(); });
    connectCommand(BitBtn15, &QPushButton::clicked, this, [this] { BitBtn15Click(); });
    connectCommand(BitBtn5, &QPushButton::clicked, this, [this] { CloseScreen(this); });
}

void TFormxzgzgl::FormShow()
{
    showToday();
    const QDate today = QDate::currentDate();
    // The next click on 新增 clears these edits again and then sets the amounts to 0 through
    // BitBtn8Click.
    for (QLineEdit *edit : {Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10})
        edit->clear();
    BitBtn1->click();
    Edit1->setFocus();
    // The list shows today's year and month. After BitBtn1Click the year and month edits hold the
    // same values.
    loadEntryList(today.year(), today.month());
}

// Empty amounts become 0 first; an amount that is no number leaves the total as it was.
void TFormxzgzgl::BitBtn8Click()
{
    // The total edit is filled as well. Filling an empty amount edit fires its textChanged, so
    // this method can run nested before this run ends. The innermost run finds every edit filled,
    // and each run computes the same total.
    for (QLineEdit *edit : {Edit6, Edit7, Edit10, Edit8, Edit9}) {
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    }
    try {
        // The sum is built as long double and narrowed to double only for formatting. For example,
        // base 3000, bonus 500, overtime 200 and deductions 150 give 3000 + 500 + 200 - 150 =
        // 3550.
        long double total = TextFormat::parseNumber(Edit6->text());
        total += TextFormat::parseNumber(Edit7->text());
        total += TextFormat::parseNumber(Edit10->text());
        total -= TextFormat::parseNumber(Edit8->text());
        Edit9->setText(TextFormat::numberText(double(total)));
    } catch (const ConversionError &) {
    }
}

// The amounts and the total read 0 afterwards, also when they were empty already.
void TFormxzgzgl::BitBtn1Click()
{
    const QDate today = QDate::currentDate();
    // The year is four digits and the month two digits ("MM"), so months below October carry a
    // leading zero.
    Edit1->setText(today.toString(QStringLiteral("yyyy")));
    Edit2->setText(today.toString(QStringLiteral("MM")));
    Edit3->setText(TextFormat::dateText(today));
    for (QLineEdit *edit : {Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10})
        edit->clear();
    // With every amount edit cleared, this fills them with 0 and sets the total to 0.
    BitBtn8Click();
    Edit1->setFocus();
}

void TFormxzgzgl::BitBtn2Click()
{
    // Only the employee number and name are required; saveEntry is not reached when either one is
    // empty.
    if (!RequiredFilled({{Edit4, QStringLiteral("员工编号不能为空！")}, {Edit5, QStringLiteral("员工姓名不能为空！")}}))
        return;
    saveEntry();
}

void TFormxzgzgl::BitBtn6Click() { lookUpEmployee(Edit6); }

// Enter in the number edit looks the employee up and goes on to the name, unless nothing was found.
void TFormxzgzgl::Edit4KeyPress()
{
    if (lookUpEmployee(Edit6) != PickResult::NoRow)
        Edit5->setFocus();
}

void TFormxzgzgl::BitBtn15Click()
{
    // Year and month are converted before the question is shown, while the question itself quotes
    // the edits' texts.
    const int nf = FieldYear(Edit1, QStringLiteral("工资年份"));
    const int yf = FieldMonth(Edit2, QStringLiteral("工资月份"));
    if (!messages().ask(QStringLiteral("您确定要删除年份为:%1月份为:%2行政工资吗").arg(Edit1->text(), Edit2->text()),
                        QStringLiteral("询问")))
        return;
    deleteMonth(nf, yf);
    // The list then shows the month just emptied.
    loadEntryList(nf, yf);
}

// Serves both the batch delete and the copy. In the copy it runs inside the copy's transaction.
void TFormxzgzgl::deleteMonth(int nf, int yf)
{
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete  from x_xzgzb where nf= :nf and yf= :yf   "));
    q->setParam(QStringLiteral("nf"), nf);
    q->setParam(QStringLiteral("yf"), yf);
    q->exec();
}

// Reads every row of the month into CopiedPay values and closes qcx before returning, so the
// copy's inserts run after all reading is done.
QList<TFormxzgzgl::CopiedPay> TFormxzgzgl::readMonth(int nf, int yf)
{
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_xzgzb where nf= :nf and yf= :yf  "));
    q->setParam(QStringLiteral("nf"), nf);
    q->setParam(QStringLiteral("yf"), yf);
    q->open();
    QList<CopiedPay> month;
    for (q->first(); !q->eof(); q->next()) {
        month << CopiedPay{TextFormat::nonNullText(q->asString(QStringLiteral("ygbh"))),
                           TextFormat::nonNullText(q->asString(QStringLiteral("ygxm"))),
                           q->asFloat(QStringLiteral("dxje")),
                           q->asFloat(QStringLiteral("jjje")),
                           q->asFloat(QStringLiteral("jbje")),
                           q->asFloat(QStringLiteral("kkje")),
                           q->asFloat(QStringLiteral("zgzje"))};
    }
    q->close();
    return month;
}

// Counts the rows of a month so the copy can say how many will be replaced. expr1001 is the alias
// the SQL gives the count.
int TFormxzgzgl::countMonth(int nf, int yf)
{
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from x_xzgzb where nf= :nf and yf= :yf "));
    q->setParam(QStringLiteral("nf"), nf);
    q->setParam(QStringLiteral("yf"), yf);
    q->open();
    const int rows = q->asInteger(QStringLiteral("expr1001"));
    q->close();
    return rows;
}

// The copy replaces the target month by the source month's rows, dated with the copy date. Everything is read
// and converted first and written as one unit, so that a failure leaves the target month as it was; a target
// month that already holds pay is replaced only when the clerk says so.
void TFormxzgzgl::BitBtn13Click()
{
    TFormplgz dialog(this);
    // Only mrYes goes on. The dialog's confirmed value supplies the source year and month, the
    // target year and month, and the date for the new rows.
    if (dialog.exec() != ModalResult::mrYes)
        return;
    const auto [fromYear, fromMonth, toYear, toMonth, drq] = dialog.confirmed;

    const QList<CopiedPay> source = readMonth(fromYear, fromMonth);
    // An empty source month ends the copy before anything is asked or deleted.
    if (source.isEmpty()) {
        messages().showMessage(QStringLiteral("上个月没有工资要复制！"));
        return;
    }
    const int existing = countMonth(toYear, toMonth);
    // For example, a target month with 12 rows asks whether to replace 12. A target month with 0
    // rows is copied into without a question.
    if (existing > 0 && !messages().ask(QStringLiteral("%1年%2月已有%3条行政工资，复制后将被替换，您确定要复制吗？")
                                            .arg(toYear)
                                            .arg(toMonth)
                                            .arg(existing),
                                        QStringLiteral("询问")))
        return;

    Transaction transaction;
    // The target month is always emptied first, so a copy never leaves old and new rows side by
    // side.
    deleteMonth(toYear, toMonth);
    Dataset *qin = dbhouse->qin;
    // Each new row keeps the employee and the five amounts from the source but takes the target
    // year and month and the copy date drq.
    for (const CopiedPay &pay : source) {
        qin->close();
        qin->clearSql();
        qin->addSql(QStringLiteral("insert into x_xzgzb(nf,yf,ygbh,ygxm,dxje,jjje,jbje,kkje,zgzje,drq )"));
        qin->addSql(QStringLiteral(" values(:nf,:yf,:ygbh,:ygxm,:dxje,:jjje,:jbje,:kkje,:zgzje,:drq )"));
        qin->setParam(QStringLiteral("nf"), toYear);
        qin->setParam(QStringLiteral("yf"), toMonth);
        qin->setParam(QStringLiteral("ygbh"), pay.ygbh);
        qin->setParam(QStringLiteral("ygxm"), pay.ygxm);
        qin->setParam(QStringLiteral("dxje"), pay.dxje);
        qin->setParam(QStringLiteral("jjje"), pay.jjje);
        qin->setParam(QStringLiteral("jbje"), pay.jbje);
        qin->setParam(QStringLiteral("kkje"), pay.kkje);
        qin->setParam(QStringLiteral("zgzje"), pay.zgzje);
        qin->setParam(QStringLiteral("drq"), drq);
        qin->exec();
    }
    transaction.commit();

    // The list shows the target month by the confirmed numbers, while the year and month edits
    // take the dialog's combo texts.
    loadEntryList(toYear, toMonth);
    Edit1->setText(dialog.cbnf->currentText());
    Edit2->setText(dialog.cbyf->currentText());
    messages().showMessage(QStringLiteral("复制成功！"));
}
