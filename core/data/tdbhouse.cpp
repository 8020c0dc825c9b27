#include "tdbhouse.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <sqlite3.h>

#include "core/apperror.h"
#include "core/data/pinyincollation.h"
#include "core/data/sqlerror.h"

Tdbhouse *dbhouse = nullptr;

namespace {

// The database's comparison of texts (NOCASE): only the Latin capitals fold.
QChar FoldedChar(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c; }

// SQLite counts every allocation under one lock, which the helper threads of a large sort then queue for; nothing
// here reads the count. Set before the first connection starts the library (afterwards the call is refused).
[[maybe_unused]] const int allocationCountOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

FieldDef text(const QString &name, int size = 0) { return {name, FieldType::Text, size, {}, false, false}; }
FieldDef number(const QString &name, const QString &format = {})
{
    return {name, FieldType::Float, 0, format, false, false};
}
FieldDef smallInt(const QString &name) { return {name, FieldType::SmallInt, 0, {}, false, false}; }
FieldDef dateTime(const QString &name) { return {name, FieldType::DateTime, 0, {}, false, false}; }
FieldDef autoInc(const QString &name) { return {name, FieldType::AutoInc, 0, {}, false, true}; }
FieldDef calculated(const QString &name, const QString &format)
{
    return {name, FieldType::Float, 0, format, true, true};
}

} // namespace

Tdbhouse::Tdbhouse(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dbhouse"));
    dbhouse = this;
#define MAKE(name) name = make(QStringLiteral(#name))
    MAKE(qcx), MAKE(qin), MAKE(qup), MAKE(qsum), MAKE(qc), MAKE(qins), MAKE(qy), MAKE(qlsh), MAKE(pub), MAKE(userk);
    MAKE(q1), MAKE(cx), MAKE(qed), MAKE(qcsh), MAKE(qls), MAKE(qztc), MAKE(qcountgx), MAKE(qxs), MAKE(qhdgx);
    MAKE(qsgkgx), MAKE(qxzhh), MAKE(qjzgx), MAKE(qxzgx), MAKE(qyg), MAKE(qhhcx), MAKE(qddcx), MAKE(quserk);
    MAKE(funk), MAKE(subfunk), MAKE(yhgrant), MAKE(qsg), MAKE(qsgcx), MAKE(qmthzcx), MAKE(qmthzcx2), MAKE(qmthzcx3);
    MAKE(qgzkk), MAKE(qkkcx), MAKE(qkkhz), MAKE(qjb), MAKE(qjbcx), MAKE(qjbhz), MAKE(qjscx), MAKE(qjstj);
    MAKE(qxscx), MAKE(qxsgzcx), MAKE(qxzgz), MAKE(qygkqcx), MAKE(qkq2), MAKE(qtccx), MAKE(qccsz), MAKE(qc1);
    MAKE(qkh), MAKE(qkh2), MAKE(qjdcx), MAKE(qobtj);
    MAKE(qdcry), MAKE(qdchh), MAKE(qdcdd), MAKE(qdcjz), MAKE(qdcgx);
    MAKE(Customers), MAKE(Orders), MAKE(LineItems), MAKE(qkdst);
#undef MAKE
    // The data source of `qjzgx` is named `qjzgx_` rather than `qjzgx_s`.
    m_datasets.insert(QStringLiteral("qjzgx_"), qjzgx);
    // The detail report's templates name the work-table datasets by these sources.
    m_datasets.insert(QStringLiteral("customersds"), Customers);
    m_datasets.insert(QStringLiteral("ordersds"), Orders);
    m_datasets.insert(QStringLiteral("itemsds"), LineItems);
    defineFields();
}

Tdbhouse::~Tdbhouse()
{
    closeDatabase();
    if (dbhouse == this)
        dbhouse = nullptr;
}

Dataset *Tdbhouse::make(const QString &name)
{
    auto *dataset = new Dataset(name, connectionName(), this);
    m_datasets.insert(name.toLower(), dataset);
    m_datasets.insert(name.toLower() + QStringLiteral("_s"), dataset);
    return dataset;
}

Dataset *Tdbhouse::dataset(const QString &name) const { return m_datasets.value(name.toLower(), nullptr); }

double Tdbhouse::RowAmount(const Dataset &row)
{
    return row.asFloat(QStringLiteral("gxdj")) * row.asFloat(QStringLiteral("sl"));
}

void Tdbhouse::CalcRowAmount(Dataset &row) { row.setCalculated(QStringLiteral("je2"), RowAmount(row)); }

bool Tdbhouse::SameText(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldedChar(a[i]) != FoldedChar(b[i]))
            return false;
    }
    return true;
}

QString Tdbhouse::FoldedText(QString text)
{
    for (QChar &c : text)
        c = FoldedChar(c);
    return text;
}

void Tdbhouse::defineFields()
{
    qsg->setSql(QStringLiteral("select * from jjgz_sgk order by iid "));
    qsg->setFieldDefs({calculated("je2", "0.00000"), autoInc("iid"), text("ygbh", 50), text("ygxm", 50),
                       text("pyzjh", 200), text("hh", 50), text("gxbh", 40), text("gxmc", 220), number("gxdj"),
                       number("sl"), number("je"), smallInt("nf"), smallInt("yf"), dateTime("rq"), text("bmmc", 80),
                       text("czy", 50), text("dw", 50), text("djh", 50), text("bzsm", 255)});
    qsg->setUpdateTable(QStringLiteral("jjgz_sgk"));

    qsgcx->setSql(QStringLiteral("select * from jjgzbak order by iid "));
    qsgcx->setFieldDefs({autoInc("iid"), text("ygbh", 50), text("ygxm", 50), text("pyzjh", 50), text("hh", 50),
                         text("gxbh", 40), number("gxdj", "0.00000"), number("sl"), calculated("je2", "0.00000"),
                         smallInt("nf"), smallInt("yf"), dateTime("rq"), text("bmmc", 80), text("czy", 50),
                         text("dw", 50), text("djh", 50), text("gxmc", 220), dateTime("drrq"), text("bzsm", 255)});
    qsgcx->setUpdateTable(QStringLiteral("jjgzbak"));
    // A month of a large workshop is some 85,000 saved records: the list reads them as the grid shows them.
    qsgcx->setFetchOnDemand(true);
    qsg->calcFields = CalcRowAmount;
    qsgcx->calcFields = CalcRowAmount;
    // The entry screen that is shown hands its rules to the sheet; without one no sheet row is written.
    qsg->beforePost = [](Dataset &) { throw Abort(); };

    qsgkgx->setSql(QStringLiteral("select * from sgkgx"));
    qsgkgx->setFieldDefs({autoInc("iid"), text("hh", 50), text("gxbh", 40), text("gxmc", 220), text("dw", 50),
                          number("gxdj"), text("pyzjh", 200), number("xs")});
    qsgkgx->setUpdateTable(QStringLiteral("sgkgx"));

    // The batch tool ticks catalogue rows in the grid, so `sfxz` is a Yes/No field there.
    qxzgx->setSql(QStringLiteral("select * from x_jzgxb"));
    qxzgx->setFieldDefs({autoInc("iid"),
                         text("gxbh", 40),
                         text("gxmc", 220),
                         text("dw", 50),
                         number("gxdj"),
                         text("pyzjh", 200),
                         {QStringLiteral("sfxz"), FieldType::Boolean, 0, {}, false, false},
                         number("xs"),
                         number("xsdj")});
    qxzgx->setUpdateTable(QStringLiteral("x_jzgxb"));

    qdcgx->setSql(QStringLiteral("select * from sgkgx"));
    qdcgx->setFieldDefs({autoInc("iid"),
                         text("hh", 50),
                         text("gxbh", 40),
                         text("gxmc", 80),
                         text("dw", 50),
                         number("gxdj", "0.00000"),
                         text("pyzjh", 50),
                         number("xs"),
                         {QStringLiteral("sfxz"), FieldType::Boolean, 0, {}, false, false}});
    qdcgx->setUpdateTable(QStringLiteral("sgkgx"));

    quserk->setSql(QStringLiteral("select * from userk"));
    quserk->setFieldDefs({text("dm", 7),
                          text("loginuser", 10),
                          text("pd"),
                          text("grant1", 50),
                          text("userid", 3),
                          {QStringLiteral("yfjejx"), FieldType::Currency, 0, {}, false, false}});
    quserk->setUpdateTable(QStringLiteral("userk"), QStringLiteral("dm"));

    subfunk->setSql(QStringLiteral("select * from scd"));
    subfunk->setFieldDefs({text("ownerename", 20), text("funcename", 50), text("funccname", 50)});
    subfunk->setUpdateTable(QStringLiteral("scd"), QStringLiteral("funcename"));

    // The summaries' statements are the screens' own, given at each query.
    qmthzcx->setFieldDefs({smallInt("nf"), smallInt("yf"), text("ygbh", 50), text("ygxm", 50), text("bmmc", 80),
                           text("hh", 50), text("gxmc", 80), text("dw", 50), number("gxdj", "0.00000"),
                           number("expr1007"), number("expr1008")});
    qmthzcx2->setFieldDefs({text("ygbh", 50), text("ygxm", 50), text("bmmc", 80), text("hh", 50), text("gxmc", 80),
                            text("dw", 50), number("gxdj", "0.00000"), number("expr1007"), number("expr1008")});
    qmthzcx3->setFieldDefs({smallInt("nf"), smallInt("yf"), text("ygbh", 50), text("ygxm", 50), text("bmmc", 80),
                            text("hh", 50), text("gxmc", 80), text("dw", 50), dateTime("rq"), number("gxdj", "0.00000"),
                            number("expr1007"), number("expr1008")});
    qkh->setFieldDefs({smallInt("nf"), smallInt("yf"), text("hh", 50), text("gxbh", 40), text("gxmc", 80),
                       number("expr1007", "0.0000"), number("expr1008", "0.0000")});
    qkh2->setFieldDefs({text("hh", 50), text("gxbh", 40), text("gxmc", 80), number("expr1007", "0.0000"),
                        number("expr1008", "0.0000")});
    // The summaries of a long period run to hundreds of thousands of rows: their grids read them as they show them.
    for (Dataset *summary : {qmthzcx, qmthzcx2, qmthzcx3, qc1, qkh, qkh2})
        summary->setFetchOnDemand(true);

    Customers->setSql(QStringLiteral("select * from customer"));
    Customers->addSql(QStringLiteral("ORDER BY Company"));
    // The report feeds are read in the order of their index: dates by employee, records by date and number,
    // slips by employee number.
    Orders->setSql(QStringLiteral("select * from orders"));
    Orders->addSql(QStringLiteral("order by CustNo,orderno"));
    LineItems->setSql(QStringLiteral("select * from items"));
    LineItems->addSql(QStringLiteral("order by OrderNo,ixh"));
    qkdst->setSql(QStringLiteral("select * from hfsck"));
    qkdst->addSql(QStringLiteral("order by ygbh"));
}

void Tdbhouse::openDatabase(const QString &path)
{
    closeDatabase();
    if (!QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("数据库文件不存在：%1").arg(path));
    QSqlDatabase db = QSqlDatabase::contains(connectionName()) ? QSqlDatabase::database(connectionName(), false)
                                                               : QSqlDatabase::addDatabase("QSQLITE", connectionName());
    db.setDatabaseName(path);
    if (!db.open())
        throw sqlError(db.lastError());
    // A file that is not a database opens fine in SQLite; reading from it is what fails.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        const QSqlError error = probe.lastError();
        probe.clear();
        db.close();
        throw sqlError(error);
    }
    registerPinyinCollation(db);
    // The summaries of a year sort a million records: helper threads share the sort.
    probe.exec(QStringLiteral("PRAGMA threads=%1").arg(qBound(1, QThread::idealThreadCount(), 4)));
    m_path = path;
}

void Tdbhouse::closeDatabase()
{
    for (Dataset *d : std::as_const(m_datasets))
        d->close();
    if (QSqlDatabase::contains(connectionName())) {
        QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
        if (db.isOpen())
            db.close();
    }
}

bool Tdbhouse::isConnected() const
{
    return QSqlDatabase::contains(connectionName()) && QSqlDatabase::database(connectionName(), false).isOpen();
}

QSqlDatabase Tdbhouse::database() const { return QSqlDatabase::database(connectionName(), false); }
