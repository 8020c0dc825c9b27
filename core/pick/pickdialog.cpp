/*
 * Builds the shared pick frame and routes its input. The constructor lays out the filter group,
 * the hint and the grid, and wires the three buttons. The event filter turns Enter on the grid,
 * and double clicks on the grid's viewport, into DBGrid1DblClick, which asks the subclass's
 * canPick before pressing "选择". showEvent centres the dialog and runs the subclass's FormShow
 * before the grid takes the focus. Every way out ends through done with one ModalResult value.
 */
#include "pickdialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/command.h"
#include "core/modalresult.h"
#include "core/widgets/escapekeepsinput.h"
#include "core/widgets/listgridview.h"

PickDialog::PickDialog(QWidget *owner, Dataset *dataset, const QList<GridColumn> &columns, bool closeBox)
    : QDialog(owner), m_dataset(dataset)
{
    // With closeBox false, CustomizeWindowHint with only the title hint leaves the title bar
    // without a close button.
    if (!closeBox)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // m_filters has no widget until the group box's layout takes it below; subclasses fill it
    // through filterLayout.
    m_filters = new QGridLayout;
    Button1 = new QPushButton(QStringLiteral("查询"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("选择"), GroupBox1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("取消"), GroupBox1);
    Button3->setObjectName(QStringLiteral("Button3"));
    // None of the buttons is a cancel button: Esc does nothing.
    KeepInputOnEscape(this);
    // No default button: Enter belongs to the edits and the grid, never to the dialog.
    for (QPushButton *button : {Button1, Button2, Button3})
        button->setAutoDefault(false);
    auto *groupLayout = new QHBoxLayout(GroupBox1);
    groupLayout->addLayout(m_filters, 1);
    groupLayout->addWidget(Button1);
    groupLayout->addWidget(Button2);
    groupLayout->addWidget(Button3);

    HintLabel = new QLabel(this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    HintLabel->setStyleSheet(QStringLiteral("color: red;"));
    HintLabel->hide();

    DBGrid1 = new ListGridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(dataset, columns);
    // Key presses go to the grid widget itself, so the Enter check filters the grid rather than
    // its viewport.
    DBGrid1->installEventFilter(this);
    // A double click anywhere in the grid, also below the last row, counts.
    DBGrid1->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(HintLabel);
    layout->addWidget(DBGrid1, 1);
    resize(640, 420);

    // Only the query button runs through connectCommand; the other two just end the modal loop
    // with mrYes or mrNo.
    connectCommand(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(ModalResult::mrYes); });
    connect(Button3, &QPushButton::clicked, this, [this] { done(ModalResult::mrNo); });
}

// Enter and double click both end up here; when canPick refuses, the event has still been
// consumed.
void PickDialog::DBGrid1DblClick()
{
    if (canPick())
        Button2->click();
}

bool PickDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is swallowed even when canPick says no, so the grid never handles Enter itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            DBGrid1DblClick();
            return true;
        }
    }
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        DBGrid1DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PickDialog::reject()
{
    // Reached only by closing the window.
    done(ModalResult::mrCancel);
}

void PickDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show sent by the window system skips centring and FormShow, so they run only when the
    // program shows the dialog.
    if (event->spontaneous())
        return;
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // FormShow runs after the base show handling; the grid takes the focus last, so focus set in
    // FormShow does not stay.
    runCommand([this] { FormShow(); });
    DBGrid1->setFocus();
}
