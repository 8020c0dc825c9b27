#pragma once

#include <QList>
#include <QString>

#include "core/data/datasetmodel.h"
#include "core/pick/picklookup.h"
#include "pay/payscreen.h"

class ListGridView;
class PanelStatusBar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;

// The shape of the two monthly pay screens, sales staff and administrative staff: an entry tab that edits one
// employee's month beside the list of that month, and a query tab over the same table. The table holds one row
// per year, month and employee: a save updates the employee's row of the month or inserts it.
class MonthPayScreen : public PayScreen
{
    Q_OBJECT
protected:
    // An edit of the entry tab, the column it shows and the caption that names it in messages.
    struct PayEdit
    {
        QString column;
        QLineEdit *edit = nullptr;
        QString caption;
    };

    MonthPayScreen(const QString &name, const QString &caption, const QString &table, Dataset *entryList,
                   QWidget *parent);

    // The screen's edits, given once they exist: year, month, registration date, employee number and name, and
    // the amounts in the order the table holds them, the total last. `newButton` is the screen's "新增".
    void setEntryEdits(const PayEdit &year, const PayEdit &month, const PayEdit &date, QLineEdit *number,
                       QLineEdit *name, const QList<PayEdit> &amounts, QPushButton *newButton);
    // Puts the entry group over the hint and the buttons, the entry grid (`columns`) and its status bar, whose
    // first panel reads `countCaption`; builds the query tab, whose grid shows the total right after the name.
    void layOutTabs(QWidget *entryGroup, QLabel *hint, const QList<QPushButton *> &entryButtons,
                    const QList<GridColumn> &columns, const QString &countCaption);
    // The entry fields in a group named GroupBox1: one grid line per row, each widget after its caption (none for a
    // button).
    static QGroupBox *EntryGroup(const QString &title, const QList<QList<std::pair<const char *, QWidget *>>> &rows);
    // FormShow's first step: the position, then the year, month and date edits of today.
    void showToday();

    // The employee lookup on the number edit; a copied row sends the focus to `focusAfter`.
    PickResult lookUpEmployee(QWidget *focusAfter);
    // The list of one month and its count and total.
    void loadEntryList(int nf, int yf);
    // Writes the edits as the employee's row of the month (the required fields are the caller's).
    void saveEntry();
    void deleteEntryRow();
    void refreshAfterAsking();
    void exportEntry();

    ListGridView *DBGrid1, *DBGrid2;
    PanelStatusBar *sb1, *sb2;
    QLineEdit *Edit17, *Edit18, *Edit19;

private:
    struct Month
    {
        int nf;
        int yf;
    };

    void pg1Change(int index);
    void DBGrid1CellClick(Dataset *list, const QModelIndex &index);
    void BitBtn9Click();  // 查询
    void BitBtn10Click(); // 导出Excel, query tab
    void BitBtn12Click(); // 删除, query tab

    Month entryMonth() const;
    QList<FieldDef> payFields() const;
    void openMonth(Dataset *list, const Month &month);
    // Asks, then deletes the current row of `list`; false when there was none or the clerk said No.
    bool deleteAfterAsking(Dataset *list);

    QString m_table;
    Dataset *m_entryList;
    PayEdit m_year, m_month, m_date;
    QLineEdit *m_number = nullptr, *m_name = nullptr;
    QList<PayEdit> m_amounts;
    QPushButton *m_new = nullptr;
};
