/*
 * Collects the source wage month, the target wage month and a copy date for the batch copy of
 * administrative wages. FormShow proposes last month as source and the current month as target.
 * "确定" converts the four combo texts and the date in one braced list before closing with mrYes, so
 * `confirmed` changes only when every value has converted.
 */
#include "tformplgz.h"

#include <QComboBox>
#include <QDate>
#include <QLayout>
#include <QPushButton>

#include "core/command.h"
#include "core/modalresult.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "pay/payfieldvalues.h"

namespace {

QComboBox *typedBox(const QString &name, const QStringList &items)
{
    // Editable, so a year or month not in the list can be typed; the month boxes get no items and
    // are typed only.
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->addItems(items);
    return box;
}

} // namespace

TFormplgz::TFormplgz(QWidget *owner) : FormShownOnce<QDialog>(owner)
{
    setObjectName(QStringLiteral("Formplgz"));
    setWindowTitle(QStringLiteral("批量复制行政工资"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QStringList years;
    // Offers the years 2010 to 2030, 21 items.
    for (int year = 2010; year <= 2030; ++year)
        years << QString::number(year);
    cbsnf = typedBox(QStringLiteral("cbsnf"), years);
    cbsyf = typedBox(QStringLiteral("cbsyf"), {});
    cbnf = typedBox(QStringLiteral("cbnf"), years);
    cbyf = typedBox(QStringLiteral("cbyf"), {});
    Edit1 = new DateEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->button()->setObjectName(QStringLiteral("BitBtn3"));
    Edit1->button()->setText(QStringLiteral("日期"));
    Edit1->setButtonAlwaysShown(true);

    auto *fields = FieldGrid({{QStringLiteral("上次工资年份"), cbsnf},
                              {QStringLiteral("上次月份"), cbsyf},
                              {QStringLiteral("本次工资年份"), cbnf},
                              {QStringLiteral("月份"), cbyf},
                              {QStringLiteral("复制日期"), Edit1}});
    // The date button goes into column 2 of grid row 4, beside the copy-date edit of the fifth
    // field.
    fields->addWidget(Edit1->button(), 4, 2);
    const QList<QPushButton *> buttons = LayOutDialog(this, fields, {QStringLiteral("确定"), QStringLiteral("返回")});
    buttons[0]->setObjectName(QStringLiteral("BitBtn1"));
    buttons[1]->setObjectName(QStringLiteral("BitBtn2"));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connectCommand(buttons[0], &QPushButton::clicked, this, [this] {
        // The braced list is evaluated left to right before the assignment, so a failing
        // conversion leaves done() unreached and `confirmed` as it was.
        confirmed = {FieldYear(cbsnf->lineEdit(), QStringLiteral("上次工资年份")),
                     FieldMonth(cbsyf->lineEdit(), QStringLiteral("上次月份")),
                     FieldYear(cbnf->lineEdit(), QStringLiteral("本次工资年份")),
                     FieldMonth(cbyf->lineEdit(), QStringLiteral("月份")),
                     FieldDate(Edit1, QStringLiteral("复制日期"))};
        done(ModalResult::mrYes);
    });
    connect(buttons[1], &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

// The copy goes from last month into this month.
void TFormplgz::FormShow()
{
    const QDate today = QDate::currentDate();
    // addMonths(-1) crosses the year boundary: in January the source becomes December of the
    // previous year. Months are shown unpadded, e.g. "3".
    const QDate lastMonth = today.addMonths(-1);
    cbnf->setEditText(QString::number(today.year()));
    cbyf->setEditText(QString::number(today.month()));
    cbsnf->setEditText(QString::number(lastMonth.year()));
    cbsyf->setEditText(QString::number(lastMonth.month()));
    Edit1->setText(TextFormat::dateText(today));
}
