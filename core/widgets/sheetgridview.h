#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include "core/widgets/datasetgridview.h"
#include "core/widgets/focuswatch.h"

class SheetGridView;

// The cell editor of entry sheets: checks typed numbers and dates before they reach the dataset (bad text keeps
// the editor open with a message) and reports Enter to the grid.
class SheetCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SheetCellDelegate(SheetGridView *view);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QWidget *openEditor() const { return m_editor; }
    QModelIndex openEditorIndex() const { return m_editorIndex; }
    // Checks the editor's text against the column's field; shows the message and returns false when it is bad.
    bool validate(QWidget *editor, const QModelIndex &index) const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    SheetGridView *m_view;
    mutable QPointer<QWidget> m_editor;
    mutable QModelIndex m_editorIndex;
};

// The grid of entry sheets: Enter is reported with its column (also from the cell editor), a button is drawn in
// ellipsis columns, F2 is left to the screen (it saves), and leaving the grid is reported only when the focus
// really goes elsewhere on the same window.
class SheetGridView : public DatasetGridView
{
    Q_OBJECT
public:
    explicit SheetGridView(QWidget *parent = nullptr);

    // Commits an open cell editor into the dataset; false when its text was refused.
    bool commitOpenEditor();
    // The rectangle of the ellipsis button in a cell.
    QRect ellipsisRect(const QModelIndex &index) const;

signals:
    void enterPressed(int column);
    void ellipsisClicked(int column);
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool commitBeforePost() override;

private:
    friend class SheetCellDelegate;
    void onFocusChanged(QWidget *old, QWidget *now);
    bool owns(QWidget *widget) const;

    SheetCellDelegate *m_delegate;
    FocusWatch m_focusWatch;
    bool m_committing = false;
};
