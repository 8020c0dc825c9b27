/*
 * A tool window over the grid that collects a search text, a column, a match kind, a direction and
 * a case option, and passes them to GridPackView::findNext. prepare() rebuilds the column list
 * from the columns the grid shows now, so column changes appear only after it runs. bFindNextClick
 * reads the controls and shows a message when nothing is found.
 */
#include "gridpackfinddialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/command.h"
#include "core/messageservice.h"
#include "core/widgets/gridpackview.h"

GridPackFindDialog::GridPackFindDialog(GridPackView *grid) : QDialog(grid, Qt::Tool), m_grid(grid)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("查找"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("cbTextToFind"));
    m_column = new QComboBox(this);
    m_column->setObjectName(QStringLiteral("cbFindIn"));
    m_match = new QComboBox(this);
    m_match->setObjectName(QStringLiteral("cbMatchType"));
    // bFindNextClick casts the selected index to GridPackView::MatchKind, so these items must stay
    // in that enum's order.
    m_match->addItems({QStringLiteral("任意部分"), QStringLiteral("整个字段"), QStringLiteral("字段开始")});
    m_direction = new QComboBox(this);
    m_direction->setObjectName(QStringLiteral("cbDirection"));
    // Index 0, 向下, is passed to findNext as searching forward.
    m_direction->addItems({QStringLiteral("向下"), QStringLiteral("向上")});
    m_case = new QCheckBox(QStringLiteral("区分大小写"), this);
    m_case->setObjectName(QStringLiteral("cbCaseSensitive"));
    auto *findNext = new QPushButton(QStringLiteral("查找下一个"), this);
    findNext->setObjectName(QStringLiteral("bFindNext"));
    // Enter in the fields presses find next.
    findNext->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("bCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("查找内容"), m_text);
    form->addRow(QStringLiteral("查找范围"), m_column);
    form->addRow(QStringLiteral("匹配"), m_match);
    form->addRow(QStringLiteral("方向"), m_direction);
    form->addRow(QString(), m_case);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(findNext);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connectCommand(findNext, &QPushButton::clicked, this, [this] { bFindNextClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void GridPackFindDialog::prepare()
{
    const int previous = m_column->currentIndex();
    m_column->clear();
    // The data -1 means all columns; every other item carries its model column, so hidden columns
    // are skipped without renumbering the rest.
    m_column->addItem(QStringLiteral("全部列"), -1);
    for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
        if (!m_grid->isColumnHidden(c))
            m_column->addItem(m_grid->model()->headerData(c, Qt::Horizontal).toString(), c);
    }
    // The earlier choice is kept by position while it is still in range. Otherwise the first item,
    // 全部列, is chosen, as it is when the box was empty (index -1). Example: previous 3 with a count
    // of 3 gives index 0.
    m_column->setCurrentIndex(qMax(0, previous < m_column->count() ? previous : 0));
    m_text->setFocus();
}

void GridPackFindDialog::bFindNextClick()
{
    // An empty text searches nothing and shows no message.
    if (m_text->text().isEmpty())
        return;
    const auto match = static_cast<GridPackView::MatchKind>(m_match->currentIndex());
    if (!m_grid->findNext(m_text->text(), m_column->currentData().toInt(), match,
                          m_case->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive,
                          m_direction->currentIndex() == 0))
        messages().showMessage(QStringLiteral("找不到“%1”").arg(m_text->text()));
}
