/*
 * Builds the filter widgets of an order list once. row() lays them out for the screen, and open()
 * passes their current texts to OpenOrderList. The widgets are made without a parent and are
 * reparented when the layout that row() returns is installed on a widget.
 */
#include "orderlistfilters.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "basicdata/orderlist.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/dialoglayout.h"

OrderListFilters::OrderListFilters()
{
    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit2 = NamedEdit(QStringLiteral("Edit2"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Adding to the empty box selects 所有 first, and OpenOrderList treats 所有 as no done-state
    // condition.
    ComboBox1->addItems({QStringLiteral("所有"), QStringLiteral("是"), QStringLiteral("否")});
    Edit3 = new DateEdit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->button()->setObjectName(QStringLiteral("BitBtn1"));
    Edit4 = new DateEdit;
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->button()->setObjectName(QStringLiteral("BitBtn2"));
    Edit3->setNextFocus(Edit4);
}

QHBoxLayout *OrderListFilters::row(const QString &numberCaption) const
{
    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(numberCaption));
    filter->addWidget(Edit1);
    filter->addWidget(new QLabel(QStringLiteral("产品名称/型号")));
    filter->addWidget(Edit2);
    filter->addWidget(new QLabel(QStringLiteral("是否完成")));
    filter->addWidget(ComboBox1);
    filter->addWidget(new QLabel(QStringLiteral("登记日期从")));
    filter->addWidget(Edit3);
    filter->addWidget(Edit3->button());
    filter->addWidget(new QLabel(QStringLiteral("到")));
    filter->addWidget(Edit4);
    filter->addWidget(Edit4->button());
    filter->addStretch();
    return filter;
}

void OrderListFilters::open() const
{
    // ComboBox1's text is passed as it is, so 所有 turns the done filter off and 是 or 否 filters on
    // that exact value.
    OpenOrderList(Edit1->text(), Edit2->text(), ComboBox1->currentText(), Edit3->text(), Edit4->text());
}
