#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

#include "core/data/dataset.h"

// One column of a grid: the column index is its position in the grid, hidden columns included.
struct GridColumn
{
    QString field; // empty for the record-number column "序号"
    QString title;
    bool visible = true;
    bool readOnly = false;
    bool ellipsis = false;    // draws a button that opens a pick dialog
    QColor color{};           // background; invalid for none
    int width = 0;            // pixels; 0 for the default
    QColor textColor{};       // invalid for the grid's own
    int fontPointSize = 0;    // 0 for the grid's own
    bool recordNumber = true; // a column without a field shows the record number; false leaves it empty
};

// A table model over a dataset: rows are the dataset's rows, columns the grid's columns.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    DatasetModel(Dataset *dataset, QList<GridColumn> columns, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    const QList<GridColumn> &columns() const { return m_columns; }
    const GridColumn &column(int index) const { return m_columns[index]; }
    GridColumn &column(int index) { return m_columns[index]; }
    int columnOf(const QString &field) const; // -1 when the grid has no such column
    // The field definition behind a column; nullptr for the record-number column or an unknown field.
    const FieldDef *fieldOf(int column) const;

    // The text a cell shows.
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    QVariant cellData(const QModelIndex &index, int role) const;

    Dataset *m_dataset;
    QList<GridColumn> m_columns;
};
