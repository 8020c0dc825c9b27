/*
 * A process picker run modally: the grid shows dbhouse->qdcgx, and BitBtn1Click refills it from
 * sgkgx by a name-or-initials pattern and, when the combo box holds one, a model. Each query first
 * resets sfxz to false on the same rows, so the ticks typed in the grid start clear every time.
 * The query runs on each edit of Edit1, on Enter, on a change of the combo box text and on 查询.
 * Enter or a double click on a non-empty grid acts as 选择 (mrYes); 取消 ends with mrNo.
 */
#include "tformdcgx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/modalresult.h"
#include "core/widgets/comboboxfill.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/gridpackview.h"

TFormdcgx::TFormdcgx(QWidget *owner, const QString &model) : FormShownOnce<QDialog>(owner), m_model(model)
{
    setObjectName(QStringLiteral("Formdcgx"));
    setWindowTitle(QStringLiteral("信息查询"));
    resize(760, 520);

    auto *group = new QGroupBox(QStringLiteral("查询条件"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setMaxVisibleItems(30);
    ComboBox1->setMinimumWidth(140);
    BitBtn1 = CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    BitBtn2 = CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("选择"));
    BitBtn3 = CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("取消"));
    auto *hint = new QLabel(QStringLiteral("提示:可以直接用键盘方向键选择好记录后,直接回车就可以了!！"));
    hint->setObjectName(QStringLiteral("Label3"));
    hint->setStyleSheet(QStringLiteral("color: red"));

    auto *filters = new QGridLayout(group);
    filters->addWidget(new QLabel(QStringLiteral("工序名称/拼音助记符")), 0, 0);
    filters->addWidget(Edit1, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("货号/型号")), 0, 2);
    filters->addWidget(ComboBox1, 0, 3);
    filters->addWidget(BitBtn1, 0, 4);
    filters->addWidget(BitBtn2, 0, 5);
    filters->addWidget(BitBtn3, 0, 6);
    filters->addWidget(hint, 1, 0, 1, 7);

    dbgrid3 = new GridPackView;
    dbgrid3->setObjectName(QStringLiteral("dbgrid3"));
    // Only the tick is typed; the process catalogue itself is not edited here.
    dbgrid3->setDataset(dbhouse->qdcgx,
                        {{QStringLiteral("sfxz"), QStringLiteral("选择"), true, false, false, {}, 50},
                         {QStringLiteral("hh"), QStringLiteral("货号/型号"), true, true},
                         {QStringLiteral("gxbh"), QStringLiteral("工序编号"), true, true},
                         {QStringLiteral("gxmc"), QStringLiteral("工序名称"), true, true, false, {}, 200},
                         {QStringLiteral("gxdj"), QStringLiteral("工序单价"), true, true},
                         {QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"), true, true}});
    // The dialog watches the grid's key presses, so that Enter there picks a row instead of moving
    // the current cell.
    dbgrid3->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(dbgrid3, 1);

    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ModalResult::mrYes); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
    connectCommand(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Both statements are re-run on every change of Edit1.
    connectCommand(Edit1, &QLineEdit::textChanged, this, [this] { BitBtn1Click(); });
    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] { BitBtn1Click(); });
    connectCommand(ComboBox1, &QComboBox::currentTextChanged, this, [this] { BitBtn1Click(); });
    connectCommand(dbgrid3, &QAbstractItemView::doubleClicked, this, [this] { dbgrid3DblClick(); });
}

void TFormdcgx::FormShow()
{
    dbgrid3->setFocus(Qt::OtherFocusReason);
    // Filling the list is not a change of the model filter: the caller's list stays.
    const QSignalBlocker blocker(ComboBox1);
    // The blocker keeps currentTextChanged silent while the list is filled and the model set, so
    // showing the dialog runs no query.
    FillComboBox(ComboBox1, dbhouse->qy, QStringLiteral("select distinct hh from sgkgx   "), QStringLiteral("hh"));
    ComboBox1->setEditText(m_model);
    // With a model given, the box is locked and every query keeps the hh clause for that model.
    // Without one, the user may pick any model or none.
    ComboBox1->setEnabled(m_model.isEmpty());
}

void TFormdcgx::BitBtn1Click()
{
    const QString model = ComboBox1->currentText();
    // Example: Edit1 holding ab gives %ab%, matched anywhere in gxmc or pyzjh. An empty Edit1
    // gives %%, which lets every non-null name through.
    const QString pattern = QStringLiteral("%") + Edit1->text() + QStringLiteral("%");
    Dataset *up = dbhouse->qup;
    up->close();
    up->clearSql();
    // The OR sits in parentheses so the optional model clause limits both name tests. The
    // conditions match the select below, so the rows about to be listed are the ones that lose
    // their tick.
    up->addSql(QStringLiteral("update sgkgx set sfxz= :t0 where (gxmc like :gxmc or pyzjh like :pyzjh )  "));
    // An empty model adds no clause and no hh parameter, so the processes of all models are reset
    // and listed.
    if (!model.isEmpty())
        up->addSql(QStringLiteral(" and hh= :hh "));
    up->setParam(QStringLiteral("t0"), false);
    up->setParam(QStringLiteral("gxmc"), pattern);
    up->setParam(QStringLiteral("pyzjh"), pattern);
    if (!model.isEmpty())
        up->setParam(QStringLiteral("hh"), model);
    up->exec();

    Dataset *q = dbhouse->qdcgx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from sgkgx where (gxmc like :gxmc or pyzjh like :pyzjh )  "));
    if (!model.isEmpty())
        q->addSql(QStringLiteral(" and hh= :hh "));
    q->addSql(QStringLiteral("  order by hh collate pinyin ,gxbh "));
    q->setParam(QStringLiteral("gxmc"), pattern);
    q->setParam(QStringLiteral("pyzjh"), pattern);
    if (!model.isEmpty())
        q->setParam(QStringLiteral("hh"), model);
    q->open();
}

void TFormdcgx::dbgrid3DblClick()
{
    // On an empty list, Enter or a double click does nothing rather than choosing.
    if (dbhouse->qdcgx->hasRows())
        BitBtn2->click();
}

bool TFormdcgx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgrid3 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            dbgrid3DblClick();
            // Returning true swallows the key, so the grid never sees this Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
