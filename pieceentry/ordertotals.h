#pragma once

#include <QHash>
#include <QList>
#include <QString>

// A process of a model under an order, added up as the over-quantity question weighs it: the saved records and
// the sheet rows the save writes, against the order's quantity times the process's coefficient.
struct OrderTotal
{
    QString model;
    QString process;
    QString order;
    QString processName;
    double limit = 0;
    double total = 0;
    QList<int> rows;           // the sheet rows counted with a quantity, by place on the sheet, in order
    bool holdsCurrent = false; // the sheet's current row is one of them
    bool over() const { return total > limit; }
};

// The totals the clerk kept with "继续保存" on this sheet: a total is asked about again only once it grows past
// what was kept. Emptied with the sheet.
class AcceptedTotals
{
public:
    bool covers(const OrderTotal &total) const;
    void accept(const OrderTotal &total);
    void clear() { m_kept.clear(); }

private:
    static QString key(const OrderTotal &total);
    QHash<QString, double> m_kept;
};
