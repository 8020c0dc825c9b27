#pragma once

#include <QList>
#include <QString>
#include <functional>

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

    // Refuses (Abort) a row the header cannot give, copies the header and the amount, then checks the order
    // quantity of a row whose model, process, order or quantity differ from its last write; a refusal there drops
    // or zeroes the row and aborts.
    void beforeWrite(Dataset &sheet) const;
    // The model a write gives the sheet's current row.
    QString modelOf(const Dataset &sheet) const;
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
    void checkOrderQuantity(Dataset &sheet) const;
};
