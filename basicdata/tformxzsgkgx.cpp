/*
 * Adds processes of a model to sgkgx and stays open across saves. The model can be picked from
 * x_hhb, the process from the x_jzgxb catalogue, or the last sgkgx row copied; cb1 and 生成编号
 * control automatic numbering, which is stored in Global->strautobh. eventFilter moves focus with
 * Enter along m_enterOrder. Saving updates the row when the model and number pair already exists
 * and otherwise inserts it. It also catalogues a new process number, registers the model and
 * commits. It then keeps the model and resets the rest for the next process.
 */
#include "tformxzsgkgx.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/modelregistry.h"
#include "core/command.h"
#include "core/data/numbering.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/modalresult.h"
#include "core/pick/picklookup.h"
#include "core/pick/recordlookups.h"
#include "core/pick/tformdcjzgx.h"
#include "core/text/numerickeyfilter.h"
#include "core/text/pinyininitials.h"
#include "core/text/textformat.h"
#include "core/text/tglobal.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/escapekeepsinput.h"

TFormxzsgkgx::TFormxzsgkgx(QWidget *parent) : SgkgxDialog(parent)
{
    KeepInputOnEscape(this);
    setObjectName(QStringLiteral("Formxzsgkgx"));
    setWindowTitle(QStringLiteral("新增"));

    QPushButton *pickModel = CommandButton(QStringLiteral("Button1"), QStringLiteral("选择"), this);
    QPushButton *pickProcess = CommandButton(QStringLiteral("Button2"), QStringLiteral("选择"), this);
    QPushButton *makeNumber = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("生成编号"), this);
    QPushButton *save = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("保存"), this);
    QPushButton *back = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("返回"), this);
    QPushButton *copyLast = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("复制上一条记录"), this);
    ini = CommandButton(QStringLiteral("ini"), QStringLiteral("ini"), this);
    ini->hide();
    cb1 = new QCheckBox(QStringLiteral("启用自动生成"), this);
    cb1->setObjectName(QStringLiteral("cb1"));
    // A generated number is thirteen digits: keep it whole beside its buttons.
    Edit2->setMinimumWidth(Edit2->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")) + 16);
    modelRow()->addWidget(pickModel);
    numberRow()->addWidget(pickProcess);
    numberRow()->addWidget(cb1);
    numberRow()->addWidget(makeNumber);

    const auto hint = [](const QString &text) {
        auto *label = new QLabel(text);
        label->setStyleSheet(QStringLiteral("color: red"));
        label->setWordWrap(true);
        return label;
    };
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(copyLast);
    buttons->addWidget(back);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields());
    layout->addWidget(
        hint(QStringLiteral("提示：工序编号，工序名称，单位，单价可以不选择，直接输入好后，点保存按钮！")));
    layout->addWidget(hint(QStringLiteral("工序系数表示：比如做此产品名称需要二道相同工序，则工序系数填 2")));
    layout->addWidget(hint(QStringLiteral("(手工输入工序编号，建议长度设置成一致比如：0001,0002,0003等)")));
    layout->addLayout(buttons);

    NumericKeyEventFilter::install(Edit4);
    // The Enter order: model, number, name, unit, price, initials, coefficient.
    m_enterOrder = {Edit1, Edit2, Edit3, Edit6, Edit4, Edit5, exs};
    for (QLineEdit *e : std::as_const(m_enterOrder))
        e->installEventFilter(this);
    // Leaving the name with text in it replaces whatever is in the initials field; an empty name
    // leaves that field alone.
    connect(Edit3, &QLineEdit::editingFinished, this, [this] {
        if (!Edit3->text().isEmpty())
            Edit5->setText(PinyinInitials(Edit3->text()));
    });

    connectCommand(ini, &QPushButton::clicked, this, [this] { iniClick(); });
    connectCommand(cb1, &QCheckBox::clicked, this, [this] { cb1Click(); });
    connectCommand(makeNumber, &QPushButton::clicked, this, [this] { spSkinButton4Click(); });
    connectCommand(pickModel, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectCommand(pickProcess, &QPushButton::clicked, this, [this] { Button2Click(); });
    connectCommand(copyLast, &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    // The model is kept; a generated number is the next record's already: the clerk starts at its name.
    ConnectSaveForNext(
        save, [this] { return cb1->isChecked() ? Edit3 : Edit2; }, [this] { return spSkinButton1Click(); });
    connect(back, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

bool TFormxzsgkgx::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int index = int(m_enterOrder.indexOf(qobject_cast<QLineEdit *>(watched)));
        // Return or Enter in any listed edit is consumed: focus moves to the next edit. In the
        // last one, exs, the key is swallowed and focus stays put. Other keys and other widgets go
        // to the base filter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && index >= 0) {
            if (index + 1 < m_enterOrder.size())
                m_enterOrder[index + 1]->setFocus();
            return true;
        }
    }
    return SgkgxDialog::eventFilter(watched, event);
}

void TFormxzsgkgx::prepare(bool autoNumber)
{
    // The model is cleared here too. Edit6 and exs are not in this list; the ini click below
    // clears the unit and sets the coefficient to 1.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        e->clear();
    cb1->setChecked(autoNumber);
    ini->click();
}

void TFormxzsgkgx::iniClick()
{
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    // The coefficient defaults to 1.
    exs->setText(QStringLiteral("1"));
    if (cb1->isChecked())
        Edit2->setText(NextProcessNumber());
}

void TFormxzsgkgx::cb1Click()
{
    Global->strautobh = cb1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    Global->SaveSettings();
}

void TFormxzsgkgx::spSkinButton4Click()
{
    // setChecked does not emit clicked, so cb1Click is called directly to store Y and save the
    // settings.
    cb1->setChecked(true);
    cb1Click();
    Edit2->setText(NextProcessNumber());
}

void TFormxzsgkgx::Button1Click()
{
    // The typed text becomes a prefix filter: with Edit1 holding AB, the :hh value is AB%, which
    // matches models starting with AB. Focus moves to the number only when a row was copied.
    if (PickModelName(this, QStringLiteral("select * from x_hhb where hh like :hh order by hh collate pinyin  "),
                      Edit1->text() + QLatin1Char('%'), Edit1) == PickResult::Copied)
        Edit2->setFocus();
}

void TFormxzsgkgx::Button2Click()
{
    Dataset *q = dbhouse->qdcjz;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_jzgxb order by gxbh,gxmc collate pinyin "));
    q->open();
    PickOptions options;
    options.noRowStyle = PickOptions::NoRowStyle::Silent;
    options.noRowFocus = Edit3;
    if (PickLookup(
            q, [this] { return new TFormdcjzgx(this); },
            [&] {
                Edit2->setText(q->asString(QStringLiteral("gxbh")));
                Edit3->setText(q->asString(QStringLiteral("gxmc")));
                Edit6->setText(q->asString(QStringLiteral("dw")));
                Edit4->setText(TextFormat::numberText(q->asFloat(QStringLiteral("gxdj"))));
            },
            options) == PickResult::Copied)
        Edit3->setFocus();
    // The catalogue query is closed however the pick ended.
    q->close();
}

void TFormxzsgkgx::spSkinButton3Click()
{
    Dataset *list = dbhouse->qsgkgx;
    // With no rows in the process list nothing happens. Otherwise prepare resets the form using
    // the stored numbering setting before the copy.
    if (!list->hasRows())
        return;
    prepare(Global->strautobh == QLatin1String("Y"));
    list->close();
    list->clearSql();
    // qsgkgx is reloaded over all models in iid order, and last() takes the row with the highest
    // iid. Its process number is not copied: Edit2 keeps what prepare left, a fresh number or
    // nothing.
    list->addSql(QStringLiteral("select * from sgkgx  order by iid "));
    list->open();
    list->last();
    Edit1->setText(list->asString(QStringLiteral("hh")));
    Edit3->setText(list->asString(QStringLiteral("gxmc")));
    Edit6->setText(list->asString(QStringLiteral("dw")));
    Edit4->setText(TextFormat::numberText(list->asFloat(QStringLiteral("gxdj"))));
    // The initials are recomputed from the copied name rather than copied from the row.
    Edit5->setText(PinyinInitials(list->asString(QStringLiteral("gxmc"))));
    exs->setText(QStringLiteral("1"));
}

bool TFormxzsgkgx::spSkinButton1Click()
{
    // The checks and conversions run before the transaction is created.
    checkRequired();
    const double gxdj = price();
    const double xs = coefficient();
    const QString hh = Edit1->text();
    const QString gxbh = Edit2->text();

    Transaction transaction;
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from sgkgx where hh= :hh and gxbh= :gxbh "));
    q->setParam(QStringLiteral("hh"), hh);
    q->setParam(QStringLiteral("gxbh"), gxbh);
    q->open();
    const bool present = q->asInteger(QStringLiteral("expr1001")) > 0;
    q->close();
    // An existing pair gets a new name, price, initials and coefficient; the unit is written only
    // when inserting.
    if (present) {
        Dataset *up = dbhouse->qup;
        up->close();
        up->clearSql();
        up->addSql(QStringLiteral("update sgkgx set gxmc= :gxmc ,gxdj= :gxdj,pyzjh= :pyzjh,xs= :xs where hh= :hh and "
                                  "gxbh= :gxbh "));
        up->setParam(QStringLiteral("gxmc"), Edit3->text());
        up->setParam(QStringLiteral("gxdj"), gxdj);
        up->setParam(QStringLiteral("pyzjh"), Edit5->text());
        up->setParam(QStringLiteral("xs"), xs);
        up->setParam(QStringLiteral("hh"), hh);
        up->setParam(QStringLiteral("gxbh"), gxbh);
        up->exec();
    } else {
        Dataset *in = dbhouse->qin;
        in->close();
        in->clearSql();
        in->addSql(QStringLiteral("insert into sgkgx(hh,gxbh,gxmc,gxdj,pyzjh,dw,xs)"));
        in->addSql(QStringLiteral(" values(:hh,:gxbh,:gxmc,:gxdj,:pyzjh,:dw,:xs)"));
        in->setParam(QStringLiteral("hh"), hh);
        in->setParam(QStringLiteral("gxbh"), gxbh);
        in->setParam(QStringLiteral("gxmc"), Edit3->text());
        in->setParam(QStringLiteral("gxdj"), gxdj);
        in->setParam(QStringLiteral("pyzjh"), Edit5->text());
        in->setParam(QStringLiteral("dw"), Edit6->text());
        in->setParam(QStringLiteral("xs"), xs);
        in->exec();
    }

    // q was closed after the first count, so only its SQL needs replacing.
    q->clearSql();
    q->addSql(QStringLiteral("select count(*) as expr1001 from x_jzgxb where gxbh= :gxbh  "));
    q->setParam(QStringLiteral("gxbh"), gxbh);
    q->open();
    const bool catalogued = q->asInteger(QStringLiteral("expr1001")) > 0;
    q->close();
    // Only an unknown process number is added to the catalogue; an existing catalogue entry is not
    // changed.
    if (!catalogued) {
        Dataset *in = dbhouse->qin;
        in->close();
        in->clearSql();
        in->addSql(QStringLiteral("insert into x_jzgxb(gxbh,gxmc,dw,gxdj,pyzjh)"));
        in->addSql(QStringLiteral(" values(:gxbh,:gxmc,:dw,:gxdj,:pyzjh)"));
        in->setParam(QStringLiteral("gxbh"), gxbh);
        in->setParam(QStringLiteral("gxmc"), Edit3->text());
        in->setParam(QStringLiteral("dw"), Edit6->text());
        in->setParam(QStringLiteral("gxdj"), gxdj);
        in->setParam(QStringLiteral("pyzjh"), Edit5->text());
        in->exec();
    }
    RegisterModel(hh);
    // The sgkgx write, the catalogue insert and the model registration are committed together.
    transaction.commit();

    // Edit1 is left as it is, so the next process goes to the same model. The ini click then draws
    // the next number when numbering is on.
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    exs->setText(QStringLiteral("1"));
    ini->click();
    reopenList();
    return true;
}
