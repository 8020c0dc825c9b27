/*
 * Adds an order to x_ddb, or replaces an order that has the same order number. ini, run through
 * the hidden iniButton, resets the form for a new entry, and editOrder loads a row and locks its
 * number. Saving checks the required fields, converts quantity and dates, and asks before it
 * overwrites an existing number. It then deletes and reinserts the row, registers the model and
 * commits, all in one transaction. A replacement closes with mrYes and repositions the order list;
 * a new order reopens the list, resets the form and keeps the dialog open for the next order.
 */
#include "tformxzdd.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/modelregistry.h"
#include "core/command.h"
#include "core/data/numbering.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/pick/recordlookups.h"
#include "core/requiredfields.h"
#include "core/text/numerickeyfilter.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/escapekeepsinput.h"

TFormxzdd::TFormxzdd(QWidget *parent) : QDialog(parent)
{
    KeepInputOnEscape(this);
    setObjectName(QStringLiteral("Formxzdd"));
    setWindowTitle(QStringLiteral("订单管理"));

    Edit1 = NamedEdit(QStringLiteral("Edit1"), this);
    Edit2 = NamedEdit(QStringLiteral("Edit2"), this);
    Edit3 = NamedEdit(QStringLiteral("Edit3"), this);
    Edit4 = NamedEdit(QStringLiteral("Edit4"), this);
    NumericKeyEventFilter::install(Edit4);
    Edit5 = new DateEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit6 = new DateEdit(this);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->button()->setObjectName(QStringLiteral("BitBtn2"));
    Edit5->setNextFocus(Edit6);
    Edit5->setButtonAlwaysShown(true);
    Edit6->setButtonAlwaysShown(true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // ini selects 否; an order's own sfwc text is shown through the editable field even when it is
    // neither choice.
    ComboBox1->addItems({QStringLiteral("是"), QStringLiteral("否")});
    // Takes typed text, as the state dialog does: an order's own state must survive an edit.
    ComboBox1->setEditable(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Edit7 holds the value saved as zdhtbh. Only 自动生成订单号 and editOrder fill it, and ini clears
    // it. A typed order number is therefore saved with an empty zdhtbh, and changing Edit1 after
    // generating a number leaves the generated value here.
    Edit7 = NamedEdit(QStringLiteral("Edit7"), this);
    Edit7->setReadOnly(true);
    Edit7->hide();

    QPushButton *spSkinButton1 = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("保存"), this);
    QPushButton *spSkinButton2 = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("返回"), this);
    QPushButton *spSkinButton3 = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("自动生成订单号"), this);
    QPushButton *spSkinButton4 = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("选择"), this);
    // ini runs through this button's click, both from callers and after a new order is saved.
    iniButton = CommandButton(QStringLiteral("ini"), QStringLiteral("ini"), this);
    iniButton->hide();

    auto *fields = new QGridLayout;
    int row = 0;
    // Each row puts its label in column 0, the field in column 1, and any non-null extras followed
    // by a stretch in column 2; row then advances, so the calls below stack in order.
    auto addRow = [&](const QString &label, QWidget *field, QWidget *extra = nullptr, QWidget *extra2 = nullptr) {
        fields->addWidget(new QLabel(label, this), row, 0);
        fields->addWidget(field, row, 1);
        auto *after = new QHBoxLayout;
        for (QWidget *w : {extra, extra2}) {
            if (w)
                after->addWidget(w);
        }
        after->addStretch();
        fields->addLayout(after, row, 2);
        ++row;
    };
    auto hint = [this](const QString &text) { return new QLabel(text, this); };
    addRow(QStringLiteral("订单号/合同号"), Edit1, spSkinButton3);
    addRow(QStringLiteral("客户名称"), Edit2);
    addRow(QStringLiteral("产品名称/型号"), Edit3, spSkinButton4, hint(QStringLiteral("(可以直接输入产品名称/型号)")));
    addRow(QStringLiteral("订单数量"), Edit4, hint(QStringLiteral("(可以核对录入的员工工序数量是否超出此数量)")));
    addRow(QStringLiteral("登记日期"), Edit5, Edit5->button());
    addRow(QStringLiteral("交货日期"), Edit6, Edit6->button());
    addRow(QStringLiteral("是否完成"), ComboBox1);
    // The memo takes the last row and spans columns 1–2; its label is aligned to the top.
    fields->addWidget(new QLabel(QStringLiteral("备注说明"), this), row, 0, Qt::AlignTop);
    fields->addWidget(Memo1, row, 1, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Edit7);
    buttons->addWidget(iniButton);
    buttons->addStretch();
    buttons->addWidget(spSkinButton1);
    buttons->addWidget(spSkinButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The save returns true only after a new order. It returns false when the clerk declines the
    // overwrite or when a replacement has closed the dialog.
    ConnectSaveForNext(spSkinButton1, Edit1, [this] { return spSkinButton1Click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
    connectCommand(spSkinButton3, &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    connectCommand(spSkinButton4, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(iniButton, &QPushButton::clicked, this, [this] { ini(); });
}

void TFormxzdd::ini()
{
    Edit1->clear();
    Edit7->clear();
    Memo1->clear();
    Edit2->clear();
    Edit3->clear();
    // The delivery date stays empty after a reset; saved empty, it is stored as NULL.
    Edit6->clear();
    Edit5->clear();
    Edit4->clear();
    // Only the registration date gets a default: today's date.
    Edit5->setText(TextFormat::dateText(QDate::currentDate()));
    ComboBox1->setCurrentText(QStringLiteral("否"));
}

void TFormxzdd::editOrder(const Dataset &order)
{
    Edit7->setText(order.asString(QStringLiteral("zdhtbh")));
    Edit2->setText(order.asString(QStringLiteral("khmc")));
    Edit1->setText(order.asString(QStringLiteral("htbh")));
    // The order number is the key for the delete and the insert. Once it is locked, saving takes
    // the replace path, after asking, whenever the row still exists.
    Edit1->setReadOnly(true);
    Edit3->setText(order.asString(QStringLiteral("hh")));
    // A NULL quantity or delivery date shows as empty text; drq is read without a null check.
    Edit4->setText(order.isNull(QStringLiteral("zsl")) ? QString()
                                                       : TextFormat::numberText(order.asFloat(QStringLiteral("zsl"))));
    Edit5->setText(TextFormat::dateText(order.asDateTime(QStringLiteral("drq"))));
    Edit6->setText(order.isNull(QStringLiteral("jhrq"))
                       ? QString()
                       : TextFormat::dateText(order.asDateTime(QStringLiteral("jhrq"))));
    ComboBox1->setCurrentText(order.asString(QStringLiteral("sfwc")));
    Memo1->setPlainText(order.asString(QStringLiteral("bzsm")));
}

void TFormxzdd::spSkinButton3Click()
{
    Edit1->setText(NextOrderNumber());
    // The generated number is copied to the hidden field, so it is saved as zdhtbh as well as
    // htbh.
    Edit7->setText(Edit1->text());
}

void TFormxzdd::spSkinButton4Click()
{
    // The query has no parameter, so none is passed; the chosen model goes into Edit3.
    PickModelName(this, QStringLiteral("select * from x_hhb order by hh collate pinyin   "), std::nullopt, Edit3);
}

bool TFormxzdd::spSkinButton1Click()
{
    RequireFilled({
        {Edit1, QStringLiteral("订单号/合同号不能为空！")},
        {Edit3, QStringLiteral("产品名称/型号不能为空！")},
        {Edit5, QStringLiteral("登记日期不能为空！")},
        {Edit4, QStringLiteral("订单数量不能为空！")},
    });
    // Every typed value is converted before anything is written: a bad one must not cost the existing order.
    const double zsl = TextFormat::parseNumber(Edit4->text());
    const QDateTime drq = TextFormat::parseDateTime(Edit5->text());
    // An empty delivery date gives an invalid QDateTime, which becomes a NULL parameter below.
    const QDateTime jhrq = Edit6->text().isEmpty() ? QDateTime() : TextFormat::parseDateTime(Edit6->text());

    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from x_ddb where htbh= :htbh "));
    q->setParam(QStringLiteral("htbh"), Edit1->text());
    q->open();
    // Any existing row with this htbh makes the save a replacement; declining the question returns
    // before the transaction is created.
    const bool replacing = q->asInteger(QStringLiteral("expr1001")) != 0;
    q->close();
    if (replacing &&
        !messages().ask(QStringLiteral("存在相同的订单号，您是否要覆盖以前的记录？"), QStringLiteral("询问")))
        return false;

    Transaction t;
    // A replacement is a delete followed by a full insert, so every column of the new row comes
    // from the form, including the hidden zdhtbh.
    if (replacing) {
        q = dbhouse->qup;
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("delete from x_ddb where htbh= :htbh "));
        q->setParam(QStringLiteral("htbh"), Edit1->text());
        q->exec();
    }
    q = dbhouse->qins;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("insert into x_ddb(zdhtbh,htbh,khmc,hh,zsl,drq,jhrq,sfwc,bzsm)"));
    q->addSql(QStringLiteral(" values(:zdhtbh,:htbh,:khmc,:hh,:zsl,:drq,:jhrq,:sfwc,:bzsm)"));
    q->setParam(QStringLiteral("zdhtbh"), Edit7->text());
    q->setParam(QStringLiteral("htbh"), Edit1->text());
    q->setParam(QStringLiteral("khmc"), Edit2->text());
    q->setParam(QStringLiteral("hh"), Edit3->text());
    q->setParam(QStringLiteral("zsl"), zsl);
    q->setParam(QStringLiteral("drq"), drq);
    if (jhrq.isValid())
        q->setParam(QStringLiteral("jhrq"), jhrq);
    else
        q->setParamNull(QStringLiteral("jhrq"));
    q->setParam(QStringLiteral("sfwc"), ComboBox1->currentText());
    q->setParam(QStringLiteral("bzsm"), Memo1->toPlainText());
    q->exec();
    // The model is registered inside the same transaction, before the commit.
    RegisterModel(Edit3->text());
    t.commit();

    Dataset *list = dbhouse->qddcx;
    if (replacing) {
        messages().showMessage(QStringLiteral("修改成功！"));
        done(ModalResult::mrYes);
        list->close();
        list->open();
        // The reopened list is positioned on the row whose iid equals dbhouse->CurRecordId.
        list->locate(QStringLiteral("iid"), dbhouse->CurRecordId, {true, true});
        return false; // closed: no next order here
    }
    list->close();
    list->open();
    messages().showMessage(QStringLiteral("新增成功！"));
    // The new order is saved and listed, so the form is reset for the next one.
    iniButton->click();
    return true;
}
