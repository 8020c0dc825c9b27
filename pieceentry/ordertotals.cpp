#include "ordertotals.h"

#include "core/data/tdbhouse.h"

// Models, processes and orders compare as the database compares them.
QString AcceptedTotals::key(const OrderTotal &total)
{
    return Tdbhouse::FoldedText(total.model + QChar(0) + total.process + QChar(0) + total.order);
}

bool AcceptedTotals::covers(const OrderTotal &total) const
{
    const auto kept = m_kept.constFind(key(total));
    return kept != m_kept.cend() && *kept >= total.total;
}

void AcceptedTotals::accept(const OrderTotal &total) { m_kept.insert(key(total), total.total); }
