/*
 * Maintains the x_ccje brackets (bonus je paid between amounts fw1 and fw2) in a grid over
 * dbhouse->qccsz, together with a checkbox stored in Global->s_sfcc. Adding and editing both go
 * through the TFormxzccsz dialog, and deleting goes through the ListScreen helper. After each of
 * these the list is re-queried by reopenList. The checkbox writes the settings file on every
 * click.
 */
#include "pay/tformccjegl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/closescreen.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/files/gridexport.h"
#include "core/text/textformat.h"
#include "core/text/tglobal.h"
#include "core/widgets/dialoglayout.h"
#include "core/widgets/listgridview.h"
#include "core/widgets/wheeltogridfilter.h"
#include "pay/tformxzccsz.h"

// The base gets qccsz, the same dataset the grid shows and reopenList re-queries.
TFormccjegl::TFormccjegl(QWidget *parent) : ListScreen(dbhouse->qccsz, parent)
{
    setObjectName(QStringLiteral("Formccjegl"));
    setWindowTitle(QStringLiteral("超产金额设置"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    auto *hint = new QLabel(QStringLiteral("提示：要添加记录请先点击“新增”按钮！"));
    hint->setStyleSheet(QStringLiteral("color: red"));
    QPushButton *back = CommandButton(QStringLiteral("spSkinButton1"), QStringLiteral("返回"));
    QPushButton *add = CommandButton(QStringLiteral("spSkinButton2"), QStringLiteral("新增"));
    QPushButton *remove = CommandButton(QStringLiteral("spSkinButton3"), QStringLiteral("删除"));
    QPushButton *exportXls = CommandButton(QStringLiteral("spSkinButton4"), QStringLiteral("导出Excel"));
    QPushButton *edit = CommandButton(QStringLiteral("spSkinButton5"), QStringLiteral("修改"));
    auto *switchBox = new QGroupBox(QStringLiteral("是否启用超产有超产金额"));
    switchBox->setObjectName(QStringLiteral("GroupBox1"));
    cb1 = new QCheckBox(QStringLiteral("启用超产有超产金额"));
    cb1->setObjectName(QStringLiteral("cb1"));
    auto *switchLayout = new QHBoxLayout(switchBox);
    switchLayout->addWidget(cb1);

    auto *top = new QHBoxLayout;
    top->addWidget(hint);
    // On screen the buttons run add, edit, delete, export, back, which is not the order they were
    // created in.
    for (QPushButton *button : {add, edit, remove, exportXls, back})
        top->addWidget(button);
    top->addWidget(switchBox);
    top->addStretch();

    DBGrid1 = new ListGridView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(dbhouse->qccsz, {
                                            {QStringLiteral("je"), QStringLiteral("超产奖")},
                                            {QStringLiteral("fw1"), QStringLiteral("开始金额")},
                                            {QStringLiteral("fw2"), QStringLiteral("结束金额")},
                                        });
    // The filter is installed here by hand because this screen does not use PayScreen's
    // finishGrids.
    new WheelToGridFilter(this, {DBGrid1});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);

    connectCommand(cb1, &QCheckBox::clicked, this, [this] { cb1Click(); });
    connectCommand(back, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    connectCommand(add, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connectCommand(remove, &QPushButton::clicked, this, [this] { spSkinButton3Click(); });
    connectCommand(exportXls, &QPushButton::clicked, this, [this] { ExportGridToXlsAll(DBGrid1); });
    connectCommand(edit, &QPushButton::clicked, this, [this] { spSkinButton5Click(); });
}

void TFormccjegl::FormShow()
{
    reopenList();
    // Only the exact text "是" checks the box; any other stored value, empty included, shows it
    // unchecked.
    cb1->setChecked(Global->s_sfcc == QStringLiteral("是"));
}

void TFormccjegl::reopenList()
{
    Dataset *list = dbhouse->qccsz;
    list->close();
    list->clearSql();
    // Sorted by bonus amount ascending, so the brackets list from the smallest je up.
    list->addSql(QStringLiteral("select * from x_ccje order by je "));
    list->open();
}

// The switch is written to the settings file at once.
void TFormccjegl::cb1Click()
{
    // The setting holds "是" or "否" rather than a boolean, matching what FormShow compares against.
    Global->s_sfcc = cb1->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
    Global->SaveSettings();
}

// "新增"
void TFormccjegl::spSkinButton2Click()
{
    {
        // The dialog lives in its own block so it is destroyed before the list is re-read.
        TFormxzccsz dialog(this);
        // Three empty strings open the dialog blank for a new bracket.
        dialog.setBracket(QString(), QString(), QString());
        dialog.exec();
    }
    reopenList();
}

// "删除"
void TFormccjegl::spSkinButton3Click()
{
    // The list is re-queried only when a row was actually deleted. A No answer, or an empty list,
    // leaves it as it was.
    if (deleteCurrentAfterAsking(QStringLiteral("x_ccje")))
        reopenList();
}

// "修改": the dialog saves by bonus amount, so a changed amount adds a bracket beside the old one.
void TFormccjegl::spSkinButton5Click()
{
    // With an empty list no dialog opens.
    if (!hasRows())
        return;
    {
        Dataset *list = dbhouse->qccsz;
        TFormxzccsz dialog(this);
        // The current row's je, fw1 and fw2 are read before exec(), because reopenList afterwards
        // moves the dataset.
        dialog.setBracket(TextFormat::numberText(list->asFloat(QStringLiteral("je"))),
                          TextFormat::numberText(list->asFloat(QStringLiteral("fw1"))),
                          TextFormat::numberText(list->asFloat(QStringLiteral("fw2"))));
        dialog.exec();
    }
    // The list is re-queried whether the dialog saved or was cancelled.
    reopenList();
}
