#include "dialoglayout.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/escapekeepsinput.h"

QLineEdit *NamedEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPushButton *CommandButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QList<QPushButton *> NumberedButtons(const QStringList &captions)
{
    QList<QPushButton *> buttons;
    for (const QString &caption : captions)
        buttons.append(CommandButton(QStringLiteral("spSkinButton%1").arg(buttons.size() + 1), caption));
    return buttons;
}

QGridLayout *FieldGrid(const QList<std::pair<QString, QWidget *>> &rows)
{
    auto *grid = new QGridLayout;
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(new QLabel(rows[row].first), row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    return grid;
}

QList<QPushButton *> LayOutDialog(QDialog *dialog, QLayout *fields, const QStringList &captions)
{
    const QList<QPushButton *> buttons = NumberedButtons(captions);
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    layout->addLayout(row);
    if (!captions.contains(QStringLiteral("取消")))
        KeepInputOnEscape(dialog);
    return buttons;
}

void KeepRoomWhenHidden(const QList<QWidget *> &widgets)
{
    for (QWidget *w : widgets) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
}
