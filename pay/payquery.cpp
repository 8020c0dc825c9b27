/*
 * Keeps a list statement and a total statement as lists of SQL lines with one shared parameter
 * list. start() resets everything, filters go to both, end pieces to one, and open() rebuilds each
 * dataset from the kept lines.
 */
#include "payquery.h"

#include "core/data/dataset.h"
#include "core/text/textformat.h"
#include "core/widgets/panelstatusbar.h"

PayQuery::PayQuery(Dataset *list, Dataset *total, const QString &totalField, const QList<FieldDef> &listFields)
    : m_listDataset(list), m_listFields(listFields), m_totalDataset(total), m_totalField(totalField)
{
}

void PayQuery::start(const QString &listSelect, const QString &totalSelect)
{
    // Clearing the parameters here keeps bindings of an earlier query, such as rq0, out of the
    // next one.
    m_list = {listSelect};
    m_total = {totalSelect};
    m_params.clear();
}

void PayQuery::addFilter(const QString &piece, const QString &param, const QVariant &value)
{
    m_list << piece;
    m_total << piece;
    setParam(param, value);
}

void PayQuery::setParam(const QString &param, const QVariant &value) { m_params.append({param, value}); }

void PayQuery::endList(const QString &piece) { m_list << piece; }

void PayQuery::endTotal(const QString &piece) { m_total << piece; }

void PayQuery::open(PanelStatusBar *bar)
{
    auto run = [this](Dataset *q, const QStringList &lines) {
        q->close();
        q->clearSql();
        for (const QString &line : lines)
            q->addSql(line);
        for (const auto &[param, value] : m_params)
            q->setParam(param, value);
        q->open();
    };
    // The list is closed before its field list is set, because the field list is replaced on every
    // run.
    m_listDataset->close();
    m_listDataset->setFieldDefs(m_listFields);
    run(m_listDataset, m_list);
    // Panel 1 gets the row count, and panel 3 gets m_totalField of the single summed row.
    bar->setPanelText(1, QString::number(m_listDataset->recordCount()));
    run(m_totalDataset, m_total);
    bar->setPanelText(3, TextFormat::numberText(m_totalDataset->asFloat(m_totalField)));
    m_totalDataset->close();
}

void PayQuery::refresh(PanelStatusBar *bar)
{
    if (isStarted())
        open(bar);
}
