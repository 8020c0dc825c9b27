/*
 * Lets the user tick base processes from x_jzgxb and copy the ticked ones onto one model (hh) in
 * sgkgx. On show, FormShow resets every base process to unticked with coefficient 1 and reopens
 * dbhouse->qxzgx, the shared dataset the grid edits. Values typed into the grid are posted by
 * StorePendingEdit on a cell click, when focus leaves the grid for another widget of this dialog,
 * and before select-all or saving read or rewrite the table. 全选 rewrites sfxz on every row in SQL
 * and reopens the list. Saving walks the list rows, updates or inserts one sgkgx row per ticked
 * process inside one transaction, and ends exec with mrYes.
 */
#include "tformplxzgx.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/pick/picklookup.h"
#include "core/pick/tformdchhxx.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/escapekeepsinput.h"
#include "core/widgets/gridpackview.h"

TFormplxzgx::TFormplxzgx(QWidget *parent) : QDialog(parent)
{
    KeepInputOnEscape(this);
    setObjectName(QStringLiteral("Formplxzgx"));
    setWindowTitle(QStringLiteral("批量添加工序管理"));
    setSizeGripEnabled(true);
    resize(800, 600);

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    auto *pick = new QPushButton(QStringLiteral("选择"));
    pick->setObjectName(QStringLiteral("Button1"));
    pick->setAutoDefault(false);
    auto *modelGroup = new QGroupBox(QStringLiteral("先选择好型号/名称"));
    modelGroup->setObjectName(QStringLiteral("GroupBox1"));
    auto *modelRow = new QHBoxLayout(modelGroup);
    modelRow->addWidget(new QLabel(QStringLiteral("型号/名称")));
    modelRow->addWidget(Edit1);
    modelRow->addWidget(pick);
    modelRow->addStretch();

    auto *hint1 =
        new QLabel(QStringLiteral("提示：请先在下面列表中钩选本型号/名称的工序，钩选好后再点“保存选择好的工序”按钮！"
                                  "(先要在基础数据管理-->基础工序设置，设置好基础工序，然后可以选择了)"));
    hint1->setWordWrap(true);
    hint1->setStyleSheet(QStringLiteral("color: red"));
    auto *hint2 = new QLabel(QStringLiteral("工序系数表示：比如做此型号/名称需要二道相同工序，则工序系数填 2"));
    hint2->setStyleSheet(QStringLiteral("color: red"));
    CheckBox1 = new QCheckBox(QStringLiteral("全选"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto *save = new QPushButton(QStringLiteral("保存选择好的工序"));
    save->setObjectName(QStringLiteral("spSkinButton1"));
    save->setAutoDefault(false);
    auto *back = new QPushButton(QStringLiteral("返回"));
    back->setObjectName(QStringLiteral("spSkinButton2"));
    back->setAutoDefault(false);

    DBGridEh1 = new GridPackView;
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    // The grid edits dbhouse->qxzgx in place, so a tick in sfxz or a coefficient in xs lives in
    // that dataset until StorePendingEdit posts it.
    DBGridEh1->setDataset(dbhouse->qxzgx,
                          {{QStringLiteral("sfxz"), QStringLiteral("选择"), true, false, false, {}, 50},
                           {QStringLiteral("gxbh"), QStringLiteral("工序编号"), true, true, false, {}, 130},
                           {QStringLiteral("gxmc"), QStringLiteral("工序名称"), true, true, false, {}, 220},
                           {QStringLiteral("dw"), QStringLiteral("单位"), true, true},
                           {QStringLiteral("gxdj"), QStringLiteral("工序单价")},
                           {QStringLiteral("xs"), QStringLiteral("系数")}});

    auto *tools = new QHBoxLayout;
    tools->addWidget(CheckBox1);
    tools->addStretch();
    tools->addWidget(save);
    tools->addWidget(back);
    auto *listGroup = new QGroupBox(QStringLiteral("钩选择基础工序记录"));
    listGroup->setObjectName(QStringLiteral("GroupBox2"));
    auto *listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(hint1);
    listLayout->addWidget(hint2);
    listLayout->addLayout(tools);
    listLayout->addWidget(DBGridEh1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(modelGroup);
    layout->addWidget(listGroup, 1);

    connectCommand(pick, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectCommand(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connectCommand(save, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connect(back, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
    // A cell click posts the row that was being edited, so moving between rows does not leave a
    // value only in the grid.
    connectCommand(DBGridEh1, &GridPackView::clicked, this, [this] { StorePendingEdit(); });
    // Posts only when focus goes from the grid, or a widget inside it such as a cell editor, to
    // another widget inside this dialog; focus moving to another window, or to no widget, posts
    // nothing.
    m_focusWatch.start([this](QWidget *old, QWidget *now) {
        const auto inGrid = [this](QWidget *w) { return w && (w == DBGridEh1 || DBGridEh1->isAncestorOf(w)); };
        if (inGrid(old) && now && !inGrid(now) && isAncestorOf(now))
            StorePendingEdit();
    });
}

TFormplxzgx::~TFormplxzgx()
{
    // A pending tick or price that was never stored is dropped with the window.
    dbhouse->qxzgx->close();
}

void TFormplxzgx::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for, such as exec, runs FormShow; a spontaneous show from the
    // window system, such as restoring a minimised window, keeps the current ticks.
    if (!event->spontaneous())
        runCommand([this] { FormShow(); });
}

bool TFormplxzgx::hasRows() const { return dbhouse->qxzgx->hasRows(); }

void TFormplxzgx::FormShow()
{
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    // There is no where clause, so every base process is reset: unticked, coefficient 1, and xsdj
    // copied from gxdj; the ticks are kept in the base table itself and each opening starts clean.
    q->addSql(QStringLiteral("update x_jzgxb set sfxz= :sfxz ,xs= :xs,xsdj=gxdj "));
    q->setParam(QStringLiteral("sfxz"), false);
    q->setParam(QStringLiteral("xs"), 1);
    q->exec();
    Dataset *list = dbhouse->qxzgx;
    list->close();
    list->clearSql();
    list->addSql(QStringLiteral("select * from x_jzgxb order by gxbh,gxmc collate pinyin "));
    list->open();
}

void TFormplxzgx::StorePendingEdit()
{
    // With no rows there is no current record to post.
    if (!hasRows())
        return;
    Dataset *list = dbhouse->qxzgx;
    // Putting the current row in edit state and posting it writes whatever the grid holds for that
    // row back through the dataset.
    list->edit();
    list->post();
}

void TFormplxzgx::CheckBox1Click()
{
    // The update below is followed by a reopen, which would drop a value still waiting in the
    // grid, so it is posted first.
    StorePendingEdit();
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    // No where clause: every row is ticked or unticked together, and the coefficients are left as
    // they are.
    q->addSql(QStringLiteral("update x_jzgxb set sfxz= :t0 "));
    q->setParam(QStringLiteral("t0"), CheckBox1->isChecked());
    q->exec();
    // Re-runs the select set up in FormShow, so the grid shows the new ticks.
    dbhouse->qxzgx->open();
}

void TFormplxzgx::Button1Click()
{
    Dataset *q = dbhouse->qdchh;
    q->close();
    q->clearSql();
    // The typed text is wrapped in % on both sides, so "A1" matches "A1", "XA1" and "A1-B".
    q->addSql(QStringLiteral("select * from x_hhb where hh like :hh order by hh collate pinyin "));
    q->setParam(QStringLiteral("hh"), QLatin1Char('%') + Edit1->text() + QLatin1Char('%'));
    q->open();
    PickOptions options;
    options.noRowStyle = PickOptions::NoRowStyle::Silent;
    options.dialogForOneRow = true;
    // The pick callback copies hh from the row q is on into Edit1; q is closed again once
    // PickLookup returns.
    PickLookup(
        q, [this] { return new TFormdchhxx(this); }, [&] { Edit1->setText(q->asString(QStringLiteral("hh"))); },
        options);
    q->close();
}

void TFormplxzgx::spSkinButton1Click()
{
    if (!hasRows())
        return;
    const QString hh = Edit1->text();
    if (hh.isEmpty()) {
        messages().showMessage(QStringLiteral("型号/名称不能为空"));
        Edit1->setFocus();
        return;
    }
    // Rows are read below by index with valueAt, so the row still open in the grid must be posted
    // first or its tick would be missed.
    StorePendingEdit();
    Dataset *list = dbhouse->qxzgx;
    Dataset *count = dbhouse->qcx;
    Dataset *write = dbhouse->qins;
    const auto field = [list](const char *name) { return list->fieldIndex(QLatin1String(name)); };
    // Commit happens only after at least one ticked row was written.
    Transaction transaction;
    int saved = 0;
    // Reads each row by index, so the dataset's current row does not move while saving.
    for (int row = 0; row < list->recordCount(); ++row) {
        if (!list->valueAt(row, field("sfxz")).toBool())
            continue;
        ++saved;
        const QVariant gxbh = list->valueAt(row, field("gxbh"));
        count->close();
        count->clearSql();
        // Counting existing rows for this model and process decides between update and insert; for
        // model "M1", a ticked process "001" already on M1 is updated, while "002" not yet on it
        // is inserted.
        count->addSql(QStringLiteral("select count(*) as expr1001 from sgkgx where hh= :hh and gxbh= :gxbh "));
        count->setParam(QStringLiteral("hh"), hh);
        count->setParam(QStringLiteral("gxbh"), gxbh);
        count->open();
        const bool present = count->asInteger(QStringLiteral("expr1001")) > 0;
        count->close();
        write->close();
        write->clearSql();
        if (present) {
            // An update leaves pyzjh as it was; only an insert takes it from the base process.
            write->addSql(QStringLiteral("update sgkgx set gxmc= :gxmc,gxdj= :gxdj,dw= :dw,xs= :xs "));
            write->addSql(QStringLiteral("  where hh= :hh and gxbh= :gxbh "));
        } else {
            write->addSql(QStringLiteral("insert into sgkgx(hh,gxbh,gxmc,gxdj,pyzjh,dw,xs)"));
            write->addSql(QStringLiteral(" values(:hh,:gxbh,:gxmc,:gxdj,:pyzjh,:dw,:xs)"));
            write->setParam(QStringLiteral("pyzjh"), list->valueAt(row, field("pyzjh")));
        }
        write->setParam(QStringLiteral("hh"), hh);
        write->setParam(QStringLiteral("gxbh"), gxbh);
        write->setParam(QStringLiteral("gxmc"), list->valueAt(row, field("gxmc")));
        // The price comes from gxdj, not from xsdj, and the coefficient from xs as the user left
        // it.
        write->setParam(QStringLiteral("gxdj"), list->valueAt(row, field("gxdj")));
        write->setParam(QStringLiteral("dw"), list->valueAt(row, field("dw")));
        write->setParam(QStringLiteral("xs"), list->valueAt(row, field("xs")));
        write->exec();
    }
    // Nothing ticked saves nothing, and says so: the tool stays open for the ticks.
    if (saved == 0) {
        messages().showMessage(QStringLiteral("没有钩选工序，没有保存任何记录！"));
        return;
    }
    // Committing, then closing the list, then ending with mrYes; the caller relists its models
    // whatever the result.
    transaction.commit();
    messages().showMessage(QStringLiteral("保存成功！"));
    list->close();
    done(ModalResult::mrYes);
}
