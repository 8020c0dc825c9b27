/*
 * Edits one existing pay record. The constructor builds the form from a PayRecordKind, fills it
 * from the list's current row and keeps that row's iid. 保存 checks the required edits, converts
 * every typed value and runs a single update through dbhouse->qup before closing with mrYes, while
 * 取消 closes with mrNo. Overtime kinds add hours and rate edits, linked to the amount by an
 * AmountRule and written back as sl and dj.
 */
#include "payrecorddialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/dataset.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/requiredfields.h"
#include "core/text/numerickeyfilter.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"
#include "pay/amountrule.h"
#include "pay/payfieldvalues.h"

namespace {

// A null field gives an empty edit; any other value is formatted by numberText.
QString numberOrEmpty(const Dataset *row, const QString &field)
{
    return row->isNull(field) ? QString() : TextFormat::numberText(row->asFloat(field));
}

} // namespace

// The iid is read once here, so moving the list's cursor later does not change which row the
// update touches.
PayRecordDialog::PayRecordDialog(const PayRecordKind &kind, Dataset *list, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_iid(list->asInteger(QStringLiteral("iid")))
{
    setObjectName(kind.dialogName);
    setWindowTitle(kind.dialogCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no caption buttons

    const QString &w = kind.word;
    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    Edit4 = NamedEdit(QStringLiteral("Edit4"));
    // The same 200-character limit as the screen's reason edit.
    Edit4->setMaxLength(200);
    Edit5 = NamedEdit(QStringLiteral("Edit5"));
    Edit6 = NamedEdit(QStringLiteral("Edit6"));
    Edit7 = NamedEdit(QStringLiteral("Edit7"));
    // Only the amount gets the numeric key filter here; hours and rate get theirs below when the
    // kind shows them.
    NumericKeyEventFilter::install(Edit3);
    QList<std::pair<QString, QWidget *>> rows{
        {QStringLiteral("员工工号"), Edit1},
        {QStringLiteral("员工姓名"), Edit2},
    };
    if (kind.hoursTimesRate) {
        Edit8 = NamedEdit(QStringLiteral("Edit8"));
        Edit9 = NamedEdit(QStringLiteral("Edit9"));
        NumericKeyEventFilter::install(Edit8);
        NumericKeyEventFilter::install(Edit9);
        // The rule is given the hours, rate and amount edits in that order; for these kinds the
        // amount is hours times rate, e.g. 3 hours at 20 gives 60.
        new AmountRule(Edit8, Edit9, Edit3);
        // The hours and rate rows are inserted before the amount row, so the grid reads hours,
        // rate, amount, reason, date, year, month.
        rows << std::pair<QString, QWidget *>{w + QStringLiteral("时长"), Edit8}
             << std::pair<QString, QWidget *>{w + QStringLiteral("单价"), Edit9};
    }
    rows << std::pair<QString, QWidget *>{w + QStringLiteral("金额"), Edit3}
         << std::pair<QString, QWidget *>{w + QStringLiteral("原因"), Edit4}
         << std::pair<QString, QWidget *>{QStringLiteral("填单日期"), Edit5}
         << std::pair<QString, QWidget *>{QStringLiteral("所属年份"), Edit6}
         << std::pair<QString, QWidget *>{QStringLiteral("所属月份"), Edit7};

    QPushButton *spSkinButton5 = CommandButton(QStringLiteral("spSkinButton5"), QStringLiteral("保存"));
    QPushButton *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("取消"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(spSkinButton5);
    buttons->addWidget(spSkinButton1);
    auto *layout = new QVBoxLayout(this);
    // FieldGrid lays out the rows in the order built above, one caption and edit per line.
    layout->addLayout(FieldGrid(rows));
    layout->addLayout(buttons);

    Edit1->setText(list->asString(QStringLiteral("ygbh")));
    Edit2->setText(list->asString(QStringLiteral("ygxm")));
    Edit3->setText(numberOrEmpty(list, kind.amountField));
    Edit4->setText(list->asString(QStringLiteral("yy")));
    // An invalid date leaves the edit empty instead of formatting it.
    const QDateTime rq = list->asDateTime(QStringLiteral("rq"));
    Edit5->setText(rq.isValid() ? TextFormat::dateText(rq) : QString());
    // Year and month are shown as stored text; they are converted only on save.
    Edit6->setText(list->asString(QStringLiteral("nf")));
    Edit7->setText(list->asString(QStringLiteral("yf")));
    if (kind.hoursTimesRate) {
        Edit8->setText(numberOrEmpty(list, QStringLiteral("sl")));
        Edit9->setText(numberOrEmpty(list, QStringLiteral("dj")));
    }

    connectCommand(spSkinButton5, &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    // 取消 writes nothing and ends with mrNo, which the screen treats like a save, since it reruns
    // its query either way.
    connectCommand(spSkinButton1, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

// "保存": the row is updated by its iid, never by a number or name that other rows share.
void PayRecordDialog::spSkinButton5Click()
{
    // Checked in this order, each with its message; the reason Edit4 is optional and is written as
    // non-null text.
    QList<std::pair<const QWidget *, QString>> required{
        {Edit1, QStringLiteral("员工工号不能为空！")},
        {Edit2, QStringLiteral("员工姓名不能为空！")},
        {Edit3, m_kind.amountRequired},
        {Edit5, QStringLiteral("填单日期不能为空！")},
        {Edit6, QStringLiteral("年份不能为空！")},
        {Edit7, QStringLiteral("月份不能为空！")},
    };
    // For overtime, hours and rate must be filled too; unlike the screen's 保存, empty ones are not
    // replaced by 0.
    if (m_kind.hoursTimesRate)
        required << std::pair<const QWidget *, QString>{Edit8, m_kind.word + QStringLiteral("时长不能为空！")}
                 << std::pair<const QLineEdit *, QString>{Edit9, QStringLiteral("单价不能为空！")};
    // When RequiredFilled returns false, nothing is converted or written.
    if (!RequiredFilled(required))
        return;
    const QString &w = m_kind.word;
    // Every conversion runs before the statement is built, so one that throws leaves the row as it
    // was.
    const double amount = FieldNumber(Edit3, m_kind.amountCaption);
    const QDateTime rq = FieldDate(Edit5, QStringLiteral("填单日期"));
    const int nf = FieldYear(Edit6, QStringLiteral("所属年份"));
    const int yf = FieldMonth(Edit7, QStringLiteral("所属月份"));
    const double hours = m_kind.hoursTimesRate ? FieldNumber(Edit8, w + QStringLiteral("时长")) : 0.0;
    const double rate = m_kind.hoursTimesRate ? FieldNumber(Edit9, w + QStringLiteral("单价")) : 0.0;

    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    // Example: for table gzkk with amount field kkje and no hours this reads "update gzkk set
    // ygbh= :ygbh,ygxm= :ygxm,kkje= :kkje,yy= :yy,rq= :rq,nf= :nf,yf= :yf where iid= :iid ".
    q->addSql(QStringLiteral("update %1 set ygbh= :ygbh,ygxm= :ygxm,%2= :%2,yy= :yy,rq= :rq,nf= :nf,yf= :yf%3 "
                             "where iid= :iid ")
                  .arg(m_kind.table, m_kind.amountField,
                       m_kind.hoursTimesRate ? QStringLiteral(",dj= :dj,sl= :sl") : QString()));
    q->setParam(QStringLiteral("ygbh"), Edit1->text());
    q->setParam(QStringLiteral("ygxm"), Edit2->text());
    // The amount parameter takes the field's name, matching the :%2 placeholder built above.
    q->setParam(m_kind.amountField, amount);
    q->setParam(QStringLiteral("yy"), TextFormat::nonNullText(Edit4->text()));
    q->setParam(QStringLiteral("rq"), rq);
    q->setParam(QStringLiteral("nf"), nf);
    q->setParam(QStringLiteral("yf"), yf);
    if (m_kind.hoursTimesRate) {
        // dj takes the rate and sl the hours, the same columns the constructor read into Edit9 and
        // Edit8.
        q->setParam(QStringLiteral("dj"), rate);
        q->setParam(QStringLiteral("sl"), hours);
    }
    q->setParam(QStringLiteral("iid"), m_iid);
    q->exec();
    q->close();
    // After the message, the dialog closes with mrYes; the screen then reruns its query to show
    // the change.
    messages().showMessage(QStringLiteral("修改成功！"));
    done(ModalResult::mrYes);
}
