/*
 * Picks an order from qdcdd. The constructor adds the order/customer, date-range and completion
 * filters and a hint. Button1Click rebuilds the statement from whichever filters are filled, and
 * canPick allows a pick whenever the query is open. PickOrder is the entry point: it presets the
 * dates and the search, runs the query once before the dialog shows, and copies only on mrYes with
 * rows.
 */
#include "tformdcddcx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "core/data/tdbhouse.h"
#include "core/modalresult.h"
#include "core/text/textformat.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/wheeltogridfilter.h"

TFormdcddcx::TFormdcddcx(QWidget *owner)
    : PickDialog(owner, dbhouse->qdcdd,
                 {{QString(), QStringLiteral("序号")},
                  {QStringLiteral("htbh"), QStringLiteral("合同/订单号")},
                  {QStringLiteral("khmc"), QStringLiteral("客户名称")},
                  {QStringLiteral("hh"), QStringLiteral("产品名称/型号")},
                  {QStringLiteral("zsl"), QStringLiteral("下单数量")},
                  {QStringLiteral("drq"), QStringLiteral("登记日期")},
                  {QStringLiteral("jhrq"), QStringLiteral("交货日期")},
                  {QStringLiteral("sfwc"), QStringLiteral("是否完成")},
                  {QStringLiteral("bzsm"), QStringLiteral("备注")}},
                 false)
{
    setWindowTitle(QStringLiteral("订单记录查询"));
    GroupBox1->setTitle(QStringLiteral("查询条件"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new DateEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit3 = new DateEdit(GroupBox1);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->button()->setObjectName(QStringLiteral("BitBtn2"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("所有"), QStringLiteral("是"), QStringLiteral("否")});

    QGridLayout *filters = filterLayout();
    filters->addWidget(new QLabel(QStringLiteral("合同/订单号"), GroupBox1), 0, 0);
    filters->addWidget(Edit1, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("客用户称"), GroupBox1), 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("是否完成"), GroupBox1), 0, 3);
    filters->addWidget(ComboBox1, 0, 4);
    filters->addWidget(new QLabel(QStringLiteral("登记日期从"), GroupBox1), 1, 0);
    filters->addWidget(Edit2->withButton(GroupBox1), 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("到"), GroupBox1), 1, 2);
    // Edit3 spans two columns so the second filter row reaches the combo box's column.
    filters->addWidget(Edit3->withButton(GroupBox1), 1, 3, 1, 2);
    HintLabel->setText(QStringLiteral("提示:可以直接用键盘方向键选择好记录后,直接回车就可以了!！"));
    HintLabel->show();
    new WheelToGridFilter(this, {DBGrid1});
    resize(820, 460);
}

bool TFormdcddcx::PickOrder(QWidget *owner, const std::function<void()> &copy, const QString &search)
{
    bool copied = false;
    {
        // The inner block deletes the dialog before qdcdd is closed; copy runs while both still
        // exist.
        const std::unique_ptr<TFormdcddcx> dialog(new TFormdcddcx(owner));
        dialog->setRecentDates();
        dialog->m_search = search;
        dialog->Edit1->setText(search);
        // Clicking "查询" before exec fills the grid, so the dialog opens on results for the preset
        // search over the last 90 days.
        dialog->Button1->click();
        // canPick only tests that the query is open, so this row count is what stops "选择" on an
        // empty list from copying.
        if (dialog->exec() == ModalResult::mrYes && dbhouse->qdcdd->recordCount() > 0) {
            copy();
            copied = true;
        }
    }
    // qdcdd is closed whether the dialog was picked from or cancelled.
    dbhouse->qdcdd->close();
    return copied;
}

void TFormdcddcx::setRecentDates()
{
    const QDate today = QDate::currentDate();
    // Both bounds are stored as text; Button1Click parses them back with
    // TextFormat::parseDateTime.
    Edit2->setText(TextFormat::dateText(today.addDays(-90)));
    Edit3->setText(TextFormat::dateText(today));
}

// The show puts m_search back into Edit1, replacing anything put into Edit1 after it was set.
void TFormdcddcx::FormShow() { Edit1->setText(m_search); }

void TFormdcddcx::Button1Click()
{
    // Wrapping the text in % on both sides matches it anywhere in htbh or khmc; an empty Edit1
    // gives "%%", which matches any non-null value.
    const QString like = QStringLiteral("%") + Edit1->text() + QStringLiteral("%");
    m_dataset->close();
    m_dataset->clearSql();
    m_dataset->addSql(QStringLiteral("select * from x_ddb where (htbh like :htbh or khmc like :khmc ) "));
    m_dataset->setParam(QStringLiteral("htbh"), like);
    m_dataset->setParam(QStringLiteral("khmc"), like);
    // Each date bound is added only when its edit holds text; an empty edit leaves that side of
    // the range open.
    if (!Edit2->text().isEmpty()) {
        m_dataset->addSql(QStringLiteral(" and drq>= :rq0 "));
        m_dataset->setParam(QStringLiteral("rq0"), TextFormat::parseDateTime(Edit2->text()));
    }
    if (!Edit3->text().isEmpty()) {
        m_dataset->addSql(QStringLiteral(" and drq<= :rq1 "));
        m_dataset->setParam(QStringLiteral("rq1"), TextFormat::parseDateTime(Edit3->text()));
    }
    // "所有" adds no condition; otherwise the combo text itself, "是" or "否", is compared with sfwc.
    if (ComboBox1->currentText() != QStringLiteral("所有")) {
        m_dataset->addSql(QStringLiteral(" and sfwc= :sfwc "));
        m_dataset->setParam(QStringLiteral("sfwc"), ComboBox1->currentText());
    }
    // The order clause is added last because the optional conditions are appended before it.
    m_dataset->addSql(QStringLiteral(" order by htbh,drq"));
    m_dataset->open();
}

// Allows a pick whenever the query is open, even with zero rows.
bool TFormdcddcx::canPick() const { return m_dataset->isOpen(); }
