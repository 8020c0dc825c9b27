/*
 * Sets up a dataset grid and its cell delegate for entry sheets. The delegate remembers the editor
 * it creates and that editor's index, and validates typed text against the column's field type. It
 * also catches Enter, Return and Tab in the editor to commit and close it, and for Enter and
 * Return it emits the view's enterPressed. The view catches clicks on the delegate-drawn ellipsis
 * button through ellipsisRect, leaves F2 to the screen, lets callers commit a pending edit with
 * commitOpenEditor, and emits exited when focus leaves for another widget in the same window.
 */
#include "sheetgridview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "core/apperror.h"
#include "core/command.h"
#include "core/messageservice.h"
#include "core/text/textformat.h"

SheetCellDelegate::SheetCellDelegate(SheetGridView *view) : QStyledItemDelegate(view), m_view(view) {}

QWidget *SheetCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        const FieldDef *def = m_view->datasetModel()->fieldOf(index.column());
        // Text fields cap typing at the field size; a size of 0 leaves the editor unlimited.
        if (def && def->type == FieldType::Text && def->size > 0)
            line->setMaxLength(def->size);
        line->setFrame(false);
    }
    // Both are remembered for eventFilter and commitOpenEditor. m_editor is a QPointer, so it
    // reads null once the editor is deleted.
    m_editor = editor;
    m_editorIndex = index;
    return editor;
}

bool SheetCellDelegate::validate(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    const FieldDef *def = m_view->datasetModel()->fieldOf(index.column());
    // Blank text and editors that are not line edits pass unchecked. Only float, currency, integer
    // and date-time fields are parsed, and only to see whether a ConversionError is thrown; the
    // parsed value is discarded.
    if (!line || !def || line->text().trimmed().isEmpty())
        return true;
    try {
        switch (def->type) {
        case FieldType::Float:
        case FieldType::Currency:
            TextFormat::parseNumber(line->text());
            break;
        case FieldType::SmallInt:
        case FieldType::Integer:
            TextFormat::parseInteger(line->text());
            break;
        case FieldType::DateTime:
            TextFormat::parseDateTime(line->text());
            break;
        default:
            break;
        }
    } catch (const ConversionError &error) {
        // The message is shown here, so callers only need to react to false.
        messages().messageBox(error.message(), QStringLiteral("错误"), MessageService::Icon::Error);
        return false;
    }
    return true;
}

void SheetCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Refused text is not written, so the model keeps its previous value.
    if (validate(editor, index))
        QStyledItemDelegate::setModelData(editor, model, index);
}

void SheetCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const auto *model = m_view->datasetModel();
    // The button is drawn only on the current cell of an ellipsis column, over the cell's right
    // end.
    if (!model || !model->column(index.column()).ellipsis || index != m_view->currentIndex())
        return;
    QStyleOptionButton button;
    const QRect cell = option.rect;
    // The button is at most 20 pixels wide and narrower on thin cells; this matches ellipsisRect,
    // which mousePressEvent uses for hit testing.
    const int width = qMin(20, cell.width());
    button.rect = QRect(cell.right() - width + 1, cell.top(), width, cell.height());
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    m_view->style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

bool SheetCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab) {
            // The index comes from what createEditor recorded, because the filter receives only
            // the editor.
            const QModelIndex index = m_editorIndex;
            if (!validate(editor, index))
                return true; // the editor stays open with the bad text
            emit commitData(editor);
            // With NoHint the view does not move to another cell by itself.
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // Tab commits just as Enter does, but reports nothing to the grid.
            if (key->key() != Qt::Key_Tab)
                emit m_view->enterPressed(index.column());
            return true;
        }
    }
    if (editor && event->type() == QEvent::FocusOut) {
        // Focus going to a dialog the grid opened keeps the editor; elsewhere the text is committed if valid.
        if (QApplication::activeModalWidget() || !editor->isVisible())
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

SheetGridView::SheetGridView(QWidget *parent) : DatasetGridView(parent), m_delegate(new SheetCellDelegate(this))
{
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // F2 saves on entry sheets; it never opens the cell editor.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::SelectedClicked);
    m_focusWatch.start([this](QWidget *old, QWidget *now) { onFocusChanged(old, now); });
}

bool SheetGridView::commitOpenEditor()
{
    QWidget *editor = m_delegate->openEditor();
    // No open editor, no editing state, or a commit already under way all count as success.
    // m_committing guards against a nested call while the commit below runs.
    if (!editor || state() != QAbstractItemView::EditingState || m_committing)
        return true;
    // Refused text leaves the editor open; validate has already shown the message.
    if (!m_delegate->validate(editor, m_delegate->openEditorIndex()))
        return false;
    m_committing = true;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_committing = false;
    return true;
}

bool SheetGridView::commitBeforePost()
{
    return commitOpenEditor(); // bad text has been shown; the post does not happen
}

QRect SheetGridView::ellipsisRect(const QModelIndex &index) const
{
    const QRect cell = visualRect(index);
    const int width = qMin(20, cell.width());
    // For a cell spanning x 100 to 179, the button spans 160 to 179; a cell 12 pixels wide is
    // covered completely.
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

void SheetGridView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        // Ignoring the event lets Qt pass the key on to the parent widgets.
        event->ignore(); // the screen saves
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter neither starts editing nor moves the cursor here; what follows is left to whoever
        // handles enterPressed.
        if (currentIndex().isValid())
            emit enterPressed(currentIndex().column());
        return;
    default:
        DatasetGridView::keyPressEvent(event);
    }
}

void SheetGridView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a click on the current cell's button counts, matching paint, which draws the button
    // only there. Any other click goes to the base class, so the first click on a cell just
    // selects it.
    if (index.isValid() && index == currentIndex() && datasetModel() &&
        datasetModel()->column(index.column()).ellipsis && ellipsisRect(index).contains(event->position().toPoint())) {
        emit ellipsisClicked(index.column());
        return;
    }
    DatasetGridView::mousePressEvent(event);
}

bool SheetGridView::owns(QWidget *widget) const { return widget && (widget == this || isAncestorOf(widget)); }

void SheetGridView::onFocusChanged(QWidget *old, QWidget *now)
{
    // Focus moving to another window, such as a dialog, or to nothing is not a leave; neither is a
    // move between the grid and its own editor.
    if (owns(old) && now && !owns(now) && now->window() == window())
        emit exited();
}
