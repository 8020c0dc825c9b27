/*
 * Extends the dataset grid with multi-key title sorting, footer texts and sums, Enter-to-next-cell
 * navigation and a text search. configureColumns binds once per dataset and connects its reset and
 * row signals to recomputeSums. applySort hands the keys to the dataset's sortRows and sets
 * m_sorting, so a reset arriving during the sort keeps the keys while any other reset drops them.
 * The footer widget reads footerText and footerAlignment when it paints, and the header reads
 * sortKeys.
 */
#include "gridpackview.h"

#include <QKeyEvent>

#include "core/command.h"
#include "core/text/textformat.h"
#include "core/widgets/gridpackfinddialog.h"
#include "core/widgets/gridpackfooter.h"
#include "core/widgets/gridpackheader.h"

GridPackView::GridPackView(QWidget *parent) : DatasetGridView(parent)
{
    setHorizontalHeader(new GridPackHeader(this));
    verticalHeader()->show();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // The footer is created hidden with the view as its parent; the caller places it through
    // footer().
    m_footer = new GridPackFooter(this);
    m_footer->hide();
}

void GridPackView::configureColumns()
{
    DatasetGridView::configureColumns();
    Dataset *d = dataset();
    // Returns without a dataset, or when the same one is still bound, so repeated calls do not
    // stack duplicate connections.
    if (!d || d == m_bound)
        return;
    // Once per binding: the footer and the sort follow the dataset's rows.
    if (m_bound)
        disconnect(m_bound, nullptr, this, nullptr);
    m_bound = d;
    // The keys refer to the old binding, so a newly bound dataset starts unsorted.
    m_sortKeys.clear();
    connect(d, &Dataset::reset, this, [this] {
        if (!m_sorting)
            m_sortKeys.clear();
        recomputeSums();
    });
    connect(d, &Dataset::rowChanged, this, &GridPackView::recomputeSums);
    connect(d, &Dataset::rowInserted, this, &GridPackView::recomputeSums);
    connect(d, &Dataset::rowRemoved, this, &GridPackView::recomputeSums);
}

void GridPackView::setFooterText(int column, const QString &text)
{
    m_footerTexts.insert(column, text);
    m_footer->update();
}

void GridPackView::setFooterSum(int column)
{
    // Duplicates are skipped so that each column is summed once.
    if (!m_sumColumns.contains(column))
        m_sumColumns << column;
    recomputeSums();
}

QString GridPackView::footerText(int column) const
{
    // A fixed text takes precedence over a sum for the same column. A sum shows only while sums
    // are active; otherwise the cell stays blank, even though m_sums still holds the old values.
    if (m_footerTexts.contains(column))
        return m_footerTexts.value(column);
    if (m_sumColumns.contains(column) && m_sumsActive)
        return TextFormat::numberText(m_sums.value(column));
    return QString();
}

Qt::Alignment GridPackView::footerAlignment(int column) const
{
    // Sum columns align right even when they also carry a fixed text.
    return m_sumColumns.contains(column) ? Qt::AlignRight : Qt::AlignLeft;
}

void GridPackView::setSumListActive(bool active)
{
    m_sumsActive = active;
    recomputeSums();
}

void GridPackView::recomputeSums()
{
    // While inactive, nothing is recomputed; setSumListActive(true) recomputes straight away.
    if (!m_sumsActive || !datasetModel())
        return;
    Dataset *d = dataset();
    for (int column : std::as_const(m_sumColumns)) {
        // The view column is mapped to its dataset field through the model's column definition.
        // Every loaded record is read, so the cost is rows × sum columns.
        const int field = d->fieldIndex(datasetModel()->column(column).field);
        double sum = 0;
        for (int row = 0; row < d->recordCount(); ++row)
            sum += d->valueAt(row, field).toDouble();
        m_sums.insert(column, sum);
    }
    m_footer->update();
}

void GridPackView::sortByColumn(int column, bool add)
{
    // Columns whose definition has no field are not sortable; the keys stay unchanged.
    if (!datasetModel() || datasetModel()->column(column).field.isEmpty())
        return;
    int found = -1;
    for (int i = 0; i < m_sortKeys.size(); ++i) {
        if (m_sortKeys[i].column == column)
            found = i;
    }
    if (add) {
        // With add, an existing key flips direction in place and keeps its rank; a new column is
        // appended as the last key, ascending.
        if (found >= 0)
            m_sortKeys[found].order =
                m_sortKeys[found].order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        else
            m_sortKeys.append({column, Qt::AscendingOrder});
    } else {
        // A plain click flips to descending only when this column is already the sole key and is
        // ascending; every other state starts ascending. For example, keys [{2,Asc}] plus a click
        // on 2 give [{2,Desc}], and a further click gives [{2,Asc}].
        const Qt::SortOrder order = found >= 0 && m_sortKeys.size() == 1 && m_sortKeys[0].order == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        m_sortKeys = {{column, order}};
    }
    applySort();
}

void GridPackView::applySort()
{
    if (!dataset() || !dataset()->isOpen())
        return;
    QList<QPair<QString, Qt::SortOrder>> keys;
    for (const SortKey &key : std::as_const(m_sortKeys))
        keys.append({datasetModel()->column(key.column).field, key.order});
    // m_sorting tells the reset handler set up in configureColumns to keep the keys while this
    // sort runs.
    m_sorting = true;
    runCommand([&] { dataset()->sortRows(keys); });
    m_sorting = false;
    // Repaints the titles so the ▲/▼ markers follow the new keys.
    horizontalHeader()->viewport()->update();
}

bool GridPackView::findNext(const QString &text, int column, MatchKind match, Qt::CaseSensitivity cs, bool forward)
{
    DatasetModel *m = datasetModel();
    // Empty text never matches; with no model or no rows the result is false.
    if (!m || m->rowCount() == 0 || text.isEmpty())
        return false;
    QList<int> columns;
    for (int c = 0; c < m->columnCount(); ++c) {
        // column < 0 searches every visible column; otherwise only that column is searched, and
        // only if it is visible.
        if (!isColumnHidden(c) && (column < 0 || c == column))
            columns << c;
    }
    if (columns.isEmpty())
        return false;
    const auto matches = [&](const QString &cell) {
        switch (match) {
        case MatchKind::WholeField:
            return cell.compare(text, cs) == 0;
        case MatchKind::FromStart:
            return cell.startsWith(text, cs);
        case MatchKind::AnyPart:
            break;
        }
        return cell.contains(text, cs);
    };
    // Cells are visited row by row; the search starts after (or before) the current cell.
    const int cells = m->rowCount() * int(columns.size());
    const QModelIndex current = currentIndex();
    // A current cell in a column outside the search counts as that row's first searched column.
    // Without a current cell, the start lies just before the first cell or just after the last, so
    // the first step lands on the first or last cell.
    int position = current.isValid()
                       ? current.row() * int(columns.size()) + qMax(0, int(columns.indexOf(current.column())))
                       : (forward ? -1 : cells);
    // The search stops at either end without wrapping around, so false means no match between the
    // current cell and that end.
    for (position += forward ? 1 : -1; position >= 0 && position < cells; position += forward ? 1 : -1) {
        const int row = position / int(columns.size());
        const int c = columns[position % columns.size()];
        if (matches(m->displayText(row, c))) {
            setCurrentIndex(m->index(row, c));
            return true;
        }
    }
    return false;
}

GridPackFindDialog *GridPackView::showFindDialog()
{
    // One dialog is created and reused; prepare runs on every open.
    if (!m_find)
        m_find = new GridPackFindDialog(this);
    m_find->prepare();
    m_find->show();
    m_find->raise();
    return m_find;
}

void GridPackView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Find)) {
        showFindDialog();
        return;
    }
    // Outside editing, Enter moves to the next cell here; while editing, the key goes to the
    // editor and the move happens in closeEditor.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        moveToNextCell();
        return;
    }
    DatasetGridView::keyPressEvent(event);
}

void GridPackView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate ends an edit by Enter with SubmitModelCache: the value is in, so go on to the next cell. A
    // move to another row closes the editor with the same hint; that move already chose the cell.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache && !m_changingCurrent;
    // Enter is passed on as NoHint, so the base class only closes the editor, and the move is made
    // here instead.
    DatasetGridView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter)
        moveToNextCell();
}

void GridPackView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The flag is set around the base call so that a closeEditor triggered by this change knows
    // the new cell is already chosen.
    m_changingCurrent = true;
    DatasetGridView::currentChanged(current, previous);
    m_changingCurrent = false;
}

void GridPackView::moveToNextCell()
{
    DatasetModel *m = datasetModel();
    if (!m || m->rowCount() == 0)
        return;
    QModelIndex index = currentIndex();
    // Without a current cell the walk starts at column -1 of row 0, so its first step lands on
    // column 0.
    int row = index.isValid() ? index.row() : 0;
    int column = index.isValid() ? index.column() : -1;
    do {
        ++column;
        // Stepping past the last column wraps to the next row's first column; on the last row the
        // walk stops and the current cell stays put.
        if (column >= m->columnCount()) {
            if (row + 1 >= m->rowCount())
                return;
            ++row;
            column = 0;
        }
    } while (isColumnHidden(column));
    setCurrentIndex(m->index(row, column));
}
