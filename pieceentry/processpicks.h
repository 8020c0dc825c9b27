#pragma once

#include <QList>
#include <functional>

class Dataset;

// What the entry screens do with the processes ticked in the multi-select dialog (TFormdcgx) over qdcgx.
// A sheet row that already holds a process is never overwritten by a pick.
class ProcessPicks
{
public:
    // Posts a pending tick (errors ignored) and lists the ticked rows of the listed processes, in list order.
    static QList<int> tickedRows(Dataset *processes);

    // One sheet row per ticked process: the current row when it holds no process, then the rows below it that
    // hold none, then new rows past the last. fillRow fills the sheet's current row from the processes' current
    // row; each filled row is posted. A refused post ends the fill at that row and returns false. On success
    // the sheet stands on the row below the last filled one.
    static bool fillFreeRows(Dataset *sheet, Dataset *processes, const QList<int> &ticked,
                             const std::function<void()> &fillRow);

    // Whether the sheet's current row held a process before its pending edit (a typed search text is no process).
    static bool holdsProcess(Dataset *sheet);

    // Clears every tick, whatever model the dialog listed, so that none is counted by the next multi-select.
    static void clearTicks();
};
