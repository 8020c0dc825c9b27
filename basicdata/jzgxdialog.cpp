/*
 * Base class for the base-process add and edit dialogs. The constructor builds the five edits in a
 * form and keeps the initials in step with the name. The number edit sits in a row of its own, so
 * a subclass can place more beside it. Subclasses call checkRequired, then price, before writing,
 * and reopenList afterwards.
 */
#include "jzgxdialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "core/data/tdbhouse.h"
#include "core/requiredfields.h"
#include "core/text/pinyininitials.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"

JzgxDialog::JzgxDialog(QWidget *parent) : QDialog(parent)
{
    Edit2 = NamedEdit(QStringLiteral("Edit2"), this);
    Edit3 = NamedEdit(QStringLiteral("Edit3"), this);
    Edit4 = NamedEdit(QStringLiteral("Edit4"), this);
    Edit5 = NamedEdit(QStringLiteral("Edit5"), this);
    Edit6 = NamedEdit(QStringLiteral("Edit6"), this);
    Edit2->setMaxLength(40);
    Edit3->setMaxLength(220);
    Edit5->setMaxLength(200);
    Edit6->setMaxLength(50);
    m_fields = new QFormLayout;
    m_numberRow = new QHBoxLayout;
    m_numberRow->addWidget(Edit2);
    m_fields->addRow(QStringLiteral("工序编号"), m_numberRow);
    m_fields->addRow(QStringLiteral("工序名称"), Edit3);
    m_fields->addRow(QStringLiteral("工序单价"), Edit4);
    m_fields->addRow(QStringLiteral("工序拼音助记符"), Edit5);
    m_fields->addRow(QStringLiteral("工序单位"), Edit6);
    // Clearing the name also clears the initials instead of asking PinyinInitials about an empty
    // text.
    connect(Edit3, &QLineEdit::textChanged, this,
            [this](const QString &name) { Edit5->setText(name.isEmpty() ? QString() : PinyinInitials(name)); });
}

void JzgxDialog::clearFields()
{
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
}

void JzgxDialog::checkRequired() const
{
    RequireFilled({
        {Edit2, QStringLiteral("工序编号不能为空！")},
        {Edit3, QStringLiteral("工序名称不能为空！")},
    });
}

double JzgxDialog::price() const { return Edit4->text().isEmpty() ? 0.0 : TextFormat::parseNumber(Edit4->text()); }

void JzgxDialog::reopenList()
{
    // With no statement set on qjzgx there is nothing to repeat, so the list is left closed.
    if (!dbhouse->qjzgx->sql().isEmpty())
        dbhouse->qjzgx->open();
}
