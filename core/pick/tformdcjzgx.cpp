/*
 * Picks a base process from qdcjz, with a close box. When "查询" runs, its one edit is matched
 * against the start of the process number, name and initials. canPick needs an open query with
 * rows.
 */
#include "tformdcjzgx.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/data/tdbhouse.h"
#include "core/widgets/listgridview.h"

TFormdcjzgx::TFormdcjzgx(QWidget *owner)
    : PickDialog(owner, dbhouse->qdcjz,
                 {{QStringLiteral("gxbh"), QStringLiteral("工序编号")},
                  {QStringLiteral("gxmc"), QStringLiteral("工序名称")},
                  {QStringLiteral("dw"), QStringLiteral("单位")},
                  {QStringLiteral("gxdj"), QStringLiteral("工序单价")},
                  {QStringLiteral("pyzjh"), QStringLiteral("拼音助记符")}},
                 true)
{
    setWindowTitle(QStringLiteral("基础工序信息"));
    GroupBox1->setTitle(QStringLiteral("查询条件"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    filterLayout()->addWidget(new QLabel(QStringLiteral("工序名称编号/拼音助记符"), GroupBox1), 0, 0);
    filterLayout()->addWidget(Edit1, 0, 1);
}

void TFormdcjzgx::Button1Click()
{
    // Only a trailing % is added, so "gx" matches "gx01" but not "agx"; empty text becomes "%",
    // which matches any non-null value.
    const QString prefix = Edit1->text() + QStringLiteral("%");
    m_dataset->close();
    m_dataset->clearSql();
    m_dataset->addSql(QStringLiteral("select * from x_jzgxb where gxbh like :gxbh or gxmc like :gxmc or pyzjh like "
                                     ":pyzjh order by gxbh,gxmc collate pinyin  "));
    m_dataset->setParam(QStringLiteral("gxbh"), prefix);
    m_dataset->setParam(QStringLiteral("gxmc"), prefix);
    m_dataset->setParam(QStringLiteral("pyzjh"), prefix);
    m_dataset->open();
}

// isOpen is tested before recordCount, so a closed query never picks.
bool TFormdcjzgx::canPick() const { return m_dataset->isOpen() && m_dataset->recordCount() > 0; }
