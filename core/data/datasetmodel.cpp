/*
 * Presents a Dataset as a flat Qt table, where rows are the dataset's records and columns come
 * from the GridColumn list, so the view addresses a column by position rather than by field. The
 * constructor turns the dataset's reset, row-change, insert and remove signals into the matching
 * model notifications. data() wraps cellData(), which maps each column to its FieldDef through
 * fieldOf() and builds a value for each role, reusing displayText() for shown text. flags() and
 * setData() let editable, non-calculated fields be typed into or checked, and setData() writes
 * through the dataset's current record inside runCommand.
 */
#include "datasetmodel.h"

#include <QFont>

#include "core/apperror.h"
#include "core/command.h"
#include "core/text/textformat.h"

DatasetModel::DatasetModel(Dataset *dataset, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(std::move(columns))
{
    // A reset makes the view drop every row it holds; begin and end come back to back because the
    // dataset has already replaced its rows.
    connect(dataset, &Dataset::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // A changed row repaints all of its cells, from column 0 to columnCount()-1, for example
    // columns 0 to 6 for seven grid columns.
    connect(dataset, &Dataset::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    // The dataset has already changed; the view only asks for data after the end call.
    connect(dataset, &Dataset::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        endInsertRows();
    });
    // As with inserts, the record is already gone, so the view shrinks by the one row at row.
    connect(dataset, &Dataset::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        endRemoveRows();
    });
}

int DatasetModel::columnOf(const QString &field) const
{
    // The scan is linear and ignores case; an empty name never matches, so the record-number
    // column cannot be found by name, and with duplicate fields the first column wins.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!field.isEmpty() && m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

const FieldDef *DatasetModel::fieldOf(int column) const
{
    // Out-of-range columns, including -1 from an invalid index, and the record-number column give
    // nullptr, so callers may pass any column.
    if (column < 0 || column >= m_columns.size() || m_columns[column].field.isEmpty())
        return nullptr;
    // A field's position in the dataset can differ from the grid position; a field the dataset
    // does not know also gives nullptr.
    const int index = m_dataset->fieldIndex(m_columns[column].field);
    return index < 0 ? nullptr : &m_dataset->fields()[index];
}

QString DatasetModel::displayText(int row, int column) const
{
    // Precondition: column lies within m_columns, which is indexed directly here.
    const GridColumn &col = m_columns[column];
    if (col.field.isEmpty())
        return col.recordNumber ? QString::number(row + 1) : QString();
    const int fieldIndex = m_dataset->fieldIndex(col.field);
    const QVariant value = m_dataset->valueAt(row, fieldIndex);
    // A null value shows as empty text whatever the field type.
    if (value.isNull())
        return QString();
    const FieldDef &def = m_dataset->fields()[fieldIndex];
    switch (def.type) {
    case FieldType::Float:
    case FieldType::Currency:
        return TextFormat::formatNumber(value.toDouble(), def.displayFormat);
    case FieldType::DateTime:
        return TextFormat::dateText(value.toDateTime());
    // Boolean cells are drawn from the check state that cellData gives, so they carry no text.
    case FieldType::Boolean:
        return QString();
    default:
        // A field of another type that holds a double is still formatted with the field's display
        // format rather than by QVariant's own conversion.
        if (value.metaType().id() == QMetaType::Double)
            return TextFormat::formatNumber(value.toDouble(), def.displayFormat);
        return value.toString();
    }
}

// Only the invisible root has rows, as a flat table needs.
int DatasetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_dataset->recordCount(); }

int DatasetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

// A grid paints the rows of a dataset read on demand by reading them; a row that cannot be read now (a lock held
// by another program, a lost connection) is drawn empty and read again at the next paint, since an exception
// must not cross the event loop.
QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    try {
        return cellData(index, role);
    } catch (const AppError &) {
        return {};
    }
}

QVariant DatasetModel::cellData(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn &col = m_columns[index.column()];
    // def is nullptr for the record-number column and unknown fields, and every branch below
    // checks it before use.
    const FieldDef *def = fieldOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole: {
        if (!def)
            return {};
        // Numbers are edited as plain number text without the display format, so the editor starts
        // from text that can be read back; other types edit the text they show.
        const QVariant value = m_dataset->valueAt(index.row(), m_dataset->fieldIndex(col.field));
        if (value.isNull())
            return QString();
        if (def->type == FieldType::Float || def->type == FieldType::Currency)
            return TextFormat::numberText(value.toDouble());
        return displayText(index.row(), index.column());
    }
    case Qt::CheckStateRole:
        if (def && def->type == FieldType::Boolean) {
            const QVariant value = m_dataset->valueAt(index.row(), m_dataset->fieldIndex(col.field));
            // A null value converts to false, so a null Boolean shows unchecked.
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    case Qt::BackgroundRole:
        return col.color.isValid() ? QVariant(col.color) : QVariant();
    case Qt::ForegroundRole:
        return col.textColor.isValid() ? QVariant(col.textColor) : QVariant();
    case Qt::FontRole: {
        // A size of 0 or less leaves the font to the view; otherwise a default QFont is returned
        // with only its point size set.
        if (col.fontPointSize <= 0)
            return {};
        QFont font;
        font.setPointSize(col.fontPointSize);
        return font;
    }
    case Qt::TextAlignmentRole:
        if (!def)
            return QVariant(Qt::AlignLeft | Qt::AlignTop);
        // Numeric types align right so digits line up, while the record-number column has no def
        // and is aligned left and top.
        if (def->type == FieldType::Float || def->type == FieldType::Currency || def->type == FieldType::Integer ||
            def->type == FieldType::SmallInt)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles come from the columns; vertical headers and other roles fall
    // back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const FieldDef *def = fieldOf(index.column());
    // A cell is editable only when the grid column, the field definition and the calculated flag
    // all allow it; Boolean fields become checkable instead of editable, matching the
    // CheckStateRole branches of cellData and setData.
    if (def && !m_columns[index.column()].readOnly && !def->readOnly && !def->calculated) {
        flags |= def->type == FieldType::Boolean ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return flags;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const FieldDef *def = fieldOf(index.column());
    // The record-number column and roles other than edit and check state are refused without
    // touching the dataset.
    if (!def || (role != Qt::EditRole && role != Qt::CheckStateRole))
        return false;
    // Values are written to the dataset's current record, so the code first moves to the edited
    // row and writes nothing if moveTo fails; the return value is whatever runCommand reports.
    return runCommand([&] {
        if (!m_dataset->moveTo(index.row()))
            return;
        // The check box delivers a Qt::CheckState as an int; only Checked stores true, so
        // PartiallyChecked stores false.
        if (role == Qt::CheckStateRole)
            m_dataset->setValue(def->name, value.toInt() == Qt::Checked);
        else
            m_dataset->setValue(def->name, value);
    });
}
