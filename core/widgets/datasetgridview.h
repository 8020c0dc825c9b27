#pragma once

#include <QTableView>

#include "core/data/datasetmodel.h"

// A grid bound to a dataset: moving the grid's current row moves the dataset's cursor (posting a pending edit
// first; a refused post keeps the cursor), and moving the cursor moves the grid. The highlighted row is always
// the current record, also after a click on a row the cursor refused to move to.
class DatasetGridView : public QTableView
{
    Q_OBJECT
public:
    explicit DatasetGridView(QWidget *parent = nullptr);

    void setDataset(Dataset *dataset, const QList<GridColumn> &columns);
    DatasetModel *datasetModel() const { return m_model; }
    Dataset *dataset() const { return m_model ? m_model->dataset() : nullptr; }
    // Focuses a column of the current row.
    void setCurrentColumn(int column);
    // Shows or hides a column and sets its width (0 keeps it); kept when the dataset reopens.
    void setColumnShown(int column, bool shown, int width = 0);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    virtual void configureColumns();
    // Called before the dataset posts, so that a grid can commit an open cell editor first; false refuses.
    virtual bool commitBeforePost() { return true; }

private:
    void followDataset(int row);
    // The width that shows whole the column's title and the texts of the rows shown at first: those are read to
    // paint them anyway, while a long list's later rows would be read and laid out only to be measured.
    int contentWidth(int column) const;
    // The most rows the grid can show at once.
    int rowsShownAtOnce() const;

    DatasetModel *m_model = nullptr;
    bool m_syncing = false;
};
