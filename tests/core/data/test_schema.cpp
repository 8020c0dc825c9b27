/*
 * Checks the database the fixture opens against the expected table and column lists and against
 * programSchema(). It also tests schemaTables(), which reads table names and columns out of a
 * CREATE TABLE script. Further tests check the rows shipped in a new database and whether
 * Tdbhouse::SameText agrees with how a text column compares.
 */
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/apperror.h"
#include "core/data/schematables.h"
#include "core/data/tdbhouse.h"
#include "fixture/apptest.h"

namespace {

using SchemaTest = AppTest;

// Column names are lowercased before comparing. sqlite_sequence is left out of the table count, so
// exactly these 30 tables may exist.
TEST_F(SchemaTest, EveryTableHasItsColumnsInOrder)
{
    const QList<QPair<QString, QString>> tables = {
        {"ryk", "iid ygbh ygxm pyzjh bmmc jsdj"},
        {"x_hhb", "iid hh"},
        {"x_jzgxb", "iid gxbh gxmc dw gxdj pyzjh sfxz xs xsdj"},
        {"sgkgx", "iid hh gxbh gxmc dw gxdj pyzjh xs sfxz"},
        {"x_ddb", "iid zdhtbh htbh khmc hh zsl drq jhrq sfwc bzsm"},
        {"jjgz_sgk", "iid ygbh ygxm pyzjh hh gxbh gxmc gxdj sl je nf yf rq bmmc czy dw djh bzsm"},
        {"jjgzbak", "iid ygbh ygxm pyzjh hh gxbh gxmc gxdj sl je nf yf rq bmmc czy dw djh bzsm drrq"},
        {"gzkk", "iid ygbh ygxm pyzjh kkje nf yf rq bz yy bmmc"},
        {"gzjb", "iid ygbh ygxm pyzjh jbje nf yf rq bz yy bmmc dj sl"},
        {"x_jsgzb", "iid nf yf ygbh ygxm xss jsdj jsje drq bmmc bzsm"},
        {"x_bzb", "bzsm"},
        {"x_xsgzb", "iid nf yf ygbh ygxm dxje hsxsje bhsxsje sfje xsll tcds xstc jjje jbje kkje zgzje drq"},
        {"x_xzgzb", "iid nf yf ygbh ygxm dxje jjje jbje kkje zgzje drq"},
        {"x_kqjlb", "iid ygbh ygxm nf yf kqts ycqts je czy bmmc rq bzsm"},
        {"x_kqcs", "qqts je hcts"},
        {"x_ccje", "iid je fw1 fw2"},
        {"ygtcb", "iid ygbh ygxm bmmc tcl"},
        {"x_csb", "cs1"},
        {"hfsck", "ygbh ygxm pyzjh je nf yf bmmc jbje kkje sfje jsje qqje tcgz"},
        {"customer", "custno company addr1 phone sgdh drq fkqk jzmc jzghf jzmc2 jzghf2 hjzmc hjzghf hjzmc2 hjzghf2 "
                     "szmc szghf hszmc hszghf jsr"},
        {"orders", "orderno custno sgdh empno"},
        {"items", "orderno spmc xhgg dw sl dj je bzsm ixh"},
        {"x_jdb", "htbh khmc hh gxbh gxmc xdsl xs xdzsl ywcsl wwcsl bfb strbfb xdrq jhrq"},
        {"userk", "dm loginuser pd grant1 userid yfjejx"},
        {"yhqxb", "loginuser funcename funccname"},
        {"fcd", "ownerename ownercname"},
        {"scd", "ownerename funcename funccname"},
        {"yhczrz", "yhmc sbsj xbsj drq"},
        {"gxk", "hh gxbh gxmc gxdj pyzjh"},
        {"jjgz_zc", "iid ygbh ygxm pyzjh hh gxbh gxmc gxdj sl je nf yf rq bmmc czy drrq"},
    };
    ASSERT_EQ(tables.size(), 30);
    for (const auto &table : tables) {
        const QSqlRecord record = dbhouse->database().record(table.first);
        QStringList columns;
        for (int c = 0; c < record.count(); ++c)
            columns << record.fieldName(c).toLower();
        EXPECT_EQ(columns.join(' '), table.second) << table.first.toStdString();
    }
    EXPECT_EQ(scalar("select count(*) from sqlite_master where type='table' and name<>'sqlite_sequence'").toInt(), 30);
}

// The checks of a database opened or restored compare it with the schema built into the program.
TEST_F(SchemaTest, TheProgramsSchemaHasEveryTableAndColumnOfTheShippedDatabase)
{
    QStringList schema;
    // programSchema() is listed in its own order. The database tables are listed by rowid, the
    // order in which they were created, and column names keep their case here.
    for (const SchemaTable &table : programSchema())
        schema << table.name + ": " + table.columns.join(' ');
    QStringList shipped;
    for (const QString &table :
         rows("select name from sqlite_master where type='table' and name<>'sqlite_sequence' order by rowid")) {
        const QSqlRecord record = dbhouse->database().record(table);
        QStringList columns;
        for (int c = 0; c < record.count(); ++c)
            columns << record.fieldName(c);
        shipped << table + ": " + columns.join(' ');
    }
    EXPECT_EQ(schema, shipped);
}

// However a column is written, SQLite reads it, and so does the list the checks compare with.
TEST(SchemaTablesTest, EveryColumnIsReadHoweverItIsWritten)
{
    // Each script pairs with its expected "table: columns" list. The cases cover comments, three
    // quoting styles, a constraint line that names no column, and CREATE INDEX or INSERT
    // statements, which add no table.
    const QList<std::pair<const char *, const char *>> cases = {
        {"CREATE TABLE a (\n    iid INTEGER PRIMARY KEY AUTOINCREMENT,\n    ygbh TEXT COLLATE NOCASE\n);",
         "a: iid ygbh"},
        {"CREATE TABLE a (iid INTEGER, ygbh TEXT, ygxm TEXT);", "a: iid ygbh ygxm"},
        {"create table a (\n\tygbh text,\n  je real not null default 0\n);", "a: ygbh je"},
        {"CREATE TABLE \"a\" (\"ygbh\" TEXT, [ygxm] TEXT, `bmmc` TEXT);", "a: ygbh ygxm bmmc"},
        {"CREATE TABLE a (\n    ygbh, -- no type\n    je REAL\n    , bz TEXT\n);", "a: ygbh je bz"},
        {"CREATE TABLE IF NOT EXISTS a (ygbh TEXT,\n    nf INTEGER, yf INTEGER, PRIMARY KEY (ygbh, nf, yf));",
         "a: ygbh nf yf"},
        {"CREATE TABLE a (x TEXT);\nCREATE INDEX a_x ON a (x);\nINSERT INTO a VALUES ('1');\n"
         "CREATE TABLE b (\n    y TEXT);",
         "a: x|b: y"},
    };
    for (const auto &[script, expected] : cases) {
        QStringList tables;
        for (const SchemaTable &table : schemaTables(script))
            tables << table.name + ": " + table.columns.join(' ');
        EXPECT_EQ(tables.join('|'), expected) << script;
    }
    // A trailing comma inside the column list is refused with AppError.
    EXPECT_THROW(schemaTables("CREATE TABLE a (ygbh TEXT,);"), AppError);
}

TEST_F(SchemaTest, ShippedRowsAreThere)
{
    EXPECT_EQ(rows("select cs1 from x_csb"), QStringList{QStringLiteral("是")});
    EXPECT_EQ(scalar("select count(*) from x_kqcs").toInt(), 1);
    EXPECT_EQ(rows("select dm from userk"), QStringList{"admin"});
    // The shipped password is stored as a pbkdf2-sha256 hash string, not as plain text.
    EXPECT_TRUE(scalar("select pd from userk").toString().startsWith("pbkdf2-sha256$"));
    EXPECT_EQ(rows("select ownerename from fcd order by ownerename"),
              (QStringList{"m_czygl", "m_ggsz", "m_jcsjgl", "m_jjgzlr", "m_kkgl", "m_xtwh"}));
    // Every grantable item belongs to one of those menus, and the item names are the menu's action names.
    EXPECT_EQ(scalar("select count(*) from scd where ownerename not in (select ownerename from fcd)").toInt(), 0);
    // Action names of one menu, checked by name. The total below fixes the count at 23.
    EXPECT_EQ(rows("select funcename from scd where ownerename='m_kkgl' order by funcename"),
              (QStringList{"s_gzkk", "s_jblr"}));
    EXPECT_EQ(scalar("select count(*) from scd").toInt(), 23);
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
}

TEST_F(SchemaTest, TextComparesWithoutRegardToCaseAndKeepsLeadingZeros)
{
    // ygxm matches without regard to case, and ygbh is kept as text, so '0012' keeps its leading
    // zeros.
    run("insert into ryk (ygbh, ygxm) values ('0012', 'Abc')");
    EXPECT_EQ(scalar("select ygbh from ryk where ygxm='aBC'").toString(), "0012");
    EXPECT_EQ(scalar("select count(*) from ryk where ygbh=?", {QString("0012")}).toInt(), 1);
}

// The program's own comparison of two model or process texts gives what a text column's comparison gives.
TEST_F(SchemaTest, TheProgramComparesTextsAsTheColumnsDo)
{
    run("insert into x_hhb (hh) values (?)", {QString("A100")});
    // The test assumes neither answer for any pair; SameText must only agree with what the
    // column's equality returns.
    const QStringList pairs[] = {{"A100", "a100"}, {"A100", "A100 "}, {"Ａ100", "ａ100"}, {"É100", "é100"},
                                 {"衬衫", "衬衫"}, {"ß", "SS"},       {"", ""},           {"z", "Z"}};
    for (const QStringList &pair : pairs) {
        run("update x_hhb set hh=?", {pair[0]});
        // Stores the first text, then asks the database whether the second one equals it.
        const bool same = scalar("select count(*) from x_hhb where hh=?", {pair[1]}).toInt() == 1;
        EXPECT_EQ(Tdbhouse::SameText(pair[0], pair[1]), same) << pair.join('|').toStdString();
    }
}

} // namespace
