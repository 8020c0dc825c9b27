#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/data/dataset.h"

class PanelStatusBar;

// A pay list and its total, built from the same pieces: a select of rows and a select of their sum, the filter
// pieces both share, and an order that only the list has. open() runs both and shows the row count in panel 1 and
// the total in panel 3 of a status bar; the statements are kept, so refresh() shows the same filter again after a
// delete or an edit, whatever the shared total dataset ran in between. The list gets its field list on every run
// (by default none: the statement's own columns), so a list dataset that several screens share never keeps the
// fields of another screen's query. Any pay screen with a counted and summed list can use it.
//
//     PayQuery query(dbhouse->qkkcx, dbhouse->qsum, QStringLiteral("expr1001"));
//     query.start("select * from gzkk where ...", "select sum(kkje) as expr1001 from gzkk where ...");
//     if (!from.isEmpty()) query.addFilter(" and rq>= :rq0 ", "rq0", date);
//     query.endList(" order by ygbh ");
//     query.open(sb1);
class PayQuery
{
public:
    PayQuery(Dataset *list, Dataset *total, const QString &totalField, const QList<FieldDef> &listFields = {});

    void start(const QString &listSelect, const QString &totalSelect);
    // A piece both statements get, with the parameter it binds.
    void addFilter(const QString &piece, const QString &param, const QVariant &value);
    // A parameter of the select lines themselves.
    void setParam(const QString &param, const QVariant &value);
    // The pieces only the list, or only the total, ends with.
    void endList(const QString &piece);
    void endTotal(const QString &piece);

    // Runs both; the total dataset is closed again afterwards (it serves every screen).
    void open(PanelStatusBar *bar);
    // Runs the kept statements again; does nothing before the first open().
    void refresh(PanelStatusBar *bar);
    bool isStarted() const { return !m_list.isEmpty(); }

private:
    Dataset *m_listDataset;
    QList<FieldDef> m_listFields;
    Dataset *m_totalDataset;
    QString m_totalField;
    QStringList m_list;
    QStringList m_total;
    QList<QPair<QString, QVariant>> m_params;
};
