#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "pieceentry/ordertotals.h"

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

    // The rows the save writes: those with a process, where the row gives the employee with one, and where only
    // amounts are saved with an amount (gxdj × sl not 0).
    bool onlyWithAmount = false;

    // The over-quantity question: the row's cell that must be filled for a write to be weighed, where the model and
    // the order number come from (no widget: the row's own hh and djh), and what "取消保存" does to a row whose
    // quantity was not accepted before: the row goes (else it keeps its process with quantity 0), and the cursor
    // goes to `refusalField`. A refused change of an accepted row gives it back as accepted, the cursor on its
    // quantity.
    QString keyField = QStringLiteral("hh");
    QWidget *model = nullptr;
    QWidget *order = nullptr;
    // With the reminder on, a row is saved only under an order of its own model: the save refuses another model's
    // order, and no total is weighed against it. An order not on file is never weighed against either.
    bool orderOfRowsModel = false;
    bool dropRefused = true;
    QString refusalField;
    // The prompt: true when the clerk keeps the row ("继续保存"); and what the screen does after a refusal changed
    // the sheet (`field`: where the cursor goes).
    std::function<bool(const QString &line1, const QString &line2)> confirmExcess;
    std::function<void(const QString &field)> refused;

    // Refuses (Abort) a row the header cannot give, copies the header and the amount. With `accepted`, a write that
    // raises its order's total above the limit and above what the clerk kept is asked about: "继续保存" keeps that
    // total, "取消保存" leaves the row as refuse() does and aborts. The save writes its row without `accepted`: it
    // asks about every total at once, after its refusals.
    void beforeWrite(Dataset &sheet, AcceptedTotals *accepted);
    // The rows the save writes, as a condition on jjgz_sgk, and the value the save writes of a text column: the
    // header's (the parameter `:column`) or the row's.
    QString savedRows() const;
    QString savedText(const QString &column) const;
    // The rows give their employee: the save takes none from the header.
    bool employeeFromRow() const;
    // The sheet as the save would write it were its current row written now, a table expression named jjgz_sgk:
    // the table's other rows, and the current row as the dataset holds it, under the model its write gives it.
    static const QString SheetAsWritten;
    void bindAsWritten(Dataset *q, const Dataset &sheet) const;
    // The totals of every model's process and order among the rows the save writes, each against its limit, by
    // one statement; only under an order the save accepts for the rows and for a process of their model (the save
    // refuses the others). `asWritten`: of the sheet as its current row's write leaves it, and only the total that
    // holds that row, its rows not named; else of the sheet as it stands, in the order of its rows.
    QList<OrderTotal> orderTotals(const Dataset &sheet, bool asWritten) const;
    // The question about a total over its limit, `rows` ("第1、3行 ") before its first line: true when the clerk
    // keeps it.
    bool keepsExcess(const OrderTotal &total, const QString &rows) const;
    // "取消保存": the current row goes back to its accepted quantity, or goes, or keeps its process with quantity 0.
    void refuse(Dataset &sheet);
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
    void weighWrite(Dataset &sheet, AcceptedTotals &accepted);
    // What the row held as written last adds to `total`: its quantity when it was written under that model,
    // process and order.
    double storedShare(const Dataset &sheet, const OrderTotal &total) const;
};
