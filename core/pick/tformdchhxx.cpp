/*
 * Runs the same model query on qdchh as TFormdchh, but with a close box and a titled filter group.
 * The edit runs the query only through "查询", and canPick always allows a pick.
 */
#include "tformdchhxx.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include "core/data/tdbhouse.h"
#include "core/widgets/listgridview.h"

TFormdchhxx::TFormdchhxx(QWidget *owner)
    : PickDialog(owner, dbhouse->qdchh, {{QStringLiteral("hh"), QStringLiteral("型号/产品名称")}}, true)
{
    setWindowTitle(QStringLiteral("型号/名称查询"));
    GroupBox1->setTitle(QStringLiteral("查询条件"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    filterLayout()->addWidget(new QLabel(QStringLiteral("型号/名称"), GroupBox1), 0, 0);
    filterLayout()->addWidget(Edit1, 0, 1);
    DBGrid1->setToolTip(QStringLiteral("双击或回车就可以选择记录"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
}

void TFormdchhxx::Button1Click()
{
    m_dataset->close();
    m_dataset->clearSql();
    // Example: Edit1 holding "A1" binds "%A1%", which matches any model containing A1.
    m_dataset->addSql(QStringLiteral("select * from x_hhb where hh like :hh order by hh collate pinyin "));
    m_dataset->setParam(QStringLiteral("hh"), QStringLiteral("%") + Edit1->text() + QStringLiteral("%"));
    m_dataset->open();
}

// Double click or Enter picks even on an empty grid; PickLookup's hasRows check after mrYes covers
// that case.
bool TFormdchhxx::canPick() const { return true; }
