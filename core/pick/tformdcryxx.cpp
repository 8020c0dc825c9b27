/*
 * Picks an employee from qdcry, with a close box. The name edit and the department combo both
 * rerun the query as they change. FormShow fills the combo with ryk's distinct departments while
 * its signals are blocked, so filling it does not rerun the query. canPick needs at least one row.
 * The show does not requery, so the grid opens on what the caller loaded.
 */
#include "tformdcryxx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/widgets/comboboxfill.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/wheeltogridfilter.h"

TFormdcryxx::TFormdcryxx(QWidget *owner)
    : PickDialog(owner, dbhouse->qdcry,
                 {{QString(), QStringLiteral("序号")},
                  {QStringLiteral("ygbh"), QStringLiteral("员工编号")},
                  {QStringLiteral("ygxm"), QStringLiteral("员工姓名")},
                  {QStringLiteral("pyzjh"), QStringLiteral("拼音助记符")},
                  {QStringLiteral("bmmc"), QStringLiteral("部门名称")},
                  {QStringLiteral("jsdj"), QStringLiteral("计时单价")}},
                 true)
{
    setWindowTitle(QStringLiteral("信息查询"));
    GroupBox1->setTitle(QStringLiteral("查询条件"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable with NoInsert: typed text filters by department without adding an entry to the
    // list.
    ComboBox1->setEditable(true);
    ComboBox1->setMaxVisibleItems(30);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    filterLayout()->addWidget(new QLabel(QStringLiteral("员工姓名/拼音助记符"), GroupBox1), 0, 0);
    filterLayout()->addWidget(Edit1, 0, 1);
    filterLayout()->addWidget(new QLabel(QStringLiteral("部门"), GroupBox1), 0, 2);
    filterLayout()->addWidget(ComboBox1, 0, 3);
    HintLabel->setText(QStringLiteral("提示：直接用键盘方向键选择好记录后，再回车！"));
    HintLabel->show();
    DBGrid1->setToolTip(QStringLiteral("双击或回车就可以选择记录"));
    new WheelToGridFilter(this, {DBGrid1});

    // Every keystroke reruns the query; returnPressed runs it again with the same text.
    connectCommand(Edit1, &QLineEdit::textChanged, this, [this] { Button1Click(); });
    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connectCommand(ComboBox1, &QComboBox::currentTextChanged, this, [this] { Button1Click(); });
}

void TFormdcryxx::FormShow()
{
    // The blocker holds until FormShow returns, so filling and clearing the combo emit no
    // currentTextChanged, and the caller's rows stay in the grid.
    const QSignalBlocker blocker(ComboBox1);
    FillComboBox(ComboBox1, dbhouse->qcx, QStringLiteral("select distinct bmmc  from ryk "), QStringLiteral("bmmc"));
    // Index -1 and an empty edit text leave no department chosen, so the first query has no bmmc
    // condition.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->clearEditText();
}

void TFormdcryxx::Button1Click()
{
    // Name and initials are matched anywhere in the field; the employee number is not searched
    // here, unlike in PickEmployee.
    const QString like = QStringLiteral("%") + Edit1->text() + QStringLiteral("%");
    m_dataset->close();
    m_dataset->clearSql();
    m_dataset->addSql(QStringLiteral("select * from ryk where (ygxm like :ygxm or pyzjh like :pyzjh) "));
    m_dataset->setParam(QStringLiteral("ygxm"), like);
    m_dataset->setParam(QStringLiteral("pyzjh"), like);
    // An empty combo text means all departments; otherwise the text, typed or chosen, must equal
    // bmmc exactly.
    if (!ComboBox1->currentText().isEmpty()) {
        m_dataset->addSql(QStringLiteral(" and bmmc= :bmmc  "));
        m_dataset->setParam(QStringLiteral("bmmc"), ComboBox1->currentText());
    }
    m_dataset->addSql(QStringLiteral("  order by ygxm collate pinyin"));
    m_dataset->open();
}

bool TFormdcryxx::canPick() const { return m_dataset->recordCount() > 0; }
