#include "datasetgridview.h"

#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QtMath>

#include "core/command.h"

DatasetGridView::DatasetGridView(QWidget *parent) : QTableView(parent)
{
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
    setAlternatingRowColors(false);
}

void DatasetGridView::setDataset(Dataset *dataset, const QList<GridColumn> &columns)
{
    delete m_model;
    m_model = new DatasetModel(dataset, columns, this);
    setModel(m_model);
    configureColumns();
    connect(dataset, &Dataset::currentRowChanged, this, &DatasetGridView::followDataset);
    dataset->addEditorCommit(this, [this] { return commitBeforePost(); });
    connect(dataset, &Dataset::reset, this, [this] {
        configureColumns();
        followDataset(this->dataset()->currentRow());
    });
}

void DatasetGridView::configureColumns()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const GridColumn &col = m_model->column(c);
        setColumnHidden(c, !col.visible);
        int width = col.width;
        if (width > 0 && col.field.isEmpty() && col.recordNumber) {
            // The record numbers of a long list show whole: a year's summary runs to six digits.
            const int digits = fontMetrics().horizontalAdvance(QString::number(m_model->rowCount()));
            width = qMax(width, digits + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8);
        }
        // A column never narrower than before its values came: a sheet's values are typed after it opened.
        if (col.visible)
            width = qMax(width > 0 ? width : horizontalHeader()->defaultSectionSize(), contentWidth(c));
        if (width > 0)
            setColumnWidth(c, width);
    }
}

int DatasetGridView::contentWidth(int column) const
{
    QFont cellFont = font();
    if (const int points = m_model->column(column).fontPointSize; points > 0)
        cellFont.setPointSize(points);
    // Texts are laid out in fractions of a pixel; one a fraction wider than its room is cut short.
    const QFontMetricsF metrics(cellFont);
    qreal widest = 0;
    for (int r = 0, rows = qMin(m_model->rowCount(), rowsShownAtOnce()); r < rows; ++r)
        widest = qMax(widest, metrics.horizontalAdvance(m_model->displayText(r, column)));
    // The item view keeps a margin at each side of a cell's text, and the grid line takes a pixel of the column.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return qMax(qCeil(widest) + 2 * margin + (showGrid() ? 1 : 0), horizontalHeader()->sectionSizeHint(column));
}

int DatasetGridView::rowsShownAtOnce() const
{
    // The taller of the window and the screen bounds the grid before its layout has given it its height.
    int height = window()->height();
    if (const QScreen *shownOn = screen())
        height = qMax(height, shownOn->availableGeometry().height());
    return height / qMax(1, verticalHeader()->defaultSectionSize()) + 1;
}

void DatasetGridView::setColumnShown(int column, bool shown, int width)
{
    GridColumn &col = m_model->column(column);
    col.visible = shown;
    if (width > 0)
        col.width = width;
    configureColumns();
}

void DatasetGridView::setCurrentColumn(int column)
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    const int row = qMax(0, dataset()->currentRow());
    setCurrentIndex(m_model->index(row, column));
}

void DatasetGridView::followDataset(int row)
{
    if (m_syncing || !m_model)
        return;
    m_syncing = true;
    if (row < 0) {
        setCurrentIndex(QModelIndex());
    } else if (currentIndex().row() != row) {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(m_model->index(row, column));
    }
    m_syncing = false;
}

void DatasetGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !m_model || !current.isValid() || current.row() == dataset()->currentRow())
        return;
    bool moved = false;
    m_syncing = true;
    runCommand([&] { moved = dataset()->moveTo(current.row()); });
    m_syncing = false;
    if (!moved) {
        // The pending row refused to post: the cursor stays where it was.
        m_syncing = true;
        setCurrentIndex(m_model->index(dataset()->currentRow(), previous.isValid() ? previous.column() : 0));
        m_syncing = false;
    }
}

void DatasetGridView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // A mouse press selects the clicked row after the refused move has put the current index back.
    const QModelIndex current = currentIndex();
    if (m_syncing || !m_model || !current.isValid() || !selectionModel()->hasSelection() ||
        selectionModel()->isSelected(current))
        return;
    m_syncing = true;
    const auto rows = selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate;
    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | rows);
    m_syncing = false;
}
