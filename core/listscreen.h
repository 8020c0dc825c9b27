#pragma once

#include <QWidget>

#include "core/formshownonce.h"

class Dataset;
class PanelStatusBar;

// A screen that lists one dataset: FormShow runs once when it is first shown, and closing the screen closes the
// dataset.
class ListScreen : public FormShownOnce<QWidget>
{
    Q_OBJECT
public:
    explicit ListScreen(Dataset *list, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Whether the list is open and has a row to act on.
    bool hasRows() const;
    Dataset *list() const { return m_list; }
    // `panel` of `bar` shows the list's row count after whatever changed the list: a query, a dialog's save, a
    // deletion.
    void showRowCount(PanelStatusBar *bar, int panel);
    // Asks, then deletes the list's current row from `table` by its iid. False when there is no row or the
    // clerk says no; the caller refreshes the list.
    bool deleteCurrentAfterAsking(const QString &table);

private:
    Dataset *m_list;
};
