#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Dataset;
class QWidget;

// A sheet column filled from a header field of the entry screen.
struct HeaderField
{
    // Among the sheet rules' fields: copied into every row written, taken by the save instead of what the row
    // holds, or both.
    enum Use
    {
        Written,
        Saved,
        WrittenAndSaved
    };
    QString field;
    QWidget *from; // a line edit or a box
    Use use = Written;
    bool written() const { return use != Saved; }
    bool saved() const { return use != Written; }
};

// What one entry mode's sheet rows take from its header, and how the over-quantity check reads and refuses them.
// The entry screen hands its rules to the sheet (qsg) while it is shown; beforeWrite runs before every write of a
// sheet row, whichever action posts it.
//
//     SheetRules rules;
//     rules.copied = {{"rq", Edit4}, {"ygbh", Edit1, HeaderField::WrittenAndSaved}};
//     rules.keyField = "hh";
//     rules.order = Edit3;
struct SheetRules
{
    // The header field a row cannot be written without, and what is said when it is empty.
    QWidget *required = nullptr;
    QString requiredMessage;
    // Header fields copied into every row written, in this order, and those the save takes from the header.
    QList<HeaderField> copied;
    bool amount = true;         // je := gxdj × sl
    bool stampOperator = false; // czy := the operator

    // The over-quantity check: the row's cell that must be filled for it to run, where the model and the order
    // number come from (no widget: the row's own hh and djh), and what a refusal does to a row whose quantity was
    // not accepted before: the row goes (else it keeps its process with quantity 0), and the cursor goes to
    // `refusalField`. A refused change of an accepted row gives it back as accepted, the cursor on its quantity.
    QString keyField = QStringLiteral("hh");
    QWidget *model = nullptr;
    QWidget *order = nullptr;
    // With the reminder on, a row is saved only under an order of its own model: the save refuses another model's
    // order, and the check does not weigh a row against it. An order not on file is never weighed against either.
    bool orderOfRowsModel = false;
    bool dropRefused = true;
    QString refusalField;
    // The prompt: true when the clerk keeps the row ("继续保存"); and what the screen does after a refusal changed
    // the sheet (`field`: where the cursor goes).
    std::function<bool(const QString &line1, const QString &line2)> confirmExcess;
    std::function<void(const QString &field)> refused;

    // What a row is weighed as: the model, process, order and quantity it is written with.
    struct Weighing
    {
        QString model;
        QString process;
        QString order;
        double quantity = 0;
        // Texts as the database compares them.
        bool operator==(const Weighing &other) const;
    };

    // Refuses (Abort) a row the header cannot give, copies the header and the amount, then weighs the row against
    // its order when it changed since it was last weighed; a refusal there drops, zeroes or gives back the row and
    // aborts. afterWrite, once the row is written, keeps what it was weighed as.
    void beforeWrite(Dataset &sheet);
    void afterWrite(const Dataset &sheet);
    // The save's write of the sheet's current row: a question about it names it, as the save names every row it
    // asks about. False when the write was refused.
    bool writeForSave(Dataset &sheet);
    // The save's weighing of the sheet's current row, written, as the save writes it: false when the clerk refused
    // it, the row as a refusal leaves it and the cursor on it.
    bool weighWritten(Dataset &sheet);
    // The rows of the sheet with a quantity that changed since they were last weighed, while the reminder is on.
    QList<int> unweighedRows(const Dataset &sheet) const;
    // The sheet is emptied: no row of it was weighed.
    void forgetWeighed() { m_weighed.clear(); }
    // With the reminder on, the only orders a row is saved under and weighed against: an order on file and, where
    // rows are kept to their own model's orders, one of the row's model. The condition on x_ddb, with the row's
    // model and order as SQL expressions.
    QString acceptedOrder(const QString &rowModel, const QString &rowOrder) const;
    // The model and the order a write gives the sheet's current row.
    QString modelOf(const Dataset &sheet) const;
    QString orderOf(const Dataset &sheet) const;
    // A process (a sgkgx row: hh, gxbh, gxmc, gxdj, dw) into the sheet's current row, put into edit mode: how every
    // lookup fills a row's process. The row takes the process's model with it, so that it is saved under the model
    // whose price it shows.
    static void fillProcess(Dataset &sheet, const Dataset &process);
    // The current row's process number has changed: when it is a process of the row's model, the row takes that
    // process as the lookups fill it, so that a name, unit and price never belong to another process. A number
    // that is none (a search text, a typing slip) empties the name, unit and price: such a row takes no quantity,
    // and the save refuses it.
    void followProcess(Dataset &sheet) const;
    // Copies the header fields written into the sheet's current row (put into edit mode), converting as the field's
    // type requires; a header value that does not convert throws with a message naming it.
    static void copyHeader(Dataset &sheet, const QList<HeaderField> &fields);

private:
    enum class Weight
    {
        None, // not weighed: no order the save accepts, or no process of the model
        Within,
        Kept,
        Refused
    };
    void checkOrderQuantity(Dataset &sheet);
    bool needsWeighing(const QVariant &iid, const Weighing &row) const;
    // `row` of the sheet's current row (the table's row `iid` left out, `row` counted instead) against its order,
    // the question asked when it is over (`rowName` before its first line).
    Weight weigh(const Dataset &sheet, const Weighing &row, const QVariant &iid, const QString &rowName) const;
    // `row` of the sheet's current row weighed when it changed since it was last weighed (None when not); a refusal
    // leaves the row as "取消保存" does.
    Weight weighIfChanged(Dataset &sheet, const Weighing &row, const QString &rowName);
    // "取消保存": the row goes back to its accepted quantity, or goes, or keeps its process with quantity 0.
    void refuse(Dataset &sheet);
    // "第N行 " of the sheet's current row, when the save asks about it.
    static QString SavedRowName(const Dataset &sheet);

    // What each sheet row (by iid) was last weighed as; a weighing of the row being written, until it is written.
    QHash<qlonglong, Weighing> m_weighed;
    std::optional<Weighing> m_beingWritten;
    bool m_saving = false;
};
