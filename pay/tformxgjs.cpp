/*
 * Edits one time-wage record. showRow() copies the current row of a Dataset into the
 * TimeWageFields panel, whose members are the edits. "确定" reads the panel into m_values before
 * closing with mrYes, so values() holds the typed record only after that close. This dialog adds
 * only the two buttons below the panel.
 */
#include "tformxgjs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/dataset.h"
#include "core/modalresult.h"
#include "core/text/textformat.h"
#include "core/text/tglobal.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"

TFormxgjs::TFormxgjs(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxgjs"));
    setWindowTitle(QStringLiteral("修改信息"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    fields = new TimeWageFields;
    QPushButton *BitBtn1 = CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    QPushButton *BitBtn2 = CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addLayout(buttons);

    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(BitBtn2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormxgjs::showRow(const Dataset *list)
{
    // A null number column shows as an empty edit, not as 0.
    auto number = [list](const char *field) {
        const QString name = QString::fromLatin1(field);
        return list->isNull(name) ? QString() : TextFormat::numberText(list->asFloat(name));
    };
    // The remark choices are loaded before ComboBox2's text is set from bzsm.
    fields->loadRemarks(Global->strjbzsm);
    fields->Edit1->setText(list->asString(QStringLiteral("nf")));
    fields->Edit2->setText(list->asString(QStringLiteral("yf")));
    const QDateTime drq = list->asDateTime(QStringLiteral("drq"));
    // An invalid date leaves the edit empty.
    fields->Edit3->setText(drq.isValid() ? TextFormat::dateText(drq) : QString());
    fields->Edit4->setText(list->asString(QStringLiteral("ygbh")));
    fields->Edit5->setText(list->asString(QStringLiteral("ygxm")));
    fields->Edit6->setText(number("jsdj"));
    fields->Edit7->setText(number("xss"));
    fields->Edit10->setText(number("jsje"));
    fields->ComboBox2->setEditText(list->asString(QStringLiteral("bzsm")));
    fields->ComboBox1->setEditText(list->asString(QStringLiteral("bmmc")));
}

// "确定"
void TFormxgjs::BitBtn1Click()
{
    // read() runs before done(); if it throws, mrYes is never reached and m_values keeps its
    // previous value.
    m_values = fields->read();
    done(ModalResult::mrYes);
}
