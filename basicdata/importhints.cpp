/*
 * Builds the two red hint lines of the import dialogs as labels in a new vertical layout, which
 * the caller adds to its own layout.
 */
#include "importhints.h"

#include <QLabel>
#include <QVBoxLayout>

QVBoxLayout *ImportHintLines(QWidget *parent)
{
    auto *lines = new QVBoxLayout;
    int n = 1;
    for (const char *text :
         {"提示：基础资料导入的主要功能是：将事先以Excel编辑好的固定格式导入到软件相应的资料档案中，请严格参照",
          "上方的样例格式进行编辑后再导入,如格式不同，则会发生数据导入错误！"}) {
        auto *hint = new QLabel(QString::fromUtf8(text), parent);
        // The labels are named HintLabel1 and HintLabel2, in text order.
        hint->setObjectName(QStringLiteral("HintLabel%1").arg(n++));
        hint->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        lines->addWidget(hint);
    }
    return lines;
}
