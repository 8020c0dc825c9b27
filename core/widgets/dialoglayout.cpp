/*
 * Builders the dialogs share: named edits, buttons that are not the default, edit widths fitted to
 * a sample text, a labelled field grid, a standard dialog layout, save-and-next wiring, and
 * widgets that keep their room while hidden. LayOutDialog gets its buttons from NumberedButtons,
 * which builds each one with CommandButton. FieldGrid sizes its edits through FitFieldTo. The
 * pointer form of ConnectSaveForNext passes its widget to the function form.
 */
#include "dialoglayout.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <QtMath>

#include "core/apperror.h"
#include "core/command.h"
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
    // Without this a focused button would become the dialog's default and take Enter.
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

void FitFieldTo(QLineEdit *edit, const QString &widest)
{
    // What QLineEdit::sizeHint adds to its text: a margin of 2 px at each side, the text and contents margins, and
    // the frame the style draws around it.
    const QMargins text = edit->textMargins(), contents = edit->contentsMargins();
    // The text is laid out in fractions of a pixel: a fraction more than the room scrolls it.
    const QFontMetricsF metrics(edit->font());
    // Example: a sample 60.3 px wide rounds up to 61, plus 4 for the two side margins, plus the
    // text and contents margins; the style then adds its frame.
    const int width = qCeil(metrics.horizontalAdvance(widest)) + 2 * 2 + text.left() + text.right() + contents.left() +
                      contents.right();
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
    const QSize size =
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(width, qCeil(metrics.height())), edit);
    // This only raises the minimum, so a wider minimum set earlier stays.
    edit->setMinimumWidth(qMax(edit->minimumWidth(), size.width()));
}

QGridLayout *FieldGrid(const QList<std::pair<QString, QWidget *>> &rows)
{
    constexpr int FieldDigits = 20;
    auto *grid = new QGridLayout;
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(new QLabel(rows[row].first), row, 0);
        grid->addWidget(rows[row].second, row, 1);
        // Only line edits are widened; any other widget keeps its own size.
        if (auto *edit = qobject_cast<QLineEdit *>(rows[row].second))
            FitFieldTo(edit, QString(FieldDigits, QLatin1Char('0')));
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
    // Without a 取消 caption, Esc is swallowed; with one, the dialog keeps Qt's own handling of Esc.
    if (!captions.contains(QStringLiteral("取消")))
        KeepInputOnEscape(dialog);
    return buttons;
}

void ConnectSaveForNext(QPushButton *saveButton, const std::function<QWidget *()> &first,
                        const std::function<bool()> &save)
{
    QObject::connect(saveButton, &QPushButton::clicked, saveButton, [first, save] {
        // A QPointer, so a field deleted while the command ran is not focused.
        QPointer<QWidget> next;
        runCommand([&] {
            try {
                // first() is asked only after a save that returned true; false leaves next null
                // and the focus where it was.
                if (save())
                    next = first();
            } catch (const NamesField &refusal) {
                // A field of this dialog, which the save only read.
                next = const_cast<QWidget *>(refusal.field());
                throw;
            }
        });
        // Entered as by keys, which selects its text (core/widgets/fieldandbuttonkeys.h).
        if (next)
            next->setFocus(Qt::TabFocusReason);
    });
}

void ConnectSaveForNext(QPushButton *saveButton, QWidget *first, const std::function<bool()> &save)
{
    // The same widget is returned after every save.
    ConnectSaveForNext(
        saveButton, [first] { return first; }, save);
}

void KeepRoomWhenHidden(const QList<QWidget *> &widgets)
{
    for (QWidget *w : widgets) {
        QSizePolicy policy = w->sizePolicy();
        // The layout then keeps the widget's space while it is hidden.
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
}
