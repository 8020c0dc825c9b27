#pragma once

#include <QHash>
#include <QPointer>

#include "core/widgets/datasetgridview.h"

class GridPackFindDialog;
class GridPackFooter;

// The grid of the grid pack: record numbers beside the rows, titles that sort the loaded rows (Ctrl+click for
// several columns), Enter moving to the next cell, a find dialog (Ctrl+F) and a footer row with fixed texts and
// column sums. The footer is a separate widget the caller places under the grid (footer()).
class GridPackView : public DatasetGridView
{
    Q_OBJECT
public:
    struct SortKey
    {
        int column;
        Qt::SortOrder order;
    };
    enum class MatchKind
    {
        AnyPart,
        WholeField,
        FromStart
    };

    explicit GridPackView(QWidget *parent = nullptr);

    // Footer.
    GridPackFooter *footer() const { return m_footer; }
    void setFooterText(int column, const QString &text);
    void setFooterSum(int column); // the sum of the column's field over the loaded rows
    QString footerText(int column) const;
    Qt::Alignment footerAlignment(int column) const;
    // Switched off while a statement is re-run, so the sums are computed once on the rows it brings.
    void setSumListActive(bool active);

    // Sorting by titles: a plain click sorts by that column alone (a second click reverses it); with `add` the
    // column becomes a further key or, when it is one already, reverses its direction.
    void sortByColumn(int column, bool add);
    const QList<SortKey> &sortKeys() const { return m_sortKeys; }

    // Find: searches the shown texts from the cell after the current one; true and positioned when found.
    bool findNext(const QString &text, int column, MatchKind match, Qt::CaseSensitivity cs, bool forward);
    GridPackFindDialog *showFindDialog();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void configureColumns() override;

private:
    void moveToNextCell();
    void recomputeSums();
    void applySort();

    GridPackFooter *m_footer;
    GridPackFindDialog *m_find = nullptr;
    QHash<int, QString> m_footerTexts;
    QList<int> m_sumColumns;
    QHash<int, double> m_sums;
    bool m_sumsActive = true;
    QList<SortKey> m_sortKeys;
    bool m_sorting = false;
    bool m_changingCurrent = false;
    QPointer<Dataset> m_bound;
};
