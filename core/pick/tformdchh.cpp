/*
 * Picks a product model from qdchh. The one edit feeds Button1Click, which reopens the query for
 * models containing the text in pinyin order. canPick needs at least one row. Enter in the edit
 * runs the same query as "查询".
 */
#include "tformdchh.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/widgets/listgridview.h"

TFormdchh::TFormdchh(QWidget *owner)
    : PickDialog(owner, dbhouse->qdchh, {{QStringLiteral("hh"), QStringLiteral("型号/产品名称")}}, false)
{
    setWindowTitle(QStringLiteral("信息查询"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    filterLayout()->addWidget(new QLabel(QStringLiteral("请输入型号/产品名称"), GroupBox1), 0, 0);
    filterLayout()->addWidget(Edit1, 0, 1);
    HintLabel->setText(QStringLiteral("提示:可以直接用键盘方向键选择好记录后,直接回车就可以了!！"));
    HintLabel->show();
    DBGrid1->setToolTip(QStringLiteral("双击或回车就可以选择记录"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    // No button is a default button, so Enter in the edit runs the query without also pressing a
    // button.
    connectCommand(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
}

void TFormdchh::Button1Click()
{
    m_dataset->close();
    m_dataset->clearSql();
    m_dataset->addSql(QStringLiteral("select * from x_hhb where hh like :hh order by hh collate pinyin   "));
    m_dataset->setParam(QStringLiteral("hh"), QStringLiteral("%") + Edit1->text() + QStringLiteral("%"));
    m_dataset->open();
}

// An empty result refuses double click and Enter; the "选择" button itself is not checked against
// canPick.
bool TFormdchh::canPick() const { return m_dataset->recordCount() > 0; }
