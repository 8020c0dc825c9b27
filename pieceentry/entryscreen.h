#pragma once

#include <QHash>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "core/closequery.h"
#include "core/data/datasetmodel.h"
#include "core/formshownonce.h"
#include "core/pick/picklookup.h"
#include "pieceentry/savedrecordstab.h"
#include "pieceentry/sheetrules.h"

class QAction;
class QComboBox;
class QLineEdit;
class QGridLayout;
class QGroupBox;
class QMenu;
class QTabWidget;
class Dataset;
class PanelStatusBar;
class SheetGridView;

// What every entry screen shares: the sheet tab around the screen's own header (buttons, hints, the grid on qsg,
// the totals), the saved-records tab, the popup menu with F2, the mouse wheel, the close question and the sheet
// operations. Each screen states its header, its grid and what its keys, lookups and save do.
class EntryScreen : public FormShownOnce<QWidget>, public CloseQuery
{
    Q_OBJECT
public:
    ~EntryScreen() override;

    int entryScreenId() const { return m_entryScreenId; }
    // Puts the focus into the sheet grid at a position of the current row (hidden columns count).
    void focusSheetColumn(int position);

    QTabWidget *pg1 = nullptr;
    SheetGridView *DBGrid1 = nullptr;
    PanelStatusBar *sb2 = nullptr;
    QMenu *popsave = nullptr;
    QAction *N1 = nullptr;
    QAction *N501 = nullptr; // the fifty blank rows; absent where the sheet is listed
    SavedRecordsTab *savedRecords = nullptr;

protected:
    EntryScreen(int entryScreenId, const QString &name, const QString &caption, QWidget *parent);

    // The sheet tab: the screen's header group, below its fields the buttons "新增" .. "返回" and the red hints,
    // then the grid and the totals. `span` is the header layout's column count.
    QWidget *buildSheetPage(QGroupBox *group, QGridLayout *header, int span, const QStringList &hints,
                            const QString &voidCaption, const QList<GridColumn> &columns);
    // The sheet date, wage year and wage month of the screen's header.
    struct SheetDates
    {
        QLineEdit *date;
        QLineEdit *year;
        QComboBox *month;
    };
    // Puts the two tabs together with the popup menu (`moreRowsCaption` empty: no item for more rows). `rules`
    // are what the screen's sheet rows take from its header and how their order quantity is checked.
    void finishScreen(QWidget *sheetPage, const SavedRecordsOptions &options, const QString &moreRowsCaption,
                      const SheetDates &dates, const SheetRules &rules);
    // On showing the screen: EntryScreenId names it, and the sheet's rows are written by its rules from now on.
    void takeSheet();
    const SheetRules &rules() const { return m_rules; }

    // Handlers the screens fill in.
    virtual void spSkinButton1Click() = 0;
    virtual void N1Click() = 0;
    virtual void spSkinButton5Click() = 0;
    // The header checks before any Enter or ellipsis in the grid; false stops it (the check has said why).
    virtual bool gridReady() = 0;
    // What Enter or a cell's ellipsis does in a grid column (hidden columns count), and the columns where it only
    // moves on to the next one.
    void setGridSteps(const QHash<int, std::function<void()>> &steps, const QList<int> &moveOn);
    // Whether a click in the grid or leaving it posts the current row.
    virtual bool readyToPostOnLeave() const = 0;
    // The close question; by default asked while the sheet holds an unsaved quantity. It changes nothing: the
    // sheet is emptied by FormClose, once the screen really closes.
    bool FormCloseQuery() override;
    virtual void FormClose();
    // "删除一条": the current sheet row goes, the totals follow, the sheet is reopened at its first row.
    virtual void spSkinButton4Click();
    void N501Click();
    void DBGrid1CellClick();
    void pg1Change(int index);

    void closeEvent(QCloseEvent *event) override;

    // Shared sheet operations.
    // The grid's open editor and the row being typed are posted; false while the row is still pending.
    bool postPendingRow();
    // The sheet date today, the wage year and month the current ones.
    void presetDate();
    // The checks of "新增" and the save, in this order: the date, the sheet's key (its employee or model) with
    // `keyMessage`, the year and the month; the first empty one says so and the result is false.
    bool headerFilled(QWidget *key, const QString &keyMessage);
    // While the over-quantity reminder is on, an order number must be given and name an order; the messages
    // hand over to `refused` (where the focus goes). True when the reminder is off or the order is known.
    bool orderChecks(const QString &order, const std::function<void()> &refused, bool mustExist = true);
    bool reminderOn() const;
    void clearProcessTicks(const QString &model);
    // Lists into qdcgx the processes of `model` whose number, name or initials contain the current row's process
    // cell, in the screen's order.
    void queryProcesses(const QString &model, const QString &orderClause);
    // The row's model by what its cell holds (contains), with the query `sql` on qdchh; the pick goes into the
    // row's hh.
    PickResult lookUpRowModel(const QString &sql, const QString &noRowMessage);
    // The row's employee by what its cell holds (contains): number, name, workshop and initials go into the row,
    // then `alsoCopy` runs on the picked employee (qdcry).
    PickResult lookUpRowEmployee(const std::function<void()> &alsoCopy = {});
    // The quantity cell must be neither 0 nor empty; else the message and the focus back on it.
    bool quantityGiven(int quantityPosition);
    // Accepts the quantity typed in the current row (Enter on it): it must be given and the header must convert;
    // the row is written and the cursor goes to `nextColumn` of the next row, which `onNextRow` may prepare. A
    // row refused with a message stays as typed; a quantity refused at the over-quantity question leaves the
    // cursor where the refusal put it.
    void acceptQuantity(int quantityColumn, int nextColumn, const std::function<void()> &onNextRow = {});
    // The header's date, wage year and month convert; else the message saying which is wrong, and false.
    bool headerConverts();
    // The sheet's quantity and amount totals into the status bar.
    void showTotals();
    // A process row (gxbh, gxmc, gxdj, dw), then the header fields, into the sheet's current row, which stays in
    // edit mode.
    void fillRowFromProcess(Dataset *process, const QList<HeaderField> &fields);
    // The sheet emptied and given `blankRows` blank rows, in one transaction.
    void emptySheet(int blankRows, bool blankRemark = false);
    void reopenSheet();
    void setSheetOrder(const QString &order) { m_sheetOrder = order; }

    // The save of every screen: the header converted, the row being typed posted, then in one transaction the
    // rows without employee or process purged, one saved record per remaining row, the sheet emptied and given
    // its blank rows. Nothing is written when anything fails, or when no record would be written.
    struct SheetSave
    {
        QHash<QString, QVariant> fromHeader; // saved columns taken from the header instead of the row
        bool remark = true;                  // bzsm is saved
        bool onlyWithAmount = false;         // rows whose gxdj x sl is 0 are left out
        int blankRows = 100;
        bool blankRemark = false; // the blank rows name bzsm (left empty)
        // A row the over-quantity prompt refused keeps its process with quantity 0: post that and go on.
        bool repostRefusedRow = false;
    };
    // True when records were written; the screen then says "数据保存成功！".
    bool saveSheet(const SheetSave &save);
    // Every row with a quantity can be saved: it holds a process and (`employeeFromRow`) an employee. Else the
    // rows that cannot are named, the cursor goes to the first of them, and the result is false.
    bool quantitiesSavable(bool employeeFromRow);

    // The process typed in the current row (number, name or initials, contains) among the processes of `model`,
    // whose ticks are cleared first: none found says `noRowMessage` and keeps the cursor in `processColumn`; one
    // fills the row; several open the multi-select. `fill` copies a process into the sheet's current row. True
    // when a multi-select was left with "选择" and its fill ran to the end.
    struct ProcessLookup
    {
        QString model;
        QString orderClause;
        QString noRowMessage;
        int processColumn;
        int quantityColumn;
        std::function<void(Dataset *process, bool single)> fill;
    };
    bool lookUpProcess(const ProcessLookup &lookup);
    // The process multi-select over qdcgx, kept to `model`: `fill` copies a process into the sheet's current row
    // (`single`: one tick or none, the pick). Several ticks fill free rows as ProcessPicks does; a refused post ends
    // the fill there (false). True when the dialog was left with "选择" and the fill ran to its end. No tick is left.
    bool multiSelectProcesses(const QString &model, const std::function<void(Dataset *process, bool single)> &fill,
                              int quantityPosition);

private:
    void releaseSheet();
    void gridStep(int position);

    int m_entryScreenId;
    SheetDates m_dates{};
    SheetRules m_rules;
    QHash<int, std::function<void()>> m_gridSteps;
    QList<int> m_moveOn;
    QString m_sheetOrder = QStringLiteral(" order by iid ");
    bool m_closed = false;
};
