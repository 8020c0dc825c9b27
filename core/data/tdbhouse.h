#pragma once

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include "core/data/dataset.h"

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
    Dataset *qcx, *qin, *qup, *qsum, *qc, *qins, *qy, *qlsh, *pub, *userk, *q1, *cx, *qed, *qcsh, *qls, *qztc,
        *qcountgx, *qxs, *qhdgx;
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
    // Whether the over-quantity reminder is on: only "是" is.
    bool reminderOn() const { return MaxQtyReminder == QStringLiteral("是"); }
    int CurRecordId = 0;
    int ChildFormTop = 1;
    int ChildFormLeft = 1;

    // A row's amount: its unit price times its quantity, unrounded, a Null reading 0; and the same over a row's
    // gxdj and sl in SQL. Every amount of a piece-wage row is this one.
    static double RowAmount(const Dataset &row);
    static QString RowAmountSql() { return QStringLiteral("coalesce(gxdj,0)*coalesce(sl,0)"); }
    // The calculated amount je2 of the sheet (qsg) and of the saved records (qsgcx).
    static void CalcRowAmount(Dataset &row);
    // Two texts of a text column compared as the database compares them: ASCII letters without regard to case,
    // every other character exactly (a full-width or accented letter differs from its other case).
    static bool SameText(const QString &a, const QString &b);
    // A text as SameText compares it: equal texts give equal keys.
    static QString FoldedText(QString text);

private:
    Dataset *make(const QString &name);
    void defineFields();

    QHash<QString, Dataset *> m_datasets;
    QString m_path;
};

extern Tdbhouse *dbhouse;
