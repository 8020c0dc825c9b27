/*
 * Adds product names or models one at a time. Saving needs a non-empty name, passes it to
 * RegisterModel, reloads qhhcx sorted by pinyin collation and moves it to the last row. It then
 * empties the edit and returns true, so the dialog stays open for the next name.
 */
#include "tformxzhh.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "basicdata/modelregistry.h"
#include "core/command.h"
#include "core/data/tdbhouse.h"
#include "core/modalresult.h"
#include "core/requiredfields.h"
#include "core/widgets/dialoglayout.h"

TFormxzhh::TFormxzhh(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formxzhh"));
    setWindowTitle(QStringLiteral("新增产品名称/型号"));

    Edit1 = NamedEdit(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(240);
    const QList<QPushButton *> buttons = LayOutDialog(this, FieldGrid({{QStringLiteral("产品名称/型号"), Edit1}}),
                                                      {QStringLiteral("保存"), QStringLiteral("返回")});
    QPushButton *spSkinButton1 = buttons[0];
    QPushButton *spSkinButton2 = buttons[1];

    ConnectSaveForNext(spSkinButton1, Edit1, [this] { return spSkinButton1Click(); });
    connectCommand(spSkinButton2, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

bool TFormxzhh::spSkinButton1Click()
{
    RequireFilled({{Edit1, QStringLiteral("新增货号不能为空！")}});
    RegisterModel(Edit1->text());
    Dataset *q = dbhouse->qhhcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_hhb order by hh collate pinyin "));
    q->open();
    // After the reload the shared model dataset sits on its final row.
    q->last();
    // The edit is emptied only after the name has been registered and the list reloaded.
    Edit1->clear();
    return true;
}
