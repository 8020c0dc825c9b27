/*
 * A fixed-size dialog that asks for one date as text. Edit1 starts at today's date in
 * TextFormat::dateText form, 日期 offers a picker, and 确定 or 取消 end the dialog with mrYes or mrNo.
 * The caller reads the text with dateText after exec.
 */
#include "tformdelrq.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/modalresult.h"
#include "core/pick/tbrdateform.h"
#include "core/text/textformat.h"
#include "core/widgets/dialoglayout.h"

TFormdelrq::TFormdelrq(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Formdelrq"));
    setWindowTitle(QStringLiteral("删除导入日期选择"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    Edit1 = NamedEdit(QStringLiteral("Edit1"), this);
    Edit1->setText(TextFormat::dateText(QDate::currentDate()));
    auto *BitBtn1 = CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("日期"), this);
    auto *BitBtn2 = CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("确定"), this);
    auto *BitBtn3 = CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("取消"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("选择要删除的日期"), this), 0, 0, 1, 2);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(BitBtn1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("(日期为导入计件工资的日期)"), this), 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The size is fixed from the layout's hint, taken only after every widget is in place.
    setFixedSize(sizeHint());

    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ModalResult::mrYes); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

// The text comes back exactly as typed; nothing here checks that it is a date.
QString TFormdelrq::dateText() const { return Edit1->text(); }

void TFormdelrq::BitBtn1Click()
{
    TBrDateForm picker(this);
    // Only mrOk from the picker replaces the text; any other end keeps what Edit1 held.
    if (picker.exec() == ModalResult::mrOk)
        Edit1->setText(TextFormat::dateText(picker.PickedDate().date()));
}
