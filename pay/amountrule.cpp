/*
 * Keeps the amount edit equal to hours times rate; recompute writes the product only when both
 * texts convert to numbers.
 */
#include "amountrule.h"

#include <QLineEdit>

#include "core/text/textformat.h"

AmountRule::AmountRule(QLineEdit *hours, QLineEdit *rate, QLineEdit *amount)
    : QObject(amount), m_hours(hours), m_rate(rate), m_amount(amount)
{
    // textEdited fires only for the clerk's typing and not for setText, so the amount is
    // recomputed only on the clerk's own changes.
    connect(hours, &QLineEdit::textEdited, this, &AmountRule::recompute);
    connect(rate, &QLineEdit::textEdited, this, &AmountRule::recompute);
}

void AmountRule::recompute()
{
    // Whitespace-only text gets past this check but fails conversion after trimming, so the amount
    // still stays as it is.
    if (m_hours->text().isEmpty() || m_rate->text().isEmpty())
        return;
    bool hoursOk = false;
    bool rateOk = false;
    const double hours = m_hours->text().trimmed().toDouble(&hoursOk);
    const double rate = m_rate->text().trimmed().toDouble(&rateOk);
    if (hoursOk && rateOk)
        m_amount->setText(TextFormat::numberText(hours * rate));
}
