#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/datasetmodel.h"

class Dataset;

// What one screen of the deductions shape (PayRecordScreen) states about itself: its table, names, captions and
// the few rules in which the overtime screen differs from the deductions screen.
struct PayRecordKind
{
    QString formName; // objectName of the screen, "Formgzkk"
    QString caption;  // window caption
    QString word;     // "扣款" / "加班": the tabs, hints and summary column are named after it
    QString table;    // "gzkk"
    QString amountField;
    Dataset *entryList = nullptr;   // rows of the last eight days on the entry tab
    Dataset *queryList = nullptr;   // the query tab
    Dataset *summaryList = nullptr; // the monthly sums
    QList<GridColumn> entryColumns;
    QList<GridColumn> queryColumns; // after "序号"
    // Hours and rate edits whose product is the amount (overtime); their captions on the screen and the dialog.
    bool hoursTimesRate = false;
    QString amountCaption;  // the amount edit, also the field named when its text is no number
    QString amountRequired; // the message of an empty amount
    QString entryHint;      // the first red line on the entry tab
    QString queryHint;      // blue line on the query tab; empty for none
    QString queryOrder;     // how the query list ends
    // Enter moves along these entry edits (objectNames), from "Edit2" on; after a pick from the employee list
    // button the focus goes to the second of them, the first edit after the name.
    QStringList enterOrder;
    bool datePicker = false;      // the form date has ">>>" and sets year and month when left
    bool locateAfterEdit = false; // the query list goes back to the last clicked row after "修改"
    QString dialogName;           // "Formxgkk"
    QString dialogCaption;
};
