/*
 * Builds the edit row of one time-wage record and turns its text into a TimeWageValues. The
 * constructor makes the edits and lays them out in three rows: period and date, employee with
 * rate, hours and amount, then the remark. It ties hours, rate and amount to one AmountRule. The
 * employee lookup fills the number, name, rate and a hidden department box. read() then converts
 * every field at once. loadRemarks fills the remark box from x_bzb whenever a screen needs it.
 */
#include "timewagefields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/text/textformat.h"
#include "core/widgets/comboboxfill.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "pay/amountrule.h"
#include "pay/payemployeelookup.h"
#include "pay/payfieldvalues.h"

TimeWageFields::TimeWageFields(QWidget *parent) : QWidget(parent)
{
    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit3 = new DateEdit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    // The picker button belongs to the date edit itself; it is only named and captioned here, and
    // its width is fixed to fit that caption.
    BitBtn7 = Edit3->button();
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    BitBtn7->setText(QStringLiteral("选择"));
    BitBtn7->setFixedWidth(BitBtn7->sizeHint().width());
    Edit3->setButtonAlwaysShown(true);
    Edit4 = NamedEdit(QStringLiteral("Edit4"));
    Edit3->setNextFocus(Edit4);
    BitBtn6 = CommandButton(QStringLiteral("BitBtn6"), QStringLiteral("选择"));
    Edit5 = NamedEdit(QStringLiteral("Edit5"));
    Edit6 = NamedEdit(QStringLiteral("Edit6"));
    Edit6->setText(QStringLiteral("0"));
    Edit7 = NamedEdit(QStringLiteral("Edit7"));
    Edit7->setText(QStringLiteral("0"));
    Edit10 = NamedEdit(QStringLiteral("Edit10"));
    Edit10->setText(QStringLiteral("0"));
    // The amount rule is shared by hours, rate and amount; BitBtn6Click asks it to recompute after
    // it sets a new rate.
    m_amountRule = new AmountRule(Edit7, Edit6, Edit10);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // The department box is never shown: it is parented but kept out of the layout, and only
    // carries the looked-up department to read().
    ComboBox1->hide();
    ComboBox2 = new QComboBox;
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(true);
    ComboBox2->setMinimumWidth(240);

    for (QLineEdit *edit : {Edit1, Edit2})
        edit->setFixedWidth(70);
    // Edit3 is a DateEdit, so it is cast for the initializer list to hold a single element type.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(Edit3), Edit5, Edit6, Edit7, Edit10})
        edit->setFixedWidth(110);
    Edit4->setFixedWidth(110);

    // An empty caption adds the field without a label, as for the two picker buttons.
    auto row = [](const QList<std::pair<QString, QWidget *>> &fields) {
        auto *line = new QHBoxLayout;
        for (const auto &[caption, field] : fields) {
            if (!caption.isEmpty())
                line->addWidget(new QLabel(caption));
            line->addWidget(field);
        }
        return line;
    };
    // The remark row is kept so that remarkRow() can hand it to a screen; it is placed last.
    m_remarkRow = row({{QStringLiteral("备注"), ComboBox2}});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row({{QStringLiteral("工资年份"), Edit1},
                           {QStringLiteral("工资月份"), Edit2},
                           {QStringLiteral("登记日期"), Edit3},
                           {QString(), BitBtn7}}));
    layout->addLayout(row({{QStringLiteral("员工编号"), Edit4},
                           {QString(), BitBtn6},
                           {QStringLiteral("员工姓名"), Edit5},
                           {QStringLiteral("计时单价"), Edit6},
                           {QStringLiteral("工作小时数"), Edit7},
                           {QStringLiteral("计时金额"), Edit10}}));
    layout->addLayout(m_remarkRow);
    // Every item of the outer layout is one of the three rows, so the cast holds; the stretch
    // keeps each row's fields to the left.
    for (int i = 0; i < layout->count(); ++i)
        static_cast<QHBoxLayout *>(layout->itemAt(i)->layout())->addStretch();

    connectCommand(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
}

void TimeWageFields::loadRemarks(const QString &text)
{
    FillComboBox(ComboBox2, dbhouse->qcx, QStringLiteral("select * from x_bzb order by bzsm "), QStringLiteral("bzsm"));
    // The text is set after the fill, so a remark that is not among the phrases still shows.
    ComboBox2->setEditText(text);
}

// "选择" beside the employee number: number, name and initials by prefix; the rate comes with the employee.
void TimeWageFields::BitBtn6Click()
{
    Dataset *q = dbhouse->qdcry;
    // The pattern is the typed number with '%' appended, so "E1" lists "E1", "E10", "E12" and so
    // on.
    const PickResult result = PickPayEmployee(
        this,
        QStringLiteral("select * from ryk  where ygbh like :ygbh or ygxm like :ygxm or pyzjh like :pyzjh  order by "
                       "bmmc collate pinyin  "),
        Edit4->text() + QLatin1Char('%'),
        [this, q] {
            Edit4->setText(q->asString(QStringLiteral("ygbh")));
            Edit5->setText(q->asString(QStringLiteral("ygxm")));
            Edit6->setText(TextFormat::numberText(q->asFloat(QStringLiteral("jsdj"))));
            m_amountRule->recompute();
            // The department goes to the hidden box, from which read() takes it as bmmc.
            ComboBox1->setEditText(q->asString(QStringLiteral("bmmc")));
        },
        {.noRowMessage = QStringLiteral("没有找到员工信息！"), .noRowStyle = PickOptions::NoRowStyle::Plain});
    // Focus moves to the rate only when an employee was copied.
    if (result == PickResult::Copied)
        Edit6->setFocus();
}

TimeWageValues TimeWageFields::read()
{
    // An empty rate or hours counts as 0 and leaves a typed amount as it is.
    for (QLineEdit *edit : {Edit6, Edit7, Edit10}) {
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    }
    TimeWageValues v;
    v.nf = FieldYear(Edit1, QStringLiteral("工资年份"));
    v.yf = FieldMonth(Edit2, QStringLiteral("工资月份"));
    v.drq = FieldDate(Edit3, QStringLiteral("登记日期"));
    v.jsdj = FieldNumber(Edit6, QStringLiteral("计时单价"));
    v.xss = FieldNumber(Edit7, QStringLiteral("工作小时数"));
    v.jsje = FieldNumber(Edit10, QStringLiteral("计时金额"));
    v.ygbh = Edit4->text();
    v.ygxm = Edit5->text();
    // The department and remark are made non-null, so an empty box gives the empty text.
    v.bmmc = TextFormat::nonNullText(ComboBox1->currentText());
    v.bzsm = TextFormat::nonNullText(ComboBox2->currentText());
    return v;
}
