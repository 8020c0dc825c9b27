#pragma once

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include "core/data/dataset.h"

class EntrySheetScreen;
class PanelStatusBar;

// The data module: the one database connection, every named dataset of the program and the session values
// that all screens share. One instance, `dbhouse`, from start-up to the end of the program.
class Tdbhouse : public QObject
{
    Q_OBJECT
public:
    explicit Tdbhouse(QObject *parent = nullptr);
    ~Tdbhouse() override;

    // The connection `adoacccon`.
    void openDatabase(const QString &path); // throws DatabaseError
    void closeDatabase();
    bool isConnected() const;
    QString databasePath() const { return m_path; }
    QSqlDatabase database() const;
    QString connectionName() const { return QStringLiteral("adoacccon"); }

    // Any dataset by its name, or by the name of its data source ("qsg_s"); nullptr when unknown.
    Dataset *dataset(const QString &name) const;

    // General work queries.
    Dataset *qcx, *qin, *qup, *qsum, *qc, *qins, *qy, *qlsh, *pub, *userk, *q1, *cx, *qed, *qcsh, *qqob, *qls, *qztc,
        *qcountgx, *qxs, *qhdgx, *qupbd, *qcbd, *qsumbd, *qcxbd, *qinsbd, *qdelbd;
    // Screen datasets.
    Dataset *qsgkgx, *qxzhh, *qjzgx, *qxzgx, *qyg, *qhhcx, *qddcx, *quserk, *funk, *subfunk, *yhgrant, *qsg, *qsgcx,
        *qmthzcx, *qmthzcx2, *qmthzcx3, *qgzkk, *qkkcx, *qkkhz, *qjb, *qjbcx, *qjbhz, *qjscx, *qjstj, *qxscx, *qxsgzcx,
        *qxzgz, *qygkqcx, *qkq2, *qtccx, *qccsz, *qc1, *qkh, *qkh2, *qjdcx, *qobtj;
    // Pick-dialog datasets.
    Dataset *qdcry, *qdchh, *qdcdd, *qdcjz, *qdcgx;
    // Report feeds of the wage-slip screen.
    Dataset *Customers, *Orders, *LineItems, *qkdst;

    // Session values.
    QString CurrentUserCode = QStringLiteral("qob");
    QString MaxQtyReminder = QStringLiteral("是");
    int EntryScreenId = 0;
    int CurRecordId = 0;
    int ChildFormTop = 1;
    int ChildFormLeft = 1;
    bool LoginOk = false;
    bool LoginTried = false;
    QString ClickedUserCode;

    // The sheet rules shared by the entry screens (sheetrules.cpp). An entry screen registers itself while it is
    // open; the rules read its header through it, chosen by EntryScreenId.
    void registerEntryScreen(EntrySheetScreen *screen);
    void unregisterEntryScreen(EntrySheetScreen *screen);
    EntrySheetScreen *entryScreen() const; // nullptr when no screen of EntryScreenId is open
    void qsgBeforePost(Dataset &sheet);
    void qsgAfterPost(Dataset &sheet); // the over-quantity check; bound to run just before the row is written
    void qsgCalcFields(Dataset &sheet);
    void qsgcxCalcFields(Dataset &saved);
    // Inserts blank rows into jjgz_sgk, in one transaction; `emptyRemark` names bzsm too (the empty text).
    void AddBlankSheetRows(int count, bool emptyRemark = false);
    // Reopens qsg in iid order, or the order given, on its first row.
    void ReopenSheet(const QString &order = QStringLiteral(" order by iid "));
    // Quantity and amount totals of the whole sheet into panels 1 and 3.
    void RefreshSheetTotals(PanelStatusBar *bar);
    // Copies a process row (gxbh, gxmc, gxdj, dw) and then the named header components, as (field, component)
    // pairs in the order given, into the sheet's current row, which stays in edit mode.
    void FillSheetRow(Dataset *process, const QList<QPair<QString, QString>> &headerFields);
    // Copies only the named header components into the sheet's current row, which stays in edit mode.
    void CopySheetHeader(const QList<QPair<QString, QString>> &headerFields);
    // The header fields that the before-post rule of an entry screen copies, as (field, component) pairs.
    static QList<QPair<QString, QString>> sheetHeaderFields(int entryScreenId);

private:
    Dataset *make(const QString &name);
    void defineFields();

    QHash<QString, Dataset *> m_datasets;
    QList<EntrySheetScreen *> m_entryScreens;
    QString m_path;
};

extern Tdbhouse *dbhouse;
