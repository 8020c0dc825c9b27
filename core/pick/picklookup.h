#pragma once

#include <QString>
#include <functional>

class Dataset;
class QDialog;
class QWidget;

// The lookup protocol of every screen that copies a record picked from a data-module query:
//   1. the caller fills the query (close, SQL, parameters, open);
//   2. no row: the caller's message (by default "没有您需要查询的数据!" in a box titled "软件提示"), the focus to
//      `noRowFocus` when given, nothing copied;
//   3. one row: `copy` runs at once, without a dialog (unless `dialogForOneRow`);
//   4. several rows: the pick dialog made by `dialog` runs modally and is freed; `copy` runs only when it closes
//      with mrYes ("选择", double click, Enter) on a row; "取消" and the close box copy nothing;
//   5. the caller closes the query when done.
// `copy` reads the query's current row. Example (employee lookup into Edit1/Edit10):
//
//     q->close(); q->clearSql(); q->addSql("select * from ryk where ..."); q->setParam(...); q->open();
//     const PickResult r = PickLookup(q, [this] { return new TFormdcryxx(this); },
//                                     [&] { Edit1->setText(q->asString("ygbh")); Edit10->setText(...); },
//                                     {.noRowFocus = Edit1});
//     q->close();
//     if (r == PickResult::NoRow) return;  // "stop"; sites that go on "in either case" test this
struct PickOptions
{
    enum class NoRowStyle
    {
        Box,
        Plain,
        Silent
    };

    QString noRowMessage = QStringLiteral("没有您需要查询的数据!");
    // Box: a box titled "软件提示" with an OK button; Plain: a plain message box; Silent: no message.
    NoRowStyle noRowStyle = NoRowStyle::Box;
    QWidget *noRowFocus = nullptr;
    bool dialogForOneRow = false;
};

enum class PickResult
{
    NoRow,    // the query held no row; the message was shown
    Copied,   // `copy` ran
    NotPicked // the dialog was left without "选择", or "选择" on an empty list
};

PickResult PickLookup(Dataset *dataset, const std::function<QDialog *()> &dialog, const std::function<void()> &copy,
                      const PickOptions &options = {});
