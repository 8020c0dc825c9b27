/*
 * Maintains the commission staff table ygtcb through the shared dbhouse datasets: qtccx holds the
 * list the grid shows, qdcry feeds the employee picker, qcx counts duplicates, qin inserts, and
 * qup updates or deletes. FormShow, "重填", "保存" and "删除" all end by clearing the edits and
 * reopening the list, while "修改" only reopens the list. Rows are addressed by the iid of the
 * current list row, and done() closes the list whenever the dialog ends.
 */
#include "pay/tformtcygsz.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/messageservice.h"
#include "core/modalresult.h"
#include "core/pick/recordlookups.h"
#include "core/requiredfields.h"
#include "core/text/textformat.h"
#include "core/widgets/buttonedit.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/escapekeepsinput.h"
#include "core/widgets/listgridview.h"
#include "pay/payfieldvalues.h"
#include "pay/tformxgtc.h"

TFormtcygsz::TFormtcygsz(QWidget *parent) : FormShownOnce<QDialog>(parent)
{
    KeepInputOnEscape(this);
    setObjectName(QStringLiteral("Formtcygsz"));
    setWindowTitle(QStringLiteral("提成员工设置"));

    Edit1 = new ButtonEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    // Name and department are filled only by the picker, never typed.
    Edit2->setReadOnly(true);
    Edit3 = NamedEdit(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    Edit4 = NamedEdit(QStringLiteral("Edit4"));
    auto *rateLabel = new QLabel(QStringLiteral("提成率"));
    auto *percent = new QLabel(QStringLiteral("%"));
    // The rate is not asked for: every commission employee is saved with rate 0 and changed with "修改".
    for (QWidget *hidden :
         {static_cast<QWidget *>(Edit4), static_cast<QWidget *>(rateLabel), static_cast<QWidget *>(percent)})
        hidden->hide();

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("员工工号")), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Edit1->button(), 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("员工姓名")), 0, 3);
    fields->addWidget(Edit2, 0, 4);
    fields->addWidget(new QLabel(QStringLiteral("部门名称")), 0, 5);
    fields->addWidget(Edit3, 0, 6);
    fields->addWidget(rateLabel, 0, 7);
    fields->addWidget(Edit4, 0, 8);
    fields->addWidget(percent, 0, 9);

    // buttons[0] to buttons[5] are wired below by this order, so reordering the captions changes
    // what each button does.
    const QList<QPushButton *> buttons =
        NumberedButtons({QStringLiteral("重填"), QStringLiteral("保存"), QStringLiteral("修改"),
                         QStringLiteral("导出Excel"), QStringLiteral("删除"), QStringLiteral("返回")});
    auto *buttonRow = new QHBoxLayout;
    for (QPushButton *button : buttons)
        buttonRow->addWidget(button);
    buttonRow->addStretch();

    DBGrid1 = new ListGridView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is bound to qtccx, so each reopenList() refreshes what it shows; the rows also
    // carry iid and tcl, which are read below though not shown.
    DBGrid1->setDataset(dbhouse->qtccx, {
                                            {QStringLiteral("ygbh"), QStringLiteral("员工编号")},
                                            {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
                                            {QStringLiteral("bmmc"), QStringLiteral("部门名称")},
                                        });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonRow);
    layout->addWidget(DBGrid1, 1);
    resize(640, 420);

    connectCommand(Edit1->button(), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectCommand(buttons[0], &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    ConnectSaveForNext(buttons[1], Edit1, [this] { return spSkinButton2Click(); });
    connectCommand(buttons[2], &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    connectCommand(buttons[3], &QPushButton::clicked, this, [this] { ExportGridToXlsAll(DBGrid1); });
    connectCommand(buttons[4], &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
    connectCommand(buttons[5], &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

void TFormtcygsz::FormShow() { spSkinButton1Click(); }

void TFormtcygsz::done(int result)
{
    // qtccx is a shared dataset, so it is closed on every way the dialog ends, whether through
    // "返回" or the close box.
    runCommand([] { dbhouse->qtccx->close(); });
    QDialog::done(result);
}

void TFormtcygsz::reopenList()
{
    Dataset *list = dbhouse->qtccx;
    // Closed before its SQL is replaced and reopened, so after each insert, update or delete the
    // rows shown follow the table.
    list->close();
    list->clearSql();
    // Sorted by employee number, then by name with the pinyin collation.
    list->addSql(QStringLiteral("select * from ygtcb order by ygbh,ygxm collate pinyin "));
    list->open();
}

// "重填"
void TFormtcygsz::spSkinButton1Click()
{
    // Edit4 is cleared too, so the next save again finds it empty and stores rate 0.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(Edit1), Edit2, Edit3, Edit4})
        edit->clear();
    reopenList();
}

// ">>>": the focus stays where it is.
void TFormtcygsz::BitBtn1Click()
{
    Dataset *q = dbhouse->qdcry;
    PickEmployee(
        this, Edit1->text() + QLatin1Char('%'),
        [&] {
            // Copies number, name and department from qdcry's current row when a row is chosen.
            Edit1->setText(q->asString(QStringLiteral("ygbh")));
            Edit2->setText(q->asString(QStringLiteral("ygxm")));
            Edit3->setText(q->asString(QStringLiteral("bmmc")));
        },
        nullptr);
}

// "保存": at most one row per employee number.
bool TFormtcygsz::spSkinButton2Click()
{
    RequireFilled({{Edit1, QStringLiteral("员工工号不能为空！")}, {Edit2, QStringLiteral("员工姓名不能为空！")}});
    if (Edit4->text().isEmpty())
        Edit4->setText(QStringLiteral("0"));
    const double tcl = FieldNumber(Edit4, QStringLiteral("提成率"));
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    // Counts the rows with this number; expr1001 is the alias read back below.
    q->addSql(QStringLiteral("select count(*) as expr1001 from ygtcb where ygbh= :ygbh "));
    q->setParam(QStringLiteral("ygbh"), Edit1->text());
    q->open();
    const int existing = q->asInteger(QStringLiteral("expr1001"));
    q->close();
    // Any existing row blocks the insert, which keeps at most one row per number; the refusal
    // comes before qin is touched.
    if (existing != 0)
        Refuse(Edit1, QStringLiteral("存在相同的员工编号，不能保存！"));
    Dataset *ins = dbhouse->qin;
    ins->close();
    ins->clearSql();
    ins->addSql(QStringLiteral("insert into ygtcb(ygbh,ygxm,bmmc,tcl)"));
    ins->addSql(QStringLiteral(" values(:ygbh,:ygxm,:bmmc,:tcl)"));
    ins->setParam(QStringLiteral("ygbh"), Edit1->text());
    ins->setParam(QStringLiteral("ygxm"), Edit2->text());
    ins->setParam(QStringLiteral("bmmc"), TextFormat::nonNullText(Edit3->text()));
    ins->setParam(QStringLiteral("tcl"), tcl);
    ins->exec();
    // Clears the edits and reopens the list so the new row shows.
    spSkinButton1Click();
    return true;
}

// "修改": the rate of the current row.
void TFormtcygsz::spSkinButton3Click()
{
    Dataset *list = dbhouse->qtccx;
    // With no rows there is no current row to edit.
    if (!list->hasRows())
        return;
    TFormxgtc dialog(this);
    dialog.setEmployee(list->asString(QStringLiteral("ygbh")), list->asString(QStringLiteral("ygxm")),
                       list->asString(QStringLiteral("tcl")));
    if (dialog.exec() != ModalResult::mrYes)
        return;
    // The value converted when "确定" closed the dialog.
    const double tcl = dialog.rate();
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("update ygtcb set tcl= :tcl where iid= :iid "));
    q->setParam(QStringLiteral("tcl"), tcl);
    q->setParam(QStringLiteral("iid"), list->asInteger(QStringLiteral("iid")));
    q->exec();
    // Only the list reopens; the entry edits keep their text.
    reopenList();
}

// "删除"
void TFormtcygsz::spSkinButton5Click()
{
    Dataset *list = dbhouse->qtccx;
    // An empty list and a "no" answer both return here without touching the table.
    if (!list->hasRows() || !messages().ask(QStringLiteral("您确定要删除你选择的这条记录吗？"), QStringLiteral("询问")))
        return;
    Dataset *q = dbhouse->qup;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("delete from ygtcb where iid= :iid "));
    q->setParam(QStringLiteral("iid"), list->asInteger(QStringLiteral("iid")));
    q->exec();
    spSkinButton1Click();
}
