#pragma once

#include <QDialog>

#include "core/data/datasetmodel.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class ListGridView;

// The frame shared by the pick-a-record dialogs: a group box with the dialog's filters and the buttons "查询"
// (Button1, runs the dialog's own query), "选择" (Button2, mrYes) and "取消" (Button3, mrNo), a red hint and a
// read-only grid (DBGrid1) over a data-module query that the caller has already filled. A double click or Enter
// in the grid presses "选择" when the dialog allows it. Esc does nothing; the close box, where there is one,
// ends the dialog with mrCancel. The dialog does not re-query on show.
class PickDialog : public QDialog
{
    Q_OBJECT
public:
    QGroupBox *GroupBox1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QLabel *HintLabel;
    ListGridView *DBGrid1;

protected:
    PickDialog(QWidget *owner, Dataset *dataset, const QList<GridColumn> &columns, bool closeBox);

    // Where a dialog puts its filter labels and edits.
    QGridLayout *filterLayout() const { return m_filters; }
    // "查询": closes the query, replaces its statement and opens it again.
    virtual void Button1Click() = 0;
    // The guard before a double click or Enter in the grid picks.
    virtual bool canPick() const = 0;
    // Runs when the dialog is shown, before the grid takes the focus.
    virtual void FormShow() {}

    void reject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    Dataset *m_dataset;

private:
    void DBGrid1DblClick();

    QGridLayout *m_filters;
};
