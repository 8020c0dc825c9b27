/*
 * Fills a copy of the shipped database with one year of an invented workshop for the benchmarks.
 * generate copies the shipped file and opens it through the private Database wrapper. It then
 * inserts employees, models with their processes and orders, then month by month piece wages, time
 * wages, deductions, overtime and attendance, and last the over-production brackets, all in one
 * transaction. Names and codes come from the static helpers over fixed word tables, and prices
 * from a generator seeded per model and process. Every other choice comes from one generator
 * seeded from the year, so the same year gives the same rows.
 */
#include "workshopdata.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <stdexcept>

#include "core/text/pinyininitials.h"

namespace {

// employeeName takes the surname at index % 20 and the given name at (index / 20) % 30, so each of
// the 500 employees gets a different pair; index 21 takes the second of each.
const QString surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                            "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
const QString givens[] = {"伟", "芳",   "娜",   "敏",   "静", "丽", "强", "磊",   "军", "洋",
                          "勇", "艳",   "杰",   "娟",   "涛", "明", "超", "秀英", "霞", "平",
                          "刚", "桂英", "建华", "玉兰", "文", "辉", "红", "鹏",   "华", "宇"};
const QString departments[] = {"裁剪车间", "缝制一车间", "缝制二车间", "缝制三车间",
                               "整烫车间", "包装车间",   "质检组",     "后道车间"};
// Processes 20 to 29 reuse names 0 to 9: sgkgx adds a suffix to them, and the piece rows use the
// bare name.
const QString processNames[] = {"裁片", "拼缝", "上领",   "上袖", "锁边", "钉扣", "开袋",   "压线", "整烫",   "包装",
                                "质检", "打枣", "绱拉链", "卷边", "翻领", "贴袋", "缉明线", "套结", "剪线头", "折叠"};

// For example, model 2 has 10 + 14 = 24 processes, while models 0 and 3 have 10, because 21 % 21
// is 0.
int processCount(int model)
{
    return 10 + (model * 7) % 21; // 10 .. 30
}

// The price of a process, fixed by its model and number.
double processPrice(int model, int process)
{
    // The seed depends only on model and process, so a price is the same whatever the call order;
    // model 2, process 5 seeds 2012. Prices run from 0.05 to 1.199.
    QRandomGenerator price(quint32(model * 1000 + process + 7));
    return 0.05 + price.bounded(1150) / 1000.0;
}

// A date at midnight in the text form the tables store, e.g. 2024-06-30 00:00:00.
QString dbDate(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

// A connection under its own name that turns a failed open, prepare or execution into
// std::runtime_error carrying the driver's text.
class Database
{
public:
    explicit Database(const QString &path)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        if (!m_db.open())
            throw std::runtime_error(m_db.lastError().text().toStdString());
    }
    ~Database()
    {
        // The handle is closed and dropped before removeDatabase, which expects no live copy of
        // the connection; the queries in generate are declared after db and so are destroyed
        // first.
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    void exec(const QString &sql)
    {
        QSqlQuery query(m_db);
        if (!query.exec(sql))
            throw std::runtime_error((query.lastError().text() + " in " + sql).toStdString());
    }
    QSqlQuery prepare(const QString &sql)
    {
        QSqlQuery query(m_db);
        if (!query.prepare(sql))
            throw std::runtime_error((query.lastError().text() + " in " + sql).toStdString());
        return query;
    }
    // Binds by position, so the list must follow the order of the ? placeholders; one call inserts
    // one row, and the query can be reused.
    static void insert(QSqlQuery &query, const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!query.exec())
            throw std::runtime_error(query.lastError().text().toStdString());
    }

private:
    const QString m_name = QStringLiteral("workshopdata");
    QSqlDatabase m_db;
};

} // namespace

QString WorkshopData::employeeNumber(int index)
{
    // "Y" plus index + 1 padded to four digits: index 0 gives Y0001 and index 499 gives Y0500.
    return QStringLiteral("Y%1").arg(index + 1, 4, 10, QLatin1Char('0'));
}

QString WorkshopData::employeeName(int index) { return surnames[index % 20] + givens[(index / 20) % 30]; }

QString WorkshopData::department(int index) { return departments[index % 8]; }

QString WorkshopData::model(int index) { return QStringLiteral("HH%1").arg(index + 1, 3, 10, QLatin1Char('0')); }

QString WorkshopData::processNumber(int index) { return QStringLiteral("%1").arg(index + 1, 3, 10, QLatin1Char('0')); }

QString WorkshopData::orderNumber(int index) { return QStringLiteral("DD%1").arg(index + 1, 4, 10, QLatin1Char('0')); }

void WorkshopData::generate(const QString &dbPath, int year)
{
    // QFile::copy does not overwrite, so any earlier file at dbPath is removed first.
    QFile::remove(dbPath);
    if (!QFile::copy(QStringLiteral(SHIPPED_DB), dbPath))
        throw std::runtime_error("cannot copy the shipped database to " + dbPath.toStdString());
    // The copy is made writable by its owner before it is opened for writing.
    QFile(dbPath).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    Database db(dbPath);
    // No sync and an in-memory journal favour speed over surviving a crash, since the file is only
    // a generated copy.
    db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    db.exec(QStringLiteral("PRAGMA cache_size=-262144")); // 256 MB: the indexes of a year stay in memory
    // All inserts share one transaction, so the year is committed at once at the end.
    db.exec(QStringLiteral("BEGIN"));
    QRandomGenerator random(20240601u + quint32(year));

    QSqlQuery ryk = db.prepare(QStringLiteral("insert into ryk(ygbh,ygxm,pyzjh,bmmc,jsdj) values(?,?,?,?,?)"));
    for (int e = 0; e < Employees; ++e)
        Database::insert(
            ryk, {employeeNumber(e), employeeName(e), PinyinInitials(employeeName(e)), department(e), 12.0 + e % 5});

    QSqlQuery hhb = db.prepare(QStringLiteral("insert into x_hhb(hh) values(?)"));
    QSqlQuery sgkgx =
        db.prepare(QStringLiteral("insert into sgkgx(hh,gxbh,gxmc,dw,gxdj,pyzjh,xs,sfxz) values(?,?,?,?,?,?,?,0)"));
    for (int m = 0; m < Models; ++m) {
        Database::insert(hhb, {model(m)});
        for (int p = 0; p < processCount(m); ++p) {
            const QString name = processNames[p % 20] + (p >= 20 ? QStringLiteral("二") : QString());
            Database::insert(sgkgx, {model(m), processNumber(p), name, QStringLiteral("件"), processPrice(m, p),
                                     PinyinInitials(name), 1.0});
        }
    }

    QSqlQuery ddb = db.prepare(
        QStringLiteral("insert into x_ddb(zdhtbh,htbh,khmc,hh,zsl,drq,jhrq,sfwc,bzsm) values('',?,?,?,?,?,?,?,'')"));
    for (int o = 0; o < Orders; ++o) {
        // Order o is registered in month 1 + o % 12 on day 1 + o % 28, which exists in every
        // month; o = 13 gives 2 February, due 45 days later. The flag is "是" for orders whose
        // month is January to June.
        const QDate registered(year, 1 + o % 12, 1 + o % 28);
        Database::insert(ddb, {orderNumber(o), QStringLiteral("客户%1").arg(o % 15 + 1), model(o % Models),
                               double(2000 + random.bounded(20000)), dbDate(registered), dbDate(registered.addDays(45)),
                               o % 12 < 6 ? QStringLiteral("是") : QStringLiteral("否")});
    }

    QSqlQuery piece = db.prepare(QStringLiteral(
        "insert into jjgzbak(ygbh,ygxm,pyzjh,hh,gxbh,gxmc,gxdj,sl,je,nf,yf,rq,bmmc,czy,dw,djh,bzsm,drrq) "
        "values(?,?,?,?,?,?,?,?,?,?,?,?,?,'admin','件',?,'',?)"));
    QSqlQuery time = db.prepare(QStringLiteral(
        "insert into x_jsgzb(nf,yf,ygbh,ygxm,xss,jsdj,jsje,drq,bmmc,bzsm) values(?,?,?,?,?,?,?,?,?,'')"));
    QSqlQuery deduction = db.prepare(QStringLiteral(
        "insert into gzkk(ygbh,ygxm,pyzjh,kkje,nf,yf,rq,bz,yy,bmmc) values(?,?,?,?,?,?,?,'否','迟到',?)"));
    QSqlQuery overtime = db.prepare(QStringLiteral(
        "insert into gzjb(ygbh,ygxm,pyzjh,jbje,nf,yf,rq,bz,yy,bmmc,dj,sl) values(?,?,?,?,?,?,?,'否','赶货',?,?,?)"));
    QSqlQuery attendance = db.prepare(QStringLiteral(
        "insert into x_kqjlb(ygbh,ygxm,nf,yf,kqts,ycqts,je,czy,bmmc,rq,bzsm) values(?,?,?,?,?,26,?,'admin',?,?,'')"));

    // The texts of every row are made once.
    QStringList numbers, names, pinyin, depts, models, processes, orders;
    for (int e = 0; e < Employees; ++e) {
        numbers << employeeNumber(e);
        names << employeeName(e);
        pinyin << PinyinInitials(employeeName(e));
        depts << department(e);
    }
    for (int m = 0; m < Models; ++m)
        models << model(m);
    for (int p = 0; p < 30; ++p)
        processes << processNumber(p);
    // Holds the same values as processPrice, indexed by model and process number.
    QList<QList<double>> prices(Models);
    for (int m = 0; m < Models; ++m) {
        for (int p = 0; p < processCount(m); ++p)
            prices[m] << processPrice(m, p);
    }
    for (int o = 0; o < Orders; ++o)
        orders << orderNumber(o);
    // Piece rows draw employees 0 to 489 only, so the last ten never get piece wages.
    const int pieceWorkers = Employees - EmployeesWithoutPieceWages;
    for (int month = 1; month <= 12; ++month) {
        const QDate first(year, month, 1);
        const int days = first.daysInMonth();
        const QString monthEnd = dbDate(first.addDays(days - 1));
        QStringList dayTexts;
        for (int d = 0; d < days; ++d)
            dayTexts << dbDate(first.addDays(d));
        for (int r = 0; r < PieceRowsPerMonth; ++r) {
            // The draws come in a fixed order per row, so changing or adding one changes every
            // later row of the year.
            const int e = random.bounded(pieceWorkers);
            const int m = random.bounded(Models);
            const int p = random.bounded(processCount(m));
            const double price = prices[m][p];
            // Quantity runs from 5 to 60, and the day is one of the month's days.
            const double quantity = 5 + random.bounded(56);
            const QString &day = dayTexts[random.bounded(days)];
            // je is stored as price × quantity, the same product the benchmark statement sums.
            Database::insert(piece, {numbers[e], names[e], pinyin[e], models[m], processes[p], processNames[p % 20],
                                     price, quantity, price * quantity, year, month, day, depts[e],
                                     orders[random.bounded(Orders)], day});
        }
        // Time wages for the last hundred employees, two entries a month.
        for (int e = Employees - 100; e < Employees; ++e) {
            for (int k = 0; k < 2; ++k) {
                // Hours run from 4 to 23.5 in halves.
                const double hours = 4 + random.bounded(40) / 2.0;
                const double rate = 12.0 + e % 5;
                Database::insert(time, {year, month, employeeNumber(e), employeeName(e), hours, rate, hours * rate,
                                        monthEnd, department(e)});
            }
        }
        // 150 deductions of 5 to 50 a month go to randomly drawn employees, who may be drawn more
        // than once.
        for (int k = 0; k < 150; ++k) {
            const int e = random.bounded(Employees);
            Database::insert(deduction, {employeeNumber(e), employeeName(e), pinyin[e], 5.0 + random.bounded(46), year,
                                         month, monthEnd, department(e)});
        }
        // 1 to 12 hours at 15.5 each, e.g. 3 hours gives 46.5.
        for (int k = 0; k < 200; ++k) {
            const int e = random.bounded(Employees);
            const double hours = 1 + random.bounded(12);
            Database::insert(overtime, {employeeNumber(e), employeeName(e), pinyin[e], hours * 15.5, year, month,
                                        monthEnd, department(e), 15.5, hours});
        }
        for (int e = 0; e < Employees; ++e) {
            // Eight in ten records get 26 days and 100; the rest get 22 days and 0.
            const bool full = random.bounded(10) < 8;
            Database::insert(attendance, {employeeNumber(e), employeeName(e), year, month, full ? 26.0 : 22.0,
                                          full ? 100.0 : 0.0, department(e), monthEnd});
        }
    }

    // A piece-wage sum of 3000 to 3999.99 adds 50, 4000 to 4999.99 adds 100, and 5000 to 99999
    // adds 200; below 3000 nothing is added.
    db.exec(QStringLiteral("insert into x_ccje(je,fw1,fw2) values(50,3000,3999.99),(100,4000,4999.99),"
                           "(200,5000,99999)"));
    db.exec(QStringLiteral("COMMIT"));
}
