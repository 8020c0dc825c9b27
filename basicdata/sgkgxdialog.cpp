/*
 * Base class for the add and edit dialogs of a model's processes. The constructor builds seven
 * edits in a form, keeps the initials in step with the name and filters the coefficient's keys.
 * Model and number sit in rows of their own, so a subclass can add to them. Subclasses call
 * checkRequired before price and coefficient, and reopenList after writing.
 */
#include "sgkgxdialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/data/tdbhouse.h"
#include "core/requiredfields.h"
#include "core/text/pinyininitials.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"

SgkgxDialog::SgkgxDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // A size of 0 keeps the edit's default maximum length, which the price and the coefficient
    // use.
    const auto edit = [this](const char *name, int size) {
        QLineEdit *e = NamedEdit(QLatin1String(name), this);
        if (size > 0)
            e->setMaxLength(size);
        return e;
    };
    Edit1 = edit("Edit1", 50);
    Edit2 = edit("Edit2", 40);
    Edit3 = edit("Edit3", 220);
    Edit6 = edit("Edit6", 50);
    Edit4 = edit("Edit4", 0);
    Edit5 = edit("Edit5", 200);
    exs = edit("exs", 0);
    // The dialog itself judges the coefficient's key presses, in eventFilter.
    exs->installEventFilter(this);

    m_modelRow = new QHBoxLayout;
    m_modelRow->addWidget(Edit1);
    m_numberRow = new QHBoxLayout;
    m_numberRow->addWidget(Edit2);
    m_fields = new QFormLayout;
    m_fields->addRow(QStringLiteral("型号/名称"), m_modelRow);
    m_fields->addRow(QStringLiteral("工序编号"), m_numberRow);
    m_fields->addRow(QStringLiteral("工序名称"), Edit3);
    m_fields->addRow(QStringLiteral("工序单位"), Edit6);
    m_fields->addRow(QStringLiteral("工序单价"), Edit4);
    m_fields->addRow(QStringLiteral("工序拼音助记符"), Edit5);
    m_fields->addRow(QStringLiteral("工序系数"), exs);

    connect(Edit3, &QLineEdit::textChanged, this,
            [this](const QString &name) { Edit5->setText(name.isEmpty() ? QString() : PinyinInitials(name)); });
}

bool SgkgxDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The coefficient takes digits, the point, Backspace and Esc; other characters are dropped.
    if (watched == exs && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys with no text or with control text, such as Backspace, Esc and the arrows, pass. A
        // digit or the point passes too, while a letter such as a is swallowed by returning true.
        if (text.size() == 1 && text[0].isPrint() && !text[0].isDigit() && text[0] != QLatin1Char('.'))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SgkgxDialog::checkRequired()
{
    RequireFilled({
        {Edit1, QStringLiteral("货号不能为空！")},
        {Edit2, QStringLiteral("工序编号不能为空！")},
        {Edit3, QStringLiteral("工序名称不能为空！")},
        {Edit4, QStringLiteral("工序单价不能为空！")},
    });
    // The 1 is written into the box, so coefficient() reads it and the clerk sees it.
    if (exs->text().isEmpty())
        exs->setText(QStringLiteral("1"));
}

// Unlike JzgxDialog, an empty price is not read as 0 here; checkRequired refuses it first.
double SgkgxDialog::price() const { return TextFormat::parseNumber(Edit4->text()); }

double SgkgxDialog::coefficient() const { return TextFormat::parseNumber(exs->text()); }

void SgkgxDialog::reopenList()
{
    if (dbhouse->qsgkgx->isOpen())
        dbhouse->qsgkgx->open();
}
