#include "processpicks.h"

#include "core/apperror.h"
#include "core/data/tdbhouse.h"

namespace {

bool rowHoldsProcess(Dataset *sheet, int row)
{
    return !sheet->valueAt(row, sheet->fieldIndex(QStringLiteral("gxbh"))).toString().isEmpty();
}

// Moves the sheet to the first row below the current one that holds no process, or to a new row past the last.
bool moveToFreeRowBelow(Dataset *sheet)
{
    for (int row = sheet->currentRow() + 1; row < sheet->recordCount(); ++row) {
        if (!rowHoldsProcess(sheet, row))
            return sheet->moveTo(row);
    }
    try {
        sheet->append();
    } catch (const Abort &) {
        return false;
    }
    return true;
}

} // namespace

QList<int> ProcessPicks::tickedRows(Dataset *processes)
{
    try {
        processes->post();
    } catch (const AppError &) {
    } catch (const Abort &) {
    }
    QList<int> rows;
    const int tick = processes->fieldIndex(QStringLiteral("sfxz"));
    for (int row = 0; row < processes->recordCount(); ++row) {
        if (processes->valueAt(row, tick).toBool())
            rows.append(row);
    }
    return rows;
}

bool ProcessPicks::holdsProcess(Dataset *sheet)
{
    return !sheet->storedValue(QStringLiteral("gxbh")).toString().isEmpty();
}

bool ProcessPicks::fillFreeRows(Dataset *sheet, Dataset *processes, const QList<int> &ticked,
                                const std::function<void()> &fillRow)
{
    // The search text typed over a finished row's process is dropped: that row keeps what it holds.
    bool onFreeRow = !holdsProcess(sheet);
    if (!onFreeRow)
        sheet->cancel();
    for (const int process : ticked) {
        if (!onFreeRow && !moveToFreeRowBelow(sheet))
            return false;
        onFreeRow = false;
        processes->moveTo(process);
        fillRow();
        if (!sheet->post())
            return false;
    }
    return sheet->next();
}

void ProcessPicks::clearTicks()
{
    Dataset *up = dbhouse->qup;
    up->close();
    up->clearSql();
    up->addSql(QStringLiteral("update sgkgx set sfxz= :t0 where sfxz<> :t0 "));
    up->setParam(QStringLiteral("t0"), false);
    up->exec();
}
