#pragma once

#include <QColor>
#include <QHash>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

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
class ButtonEdit;
class DateEdit;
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

    // Puts the focus into the sheet grid at a position of the current row (hidden columns count).
    void focusSheetColumn(int position);
    // The same at the column of a sheet field.
    void focusSheetField(const QString &field) { focusSheetColumn(sheetColumn(field)); }

    QTabWidget *pg1 = nullptr;
    SheetGridView *DBGrid1 = nullptr;
    PanelStatusBar *sb2 = nullptr;
    QMenu *popsave = nullptr;
    QAction *N1 = nullptr;
    QAction *N501 = nullptr; // the fifty blank rows; absent where the sheet is listed
    SavedRecordsTab *savedRecords = nullptr;
    // The sheet date, wage year and wage month of every mode's header.
    DateEdit *Edit4;
    QLineEdit *Edit5;
    QComboBox *ComboBox1;

protected:
    EntryScreen(const QString &name, const QString &caption, QWidget *parent);

    // The colour of the header edits and grid columns where Enter looks something up.
    static inline const QColor LookupColour{0, 255, 255};
    // An edit of the header whose Enter or ">>>" looks something up.
    static ButtonEdit *LookupEdit(const QString &name, const QString &buttonName);
    // The sheet's model in the header: set by a lookup or the order picker, never typed.
    static QLineEdit *ModelEdit();

    // A field of the header group: its label at (row, column) and the field beside it; without a label the field
    // itself stands at (row, column).
    struct HeaderCell
    {
        QString label;
        QWidget *field;
        int row;
        int column;
    };
    // The cells of the sheet date, the wage year and the wage month, each label at the given (row, column).
    QList<HeaderCell> dateCells(QPoint date, QPoint year, QPoint month) const;
    // The sheet tab: the header group "数据录入" with the cells (labelled fields share the width), below its fields
    // the buttons "新增" .. "返回" and the red hints, then the grid and the totals.
    QWidget *buildSheetPage(const QList<HeaderCell> &cells, const QStringList &hints, const QString &voidCaption,
                            const QList<GridColumn> &columns);
    // The grid columns of a row's process and its quantity and amount; of its model, those and the remark, as the
    // modes that look the model up in the row show them; of the remark.
    static QList<GridColumn> ProcessColumns();
    static QList<GridColumn> ModelProcessColumns();
    static GridColumn RemarkColumn();
    // The saved-records tab of the modes whose sheet is one model's: process and model filters match from the
    // start, the order filter has no picker, the sort by model keeps the entry order, and a hidden date edit.
    static SavedRecordsOptions ModelSheetRecords();
    // Enter in the edit, or a click on its ">>>", runs `lookUp`.
    void onLookup(ButtonEdit *edit, const std::function<void()> &lookUp);

    // How a mode's header serves its sheet.
    struct HeaderRole
    {
        // The sheet's employee or model, the header's first field, where the cursor waits as the screen opens:
        // "新增" and the save need it, with this message when it is empty.
        QWidget *key = nullptr;
        QString keyMessage;
        QString startField;         // where "新增" puts the cursor
        QList<QLineEdit *> emptied; // the edits showing the screen empties, the sheet's key first
        bool savedEmpties = false;  // a save empties them too and puts the focus into the first
        bool voidEmpties = false;   // "作废" empties them and the totals
        bool placed = true;         // shown at ChildFormLeft, ChildFormTop
        int blankRows = 100;        // the sheet's blank rows on showing, after a save and "作废"
        QString reorderedBy;        // after "删除一条" or "作废" the sheet keeps this order
        QWidget *model = nullptr;   // the sheet's model, where the header names it
    };

    // The save of every screen: the header converted, the row being typed posted, the order and the rows checked,
    // then in one transaction one saved record per row with a process (and an employee), the sheet emptied and
    // given its blank rows. Nothing is written when anything fails, or when no record would be written.
    // The saved columns that the sheet rules mark `saved` are the header's (Null as the empty text).
    struct SheetSave
    {
        QWidget *initialsOf = nullptr; // pyzjh := the initials of this header field instead of the row's
        bool remark = true;            // bzsm is saved
        bool blankRemark = false;      // the blank rows name bzsm (left empty)
    };

    // Puts the two tabs together with the popup menu (`moreRowsCaption` empty: no item for more rows). `rules`
    // are what the screen's sheet rows take from its header and how their order quantity is checked.
    void finishScreen(QWidget *sheetPage, const SavedRecordsOptions &options, const QString &moreRowsCaption,
                      const SheetRules &rules, const HeaderRole &header, const SheetSave &save);
    const SheetRules &rules() const { return m_rules; }

    // The header's employee, where a sheet is one employee's: Enter or ">>>" in the number edit looks the employee
    // up by number, name or initials (contains); a found or picked employee fills the three edits and the focus goes
    // on to `next`, as Enter in the name and then in the workshop does. None found keeps the focus in the number.
    void setEmployeeHeader(ButtonEdit *number, QLineEdit *name, QLineEdit *workshop, QWidget *next);
    // The header's employee number typed without its lookup names an employee on file, who fills the three edits
    // unless they show the employee already; else the message, the cursor in the number, and false. True where the
    // sheet is not one employee's.
    bool headerEmployeeOnFile();
    // The cells of the header's employee, on the first row.
    static QList<HeaderCell> EmployeeCells(ButtonEdit *number, QLineEdit *name, QLineEdit *workshop);
    // The header's model (`edit`) by what it holds, matched as `pattern` with `sql`; found or picked, it goes to
    // changeHeaderModel and the focus on to `next`. None found keeps the focus.
    void lookUpHeaderModel(QLineEdit *edit, const QString &sql, const QString &pattern, QWidget *next);
    // A found or picked model for the header's model edit; false when the edit keeps the model it holds.
    virtual bool changeHeaderModel(QLineEdit *edit, const QString &model);
    // The header's order: a typed number that names an order is taken as it is, else the picker lists the orders
    // matching the typed text. The order's number goes into `order` and its model to `takeModel`, and the focus on
    // to `next` unless `takeModel` refuses the model.
    void pickHeaderOrder(ButtonEdit *order, const std::function<bool(const QString &model)> &takeModel, QWidget *next);
    // Enter or ">>>" in the order edit looks up the order; its model goes into the header's `model`.
    void setHeaderOrder(ButtonEdit *order, QLineEdit *model, QWidget *next);
    // Enter in the date moves to the year and on to the month; Enter in the month puts the cursor into `column` of
    // the grid (`firstRow`: of its first row, once the row being typed is written).
    void headerPathToGrid(const QString &field, bool firstRow);

    // Handlers the screens may change.
    // "新增": the header checked (with the order, when the header has one and `withOrder`), the row being typed
    // written, the sheet reopened and the cursor on its start column.
    virtual void spSkinButton1Click() { startEntry(true); }
    void startEntry(bool withOrder);
    // The checks of the save; by default those of "新增" without the order, then the header's employee on file.
    virtual bool saveChecks();
    void N1Click();
    void spSkinButton5Click();
    // The header checks before any Enter or ellipsis in the grid; false stops it (the check has said why).
    virtual bool gridReady() = 0;
    // What Enter or a cell's ellipsis does in the column of a sheet field, and the fields where it only moves on to
    // the next column.
    void setGridSteps(const QHash<QString, std::function<void()>> &steps, const QStringList &moveOn);
    // Whether a click in the grid or leaving it posts the current row.
    virtual bool readyToPostOnLeave() const = 0;
    // The close question; by default asked while the sheet holds an unsaved quantity. It changes nothing: the
    // sheet is emptied by FormClose, once the screen really closes.
    bool FormCloseQuery() override;
    virtual void FormClose();
    // "删除一条": the current sheet row goes, the totals follow, the sheet is reopened at its first row.
    void spSkinButton4Click();
    void N501Click();
    void DBGrid1CellClick();
    void pg1Change(int index);

    void closeEvent(QCloseEvent *event) override;

    // Shared sheet operations.
    // The grid's open editor and the row being typed are posted; false while the row is still pending.
    bool postPendingRow();
    // The checks of "新增" and the save, in this order: the date, the sheet's key (its employee or model), the year
    // and the month; the first empty one says so and the result is false.
    bool headerFilled();
    // While the over-quantity reminder is on, an order number must be given and name an order; the messages
    // hand over to `refused` (where the focus goes). True when the reminder is off or the order is known.
    bool orderChecks(const QString &order, const std::function<void()> &refused, bool mustExist = true);
    // The same for the header's order number; a refusal puts the focus into it.
    bool headerOrderChecks(bool mustExist = true);
    // The header field must not be empty: else its message, the focus into `focus` (none: it stays), and false.
    static bool Filled(const QWidget *field, const QString &message, QWidget *focus = nullptr);
    void clearProcessTicks(const QString &model);
    // Lists into qdcgx the processes of `model` whose number, name or initials contain the current row's process
    // cell, in the screen's order.
    void queryProcesses(const QString &model, const QString &orderClause);
    // The model whose processes a row's process lookup lists: the row's own, the one it is saved under; a row
    // without one uses `otherwise`.
    static QString RowModelOr(const QString &otherwise);
    // The row's model by what its cell holds (contains), with the query `sql` on qdchh; the pick goes into the
    // row's hh and the cursor on to the process, none found leaves it on the model.
    PickResult lookUpRowModel(const QString &sql, const QString &noRowMessage);
    // The row's employee by what its cell holds (contains): number, name, workshop and initials go into the row,
    // then `alsoCopy` runs on the picked employee (qdcry) and the cursor goes on to the column of `nextField`; none
    // found leaves it on the employee.
    PickResult lookUpRowEmployee(const QString &nextField, const std::function<void()> &alsoCopy = {});
    // The grid position of a sheet field (hidden columns count).
    int sheetColumn(const QString &field) const { return m_columnFields.indexOf(field); }
    // The quantity cell must be neither 0 nor empty; else the message and the focus back on it.
    bool quantityGiven();
    // Accepts the quantity typed in the current row (Enter on it): it must be given, the header must convert and
    // the row's process must be a process of its model; the row is written and the cursor goes to the
    // column of `nextField` in the next row, which `onNextRow` may prepare. A row refused with a message stays as
    // typed; a quantity refused at the over-quantity question leaves the cursor where the refusal put it.
    void acceptQuantity(const QString &nextField, const std::function<void()> &onNextRow = {});
    // The current row's process is a process of the row's model; else the message saying so, the cursor on the
    // process, and false.
    bool processOfModel();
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

    // True when records were written.
    bool saveSheet();

    // The process typed in the current row (number, name or initials, contains) among the processes of `model`,
    // whose ticks are cleared first: none found says `noRowMessage` and keeps the cursor on the process; one fills
    // the row; several open the multi-select. `fill` copies a process into the sheet's current row. True
    // when a multi-select was left with "选择" and its fill ran to the end.
    struct ProcessLookup
    {
        QString model;
        QString orderClause;
        QString noRowMessage;
        std::function<void(Dataset *process, bool single)> fill;
    };
    bool lookUpProcess(const ProcessLookup &lookup);
    // The process multi-select over qdcgx, kept to `model`: `fill` copies a process into the sheet's current row
    // (`single`: one tick or none, the pick). Several ticks fill free rows as ProcessPicks does; a refused post ends
    // the fill there (false). True when the dialog was left with "选择" and the fill ran to its end. No tick is left.
    bool multiSelectProcesses(const QString &model, const std::function<void(Dataset *process, bool single)> &fill);

private:
    struct SavedRows;
    // With the reminder on, the order every row the save writes is written under (the header's, or the row's own)
    // is one the save accepts for the row (SheetRules::acceptedOrder), the current row counted as its write will
    // leave it; else the message saying which is wrong, and false. It runs before the current row is written, so
    // that the over-quantity check never weighs the row against an order the save refuses. A header's order not of
    // the header's model is refused as such; other rows are named, and the cursor goes to the first of them (to the
    // row being typed, when it is one: moving would write it).
    bool ordersSavable(const SavedRows &saved);
    // With the reminder on, every total of a model's process and order among the rows the save writes that is over
    // its limit and over what the clerk kept is asked about, one question each naming its rows. "取消保存" ends the
    // save: whether the total holds the sheet's current row, or else the cursor goes to the first row named.
    enum class Weighed
    {
        Kept,
        RefusedCurrent,
        Refused
    };
    Weighed weighSavedRows();
    // `sql` on `q`, reading SheetRules::SheetAsWritten: the header's values and the current row's are its parameters.
    void prepareAsWritten(Dataset *q, const SavedRows &saved, const QString &sql) const;
    // Every row the save writes holds a process of its model, whatever its quantity, and no row with a quantity is
    // left out for want of a process or (where the row gives it) an employee. Else the rows are named, the cursor
    // goes to the first of them, and the result is false. Where only amounts are saved, rows with an employee and a
    // quantity but no amount are named and left out only when the clerk says so.
    bool rowsSavable(const SavedRows &saved);
    // Where the rows give their employee, every row the save writes with an employee number names an employee on
    // file; else the rows are named by number, the cursor goes to the first one's number, and the result is false.
    bool employeesOnFile(const SavedRows &saved);
    // The row being written, where the rows give their employee, takes the employee of a number typed without its
    // lookup (or shown without a name), as the lookup fills it. A number on no file stays: the save refuses it.
    void followRowEmployee();
    // An employee (a ryk row) into the header's employee edits.
    void takeHeaderEmployee(const Dataset &employee);
    // The row being edited takes the process of its number of the model it will be saved under, as the process
    // lookup fills it, whenever either changes: a number typed over, a model typed over or looked up, a header
    // model the write copies into the row. What is typed after it (a price) stays.
    void followRowProcess();
    // The order whose number is `number` (without regard to case), copied by `copy` from qdcdd; false when none.
    static bool knownOrder(const QString &number, const std::function<void()> &copy);
    void FormShow() override;
    // On showing the screen: the sheet's rows are written by its rules from now on.
    void takeSheet();
    void releaseSheet();
    void gridStep(int position);
    void emptyHeader();
    void emptyTotals();

    SheetRules m_rules;
    AcceptedTotals m_accepted;
    bool m_savingRow = false; // the save writes its current row, and asks about it with the rest
    HeaderRole m_header;
    SheetSave m_save;
    QStringList m_columnFields;
    QHash<int, std::function<void()>> m_gridSteps;
    QList<int> m_moveOn;
    QString m_sheetOrder = QStringLiteral(" order by iid ");
    bool m_closed = false;
    // The model and process number whose name, unit and price the row being edited shows, once the edit changed
    // either; until then the stored row's.
    struct ShownProcess
    {
        QString model;
        QString number;
    };
    std::optional<ShownProcess> m_processShown;
    // The header's employee edits, where the sheet is one employee's.
    struct EmployeeHeader
    {
        ButtonEdit *number;
        QLineEdit *name;
        QLineEdit *workshop;
        // The number the lookup filled the edits for: beside it the name and workshop are the clerk's to change.
        QString lookedUp;
    };
    std::optional<EmployeeHeader> m_employeeHeader;
};
