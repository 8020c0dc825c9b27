/*
 * Edits the full-attendance rule. FormShow fills the three edits from AttendanceRule::read(). "确定"
 * converts them through typedRule() into m_confirmed and closes with mrYes. run() saves
 * m_confirmed only after exec() has returned mrYes, so a rule is written only once the dialog has
 * closed with all three values converted.
 */
#include "pay/tformkqsz.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "core/command.h"
#include "core/modalresult.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"
#include "pay/payfieldvalues.h"

TFormkqsz::TFormkqsz(QWidget *parent) : FormShownOnce<QDialog>(parent)
{
    setObjectName(QStringLiteral("Formkqsz"));
    setWindowTitle(QStringLiteral("全勤奖参数设置"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    QGridLayout *fields = FieldGrid({
        {QStringLiteral("全勤天数"), Edit1},
        {QStringLiteral("全勤奖金额"), Edit2},
        {QStringLiteral("相差天数小于"), Edit3},
    });
    // Row 2, column 2: the unit text after the third edit, so that row reads as a day-count
    // threshold.
    fields->addWidget(new QLabel(QStringLiteral("天有全勤奖")), 2, 2);

    const QList<QPushButton *> buttons = LayOutDialog(this, fields, {QStringLiteral("确定"), QStringLiteral("取消")});
    buttons[0]->setObjectName(QStringLiteral("BitBtn1"));
    buttons[1]->setObjectName(QStringLiteral("BitBtn2"));
    connectCommand(buttons[0], &QPushButton::clicked, this, [this] {
        // typedRule() runs before done(), so a conversion that throws leaves done() unreached and
        // m_confirmed unchanged.
        m_confirmed = typedRule();
        done(ModalResult::mrYes);
    });
    connectCommand(buttons[1], &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

int TFormkqsz::run(QWidget *owner)
{
    // Held by unique_ptr, so the dialog is destroyed when run() returns, after m_confirmed has
    // been saved.
    auto dialog = std::make_unique<TFormkqsz>(owner);
    const int result = dialog->exec();
    if (result == ModalResult::mrYes)
        dialog->m_confirmed.save();
    return result;
}

void TFormkqsz::FormShow()
{
    const AttendanceRule rule = AttendanceRule::read();
    Edit1->setText(TextFormat::numberText(rule.qqts));
    Edit2->setText(TextFormat::numberText(rule.je));
    Edit3->setText(TextFormat::numberText(rule.hcts));
}

AttendanceRule TFormkqsz::typedRule() const
{
    AttendanceRule rule;
    rule.qqts = FieldNumber(Edit1, QStringLiteral("全勤天数"));
    rule.je = FieldNumber(Edit2, QStringLiteral("全勤奖金额"));
    rule.hcts = FieldNumber(Edit3, QStringLiteral("相差天数"));
    return rule;
}
