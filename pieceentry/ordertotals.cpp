#include "ordertotals.h"

// Models, processes and orders compare as the database compares them: without regard to the case of a Latin letter.
QString AcceptedTotals::key(const OrderTotal &total)
{
    QString key = total.model + QChar(0) + total.process + QChar(0) + total.order;
    for (QChar &c : key) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return key;
}

bool AcceptedTotals::covers(const OrderTotal &total) const
{
    const auto kept = m_kept.constFind(key(total));
    return kept != m_kept.cend() && *kept >= total.total;
}

void AcceptedTotals::accept(const OrderTotal &total) { m_kept.insert(key(total), total.total); }
