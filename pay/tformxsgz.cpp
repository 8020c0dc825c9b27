/*
 * Manages the monthly wages of sales staff on top of MonthPayScreen, which is given the table
 * x_xsgzb and the list dataset qxsgzcx. The constructor builds the entry group, maps each table
 * column to its edit and caption through setEntryEdits, sets the grid columns through layOutTabs,
 * and wires Enter, text changes and buttons. BitBtn6Click derives VAT-free sales, tax, commission
 * and total pay from the typed amounts. Saving, deleting, exporting and refreshing are handed to
 * saveEntry, deleteEntryRow, exportEntry and refreshAfterAsking.
 */
#include "tformxsgz.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/apperror.h"
#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/requiredfields.h"
#include "core/text/rounding.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"

namespace {

// The VAT divisor 1.17 as the nearest extended value: sales without VAT have always been divided in extended
// precision, and a few amounts round to another cent in double (0.01755 gives 0.01, not 0.02).
constexpr long double VatDivisor = 1.17L;

// Returned as long double so that the sums in BitBtn6Click stay in extended precision until they
// are shown.
long double numberOf(const QLineEdit *edit) { return TextFormat::parseNumber(edit->text()); }

} // namespace

TFormxsgz::TFormxsgz(QWidget *parent)
    : MonthPayScreen(QStringLiteral("Formxsgz"), QStringLiteral("销售人员工资管理"), QStringLiteral("x_xsgzb"),
                     dbhouse->qxsgzcx, parent)
{
    Edit13 = NamedEdit(QStringLiteral("Edit13"));
    Edit14 = NamedEdit(QStringLiteral("Edit14"));
    Edit16 = new DateEdit;
    Edit16->setObjectName(QStringLiteral("Edit16"));
    Edit16->button()->setObjectName(QStringLiteral("BitBtn7"));
    Edit16->button()->setText(QStringLiteral("选择"));
    Edit16->setButtonAlwaysShown(true);
    // At least as wide as the sample text "0000-00-00 00" in the edit's font.
    Edit16->setMinimumWidth(Edit16->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00")));
    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    QPushButton *BitBtn1 = CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("选择"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    Edit4 = NamedEdit(QStringLiteral("Edit4"));
    Edit15 = NamedEdit(QStringLiteral("Edit15"));
    Edit5 = NamedEdit(QStringLiteral("Edit5"));
    Edit6 = NamedEdit(QStringLiteral("Edit6"));
    Edit7 = NamedEdit(QStringLiteral("Edit7"));
    Edit8 = NamedEdit(QStringLiteral("Edit8"));
    Edit9 = NamedEdit(QStringLiteral("Edit9"));
    Edit10 = NamedEdit(QStringLiteral("Edit10"));
    Edit11 = NamedEdit(QStringLiteral("Edit11"));
    Edit12 = NamedEdit(QStringLiteral("Edit12"));
    BitBtn6 = CommandButton(QStringLiteral("BitBtn6"), QStringLiteral("计算工资"));

    // A nullptr caption places a widget, here always a button, without a label.
    const QList<QList<std::pair<const char *, QWidget *>>> rows = {
        {{"工资年份", Edit13}, {"工资月份", Edit14}, {"登记日期", Edit16}, {nullptr, Edit16->button()}},
        {{"员工编号", Edit1}, {nullptr, BitBtn1}, {"员工姓名", Edit2}, {"底薪", Edit3}, {"含税销售额", Edit4}},
        {{"不含税销售额", Edit15}, {"税费", Edit5}, {"销售纯利", Edit6}, {"提成点数", Edit7}, {"销售提成", Edit8}},
        {{"奖金", Edit9}, {"加班", Edit10}, {"扣款", Edit11}, {"合计工资", Edit12}, {nullptr, BitBtn6}},
    };
    QGroupBox *group = EntryGroup(QStringLiteral("销售工资录入"), rows);

    BitBtn2 = CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("新增"));
    BitBtn3 = CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("保存"));
    QPushButton *BitBtn4 = CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("删除"));
    QPushButton *BitBtn5 = CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("导出Excel"));
    QPushButton *BitBtn13 = CommandButton(QStringLiteral("BitBtn13"), QStringLiteral("刷新数据"));
    QPushButton *BitBtn8 = CommandButton(QStringLiteral("BitBtn8"), QStringLiteral("返回"));
    QLabel *hint = HintLabel(QStringLiteral("提示：回车光标自动移后移动！"));

    // Column, edit and caption for year, month and date, then the number and name edits, then each
    // amount column with its edit and caption.
    setEntryEdits({QStringLiteral("nf"), Edit13, QStringLiteral("工资年份")},
                  {QStringLiteral("yf"), Edit14, QStringLiteral("工资月份")},
                  {QStringLiteral("drq"), Edit16, QStringLiteral("登记日期")}, Edit1, Edit2,
                  {
                      {QStringLiteral("dxje"), Edit3, QStringLiteral("底薪")},
                      {QStringLiteral("hsxsje"), Edit4, QStringLiteral("含税销售额")},
                      {QStringLiteral("bhsxsje"), Edit15, QStringLiteral("不含税销售额")},
                      {QStringLiteral("sfje"), Edit5, QStringLiteral("税费")},
                      {QStringLiteral("xsll"), Edit6, QStringLiteral("销售纯利")},
                      {QStringLiteral("tcds"), Edit7, QStringLiteral("提成点数")},
                      {QStringLiteral("xstc"), Edit8, QStringLiteral("销售提成")},
                      {QStringLiteral("jjje"), Edit9, QStringLiteral("奖金")},
                      {QStringLiteral("jbje"), Edit10, QStringLiteral("加班")},
                      {QStringLiteral("kkje"), Edit11, QStringLiteral("扣款")},
                      {QStringLiteral("zgzje"), Edit12, QStringLiteral("合计工资")},
                  },
                  BitBtn2);
    // Grid columns as column name and heading, with drq last although it is entered third; "总记录数："
    // prefixes the record count.
    layOutTabs(group, hint, {BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn13, BitBtn8},
               {
                   {QStringLiteral("nf"), QStringLiteral("年份")},
                   {QStringLiteral("yf"), QStringLiteral("月份")},
                   {QStringLiteral("ygbh"), QStringLiteral("员工编号")},
                   {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
                   {QStringLiteral("dxje"), QStringLiteral("底薪")},
                   {QStringLiteral("hsxsje"), QStringLiteral("含税销售金额")},
                   {QStringLiteral("bhsxsje"), QStringLiteral("不含税销售金额")},
                   {QStringLiteral("sfje"), QStringLiteral("税费金额")},
                   {QStringLiteral("xsll"), QStringLiteral("销售利润")},
                   {QStringLiteral("tcds"), QStringLiteral("提成点数")},
                   {QStringLiteral("xstc"), QStringLiteral("销售提成")},
                   {QStringLiteral("jjje"), QStringLiteral("奖金")},
                   {QStringLiteral("jbje"), QStringLiteral("加班金额")},
                   {QStringLiteral("kkje"), QStringLiteral("扣款金额")},
                   {QStringLiteral("zgzje"), QStringLiteral("合计工资")},
                   {QStringLiteral("drq"), QStringLiteral("登记日期")},
               },
               QStringLiteral("总记录数："));

    // Enter moves on through the edits; in the number edit it looks the employee up, in the total it computes.
    // This screen leaves the mouse wheel to the grids.
    enterMovesOn({Edit13, Edit14, Edit16, Edit1});
    enterMovesOn({Edit2, Edit3, Edit4, Edit15, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12});
    // Enter in the number clicks "选择", which runs lookUpEmployee(Edit3).
    connectCommand(Edit1, &QLineEdit::returnPressed, this, [BitBtn1] { BitBtn1->click(); });
    // Enter in the total recomputes it, then moves focus to "保存".
    connectCommand(Edit12, &QLineEdit::returnPressed, this, [this] {
        BitBtn6->click();
        BitBtn3->setFocus();
    });
    // A change that leaves one of these edits filled recomputes the pay; the base pay does not.
    for (QLineEdit *trigger : {Edit4, Edit6, Edit7, Edit9, Edit10, Edit11}) {
        connectCommand(trigger, &QLineEdit::textChanged, this, [this](const QString &text) {
            // Empty text is skipped, so clearEntry() clearing these edits does not refill them
            // with 0 through BitBtn6Click.
            if (!text.isEmpty())
                BitBtn6Click();
        });
    }
    // After the date, focus goes to the employee number.
    Edit16->setNextFocus(Edit1);

    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connectCommand(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connectCommand(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connectCommand(BitBtn4, &QPushButton::clicked, this, [this] { deleteEntryRow(); });
    connectCommand(BitBtn5, &QPushButton::clicked, this, [this] { exportEntry(); });
    connectCommand(BitBtn13, &QPushButton::clicked, this, [this] { refreshAfterAsking(); });
    connectCommand(BitBtn8, &QPushButton::clicked, this, [this] { CloseScreen(this); });
}

void TFormxsgz::FormShow()
{
    showToday();
    const QDate today = QDate::currentDate();
    clearEntry();
    // The list opens on the current year and month; the click on "新增" then fills year and month
    // and clears the edits again.
    loadEntryList(today.year(), today.month());
    BitBtn2->click();
    Edit13->setFocus();
}

void TFormxsgz::clearEntry()
{
    // Year, month and date are left alone, so they carry over to the next entry.
    for (QLineEdit *edit :
         {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit15})
        edit->clear();
}

// Empty amounts become 0 first. A field that is no number stops the computation silently; the fields computed
// up to there keep their new text.
void TFormxsgz::BitBtn6Click()
{
    // Includes the computed fields, so none of them is empty when parsed below.
    for (QLineEdit *edit : {Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit15}) {
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    }
    try {
        const long double hsxsje = numberOf(Edit4);
        // VAT-free sales are the with-tax amount over 1.17, rounded to cents before being shown:
        // 117 gives 100.
        Edit15->setText(TextFormat::numberText(RoundDecimals(2, double(hsxsje / VatDivisor))));
        // Tax is the with-tax amount minus the VAT-free text parsed back, so the two shown values
        // add up: 117 − 100 = 17.
        Edit5->setText(TextFormat::numberText(double(hsxsje - numberOf(Edit15))));
        // Commission is profit times points, rounded to cents: 1000 × 0.05 = 50.
        Edit8->setText(TextFormat::numberText(RoundDecimals(2, double(numberOf(Edit6) * numberOf(Edit7)))));
        // Total is base + commission + bonus + overtime − deduction, not rounded: 3000 + 50 + 200
        // + 100 − 50 = 3300.
        long double total = numberOf(Edit3);
        total += numberOf(Edit8);
        total += numberOf(Edit9);
        total += numberOf(Edit10);
        total -= numberOf(Edit11);
        Edit12->setText(TextFormat::numberText(double(total)));
    } catch (const ConversionError &) {
    }
}

void TFormxsgz::BitBtn2Click()
{
    const QDate today = QDate::currentDate();
    // The year is four digits and the month zero-padded, e.g. "03".
    Edit13->setText(today.toString(QStringLiteral("yyyy")));
    Edit14->setText(today.toString(QStringLiteral("MM")));
    clearEntry();
    Edit13->setFocus();
}

void TFormxsgz::BitBtn3Click()
{
    // Only number, name and sales with tax are required; on a false result the method returns
    // before saveEntry().
    if (!RequiredFilled({{Edit1, QStringLiteral("员工编号不能为空！")},
                         {Edit2, QStringLiteral("员工姓名不能为空！")},
                         {Edit4, QStringLiteral("含税销售额不能为空,可以填0！")}}))
        return;
    saveEntry();
}

void TFormxsgz::BitBtn1Click() { lookUpEmployee(Edit3); }
