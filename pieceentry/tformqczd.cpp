/*
 * Collects the employee, wage year and wage month whose saved piece wages the caller clears. The
 * pick button fills the number and the read-only name from an employee lookup. The year and month
 * edits take only digits, through the dialog's own event filter. 确定 parses them into nf and yf
 * before closing with mrYes, while 取消 closes with mrNo, so the caller acts only on mrYes.
 */
#include "tformqczd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/pick/recordlookups.h"
#include "core/text/numerickeyfilter.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"

TFormqczd::TFormqczd(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Formqczd"));
    setWindowTitle(QStringLiteral("清除指定员工年月计件工资"));
    Edit1 = NamedEdit(QStringLiteral("Edit1"), this);
    Edit2 = NamedEdit(QStringLiteral("Edit2"), this);
    // The name comes from the pick, not from typing, so it stays paired with the picked number.
    Edit2->setReadOnly(true);
    Edit3 = NamedEdit(QStringLiteral("Edit3"), this);
    Edit4 = NamedEdit(QStringLiteral("Edit4"), this);
    // The dialog sees the key presses of the year and month edits before the edits do; eventFilter
    // decides which ones get through.
    Edit3->installEventFilter(this);
    Edit4->installEventFilter(this);
    BitBtn3 = CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("选择"), this);
    BitBtn1 = CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"), this);
    BitBtn2 = CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("取消"), this);
    auto *hint = new QLabel(QStringLiteral("提示：清除之前请先备份数据，数据清除后如果没有备份无法恢复！"), this);
    hint->setObjectName(QStringLiteral("Label5"));
    hint->setStyleSheet(QStringLiteral("color: blue"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("员工编号"), this), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(BitBtn3, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("姓名"), this), 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("工资年份"), this), 2, 0);
    fields->addWidget(Edit3, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("工资月份"), this), 3, 0);
    fields->addWidget(Edit4, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
    connectCommand(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TFormqczd::BitBtn1Click()
{
    // An empty number keeps the dialog open and leaves nf and yf as they were.
    if (Edit1->text().isEmpty()) {
        messages().showMessage(QStringLiteral("员工编号不能为空"));
        return;
    }
    // nf and yf are filled before done() so that the caller can read them once the dialog has
    // closed.
    nf = TextFormat::parseWageYear(Edit3->text());
    yf = TextFormat::parseWageMonth(Edit4->text());
    done(ModalResult::mrYes);
}

void TFormqczd::BitBtn3Click()
{
    // The typed number becomes a prefix pattern, so "12" searches "12%"; an empty edit gives just
    // "%".
    PickEmployee(
        this, Edit1->text() + QStringLiteral("%"),
        [this, q = dbhouse->qdcry] {
            // The lookup's current row of qdcry supplies both number and name, and the cursor then
            // moves on to the year.
            Edit1->setText(q->asString(QStringLiteral("ygbh")));
            Edit2->setText(q->asString(QStringLiteral("ygxm")));
            Edit3->setFocus();
        },
        Edit1);
}

// Edit3KeyPress, Edit4KeyPress: the year and month take digits, Backspace and Esc only; every other character,
// pasting included, is swallowed. Keys without a character (arrows, Delete) and Tab or Enter still move about.
bool TFormqczd::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Edit3 || watched == Edit4) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Pasted text would arrive in one event and never pass the per-character check below.
        if (key->matches(QKeySequence::Paste))
            return true;
        // Returning true stops the key at the filter, so a refused character never reaches the
        // edit.
        if (const QChar c = TypedCharacter(key); !c.isNull()) {
            const bool passes = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('\b') ||
                                c == QLatin1Char('\x1b') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
            return !passes;
        }
    }
    return QDialog::eventFilter(watched, event);
}
