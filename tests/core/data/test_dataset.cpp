/*
 * Exercises Dataset against the fixture's database. It checks that posting inserts and then
 * updates by iid, that moving the cursor posts a pending edit, that setValue refuses bad or
 * out-of-range input, that rows read on demand match rows read at once (summaries included), that
 * parameters bind by name, and that Transaction nests. Most tests reuse the shared datasets
 * dbhouse->qsgcx, qcx and qin, so each one closes them and sets its own statement first. The tests
 * that install beforePost or afterPost set them back to nullptr before returning.
 */
#include <QSignalSpy>
#include <limits>

#include "core/apperror.h"
#include "core/data/dataset.h"
#include "core/data/datasetmodel.h"
#include "core/data/tdbhouse.h"
#include "core/data/transaction.h"
#include "core/programfolder.h"
#include "fixture/apptest.h"

namespace {

class DatasetTest : public AppTest
{
protected:
    // Reopens the shared sheet dataset on every jjgzbak row ordered by iid, so that recNo follows
    // the order of insertion.
    void openSheet()
    {
        Dataset *q = dbhouse->qsgcx;
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("select * from jjgzbak order by iid "));
        q->open();
    }
};

TEST_F(DatasetTest, PostInsertsAndUpdatesByIidWithDatesInTheStoredForm)
{
    openSheet();
    Dataset *q = dbhouse->qsgcx;
    q->append();
    q->setValue("ygbh", "001");
    q->setValue("gxdj", "0.35");
    q->setValue("sl", 3);
    // Given as a QDate, which the table below shows stored as text with a midnight time.
    q->setValue("rq", QDate(2024, 1, 5));
    q->setValue("nf", 2024);
    ASSERT_TRUE(q->post());
    // After the first post the row carries the key the database assigned to it.
    const int iid = q->asInteger("iid");
    EXPECT_GT(iid, 0);
    EXPECT_EQ(q->asString("je2"), "1.05"); // calculated, unrounded price times quantity
    EXPECT_EQ(rows("select ygbh, rq, nf from jjgzbak"), QStringList{"001|2024-01-05 00:00:00|2024"});

    // The row is still current and keyed, so this second post must update it in place rather than
    // insert: the count stays 1.
    q->setValue("ygbh", "002");
    ASSERT_TRUE(q->post());
    EXPECT_EQ(scalar("select ygbh from jjgzbak where iid=?", {iid}).toString(), "002");
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 1);
}

TEST_F(DatasetTest, MovingPostsThePendingRowAndARefusedPostKeepsTheCursor)
{
    // Row 'a' gets the lower iid, so after openSheet it is record 1 and 'b' is record 2.
    run("insert into jjgzbak (ygbh) values ('a')");
    run("insert into jjgzbak (ygbh) values ('b')");
    openSheet();
    Dataset *q = dbhouse->qsgcx;
    // Editing the current row without calling edit first puts it in Edit state; next() then writes
    // sl=5 to 'a' before moving.
    q->setValue("sl", 5);
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(scalar("select sl from jjgzbak where ygbh='a'").toDouble(), 5.0);

    // A hook that throws Abort makes post fail, so prior() must refuse to move and keep the
    // unposted edit on row 2.
    q->beforePost = [](Dataset &) { throw Abort(); };
    q->setValue("sl", 7);
    EXPECT_FALSE(q->prior());
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(q->state(), Dataset::State::Edit);
    // Cancel drops the 7; 'b' never had an sl stored, so the field reads as Null and asFloat gives
    // 0.0.
    q->cancel();
    EXPECT_EQ(q->asFloat("sl"), 0.0);
    // qsgcx is shared by later tests, so the refusing hook must not outlive this one.
    q->beforePost = nullptr;
}

TEST_F(DatasetTest, BadTextForANumberOrDateIsRefusedAndLeavesTheRow)
{
    openSheet();
    Dataset *q = dbhouse->qsgcx;
    q->append();
    // "12a" is not a number and 30 February is not a date; both throw instead of storing a partial
    // value.
    EXPECT_THROW(q->setValue("sl", "12a"), ConversionError);
    EXPECT_THROW(q->setValue("rq", "2024-02-30"), ConversionError);
    try {
        q->setValue("nf", 70000); // a 16-bit year
        ADD_FAILURE() << "70000 taken as a year";
    } catch (const ConversionError &error) {
        // The message quotes the refused text and the bounds of a 16-bit integer column.
        EXPECT_EQ(error.message(), "'70000' 超出范围：这一栏的整数必须在 -32768 到 32767 之间");
    }
    // A 51-character text is longer than ygbh accepts.
    EXPECT_THROW(q->setValue("ygbh", QString(51, 'x')), ConversionError);
    // Numbers, typed or computed, are finite and within range.
    EXPECT_THROW(q->setValue("sl", "nan"), ConversionError);
    EXPECT_THROW(q->setValue("sl", std::numeric_limits<double>::infinity()), ConversionError);
    // 1e300 * 1e300 overflows a double to infinity, so this is the computed-infinity case for
    // gxdj.
    EXPECT_THROW(q->setValue("gxdj", 1e300 * 1e300), ConversionError);
    // 1e18 is finite but still beyond what sl accepts.
    EXPECT_THROW(q->setValue("sl", 1e9 * 1e9), ConversionError);
    // The refused assignments left sl and gxdj as they were on the new row: Null.
    EXPECT_TRUE(q->isNull("sl"));
    EXPECT_TRUE(q->isNull("gxdj"));
    q->setValue("sl", "");
    EXPECT_TRUE(q->isNull("sl")); // empty text clears a number
    // Cancelling an appended row that was never posted leaves the dataset empty.
    q->cancel();
    EXPECT_EQ(q->recordCount(), 0);
}

// qsgcx defines persistent fields that a two-column select cannot return. Opening must fail in
// both reading modes, even on an empty table, and leave the dataset closed.
TEST_F(DatasetTest, PersistentFieldsMustBeReturnedByTheStatement)
{
    for (const bool onDemand : {false, true}) {
        SCOPED_TRACE(onDemand ? "rows read on demand" : "rows read at once");
        Dataset *q = dbhouse->qsgcx;
        q->close();
        q->setFetchOnDemand(onDemand);
        q->clearSql();
        q->addSql("select iid, ygbh from jjgzbak");
        EXPECT_THROW(q->open(), DatabaseError) << "also when the statement finds no row";
        EXPECT_FALSE(q->isOpen());
    }
}

// Two months of 700 rows each, so that a month spans several blocks of rows read on demand.
TEST_F(DatasetTest, RowsReadOnDemandAreTheRowsReadAtOnce)
{
    // i runs from 1 to 1400 and yf = 1 + i % 2, so 700 rows fall in month 1 (even i) and 700 in
    // month 2. ygbh cycles through 37 codes, ygxm is Null for every fifth i, and rq cycles through
    // 28 days.
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1400) "
        "insert into jjgzbak (ygbh, ygxm, gxdj, sl, nf, yf, rq) select printf('E%03d', i % 37), "
        "case when i % 5 = 0 then null else '工' || (i % 13) end, 0.05 * (i % 7), i % 11, 2024, 1 + i % 2, "
        "printf('2024-01-%02d 00:00:00', 1 + i % 28) from n");
    Dataset *q = dbhouse->qsgcx;
    // Reopens qsgcx in the chosen mode on month 1. The two addSql pieces are joined into one
    // statement and :yf is bound by name.
    const auto open = [q](bool onDemand) {
        q->close();
        q->setFetchOnDemand(onDemand);
        q->clearSql();
        q->addSql("select * from jjgzbak where yf= :yf ");
        q->addSql(" order by ygbh,iid ");
        q->setParam("yf", 1);
        q->open();
    };
    // Flattens every cell through valueAt. In on-demand mode this forces reading blocks far past
    // the first one.
    const auto everyCell = [q] {
        QStringList cells;
        for (int r = 0; r < q->recordCount(); ++r) {
            for (int f = 0; f < q->fields().size(); ++f)
                cells << q->valueAt(r, f).toString();
        }
        return cells;
    };
    open(false);
    const QStringList atOnce = everyCell();
    // Index 650 is record 651 in 1-based recNo terms, deep enough to lie in a later block.
    const QString farIid = q->valueAt(650, q->fieldIndex("iid")).toString();
    const QString farEmployee = q->valueAt(650, q->fieldIndex("ygbh")).toString();
    ASSERT_EQ(q->recordCount(), 700);

    open(true);
    EXPECT_EQ(q->recordCount(), 700);
    EXPECT_EQ(q->recNo(), 1);
    EXPECT_EQ(everyCell(), atOnce) << "the same rows, fields and calculated amounts, in the same order";

    open(true);
    // Locating a row that was not yet read must read forward to it and land on the same record as
    // the at-once read.
    EXPECT_TRUE(q->locate("iid", farIid, {true, true}));
    EXPECT_EQ(q->recNo(), 651);
    EXPECT_EQ(q->asString("ygbh"), farEmployee);
    // '工12' exists because some i give i % 13 == 12 and are not multiples of 5.
    EXPECT_TRUE(q->locate("ygxm", "工12", {}));
    EXPECT_EQ(q->asString("ygxm"), "工12");

    open(true);
    // Deleted after the open. The dataset still lists the row's iid, since it keeps its keys from
    // the open, but the row's other fields now read as Null.
    run("delete from jjgzbak where iid=?", {farIid});
    EXPECT_EQ(q->valueAt(650, q->fieldIndex("iid")).toString(), farIid) << "a row deleted since the open";
    EXPECT_TRUE(q->valueAt(650, q->fieldIndex("ygbh")).isNull());
    // The neighbouring row is still read normally.
    EXPECT_EQ(q->valueAt(651, q->fieldIndex("nf")).toInt(), 2024);
}

// A summary has no key: read on demand, it is run once into a table of its own, which goes when it closes.
TEST_F(DatasetTest, SummariesReadOnDemandAreTheRowsReadAtOnceAndKeepTheirOpenRows)
{
    // All 3000 rows are in month 1. Grouping by 97 employees, 5 models, 3 processes and 4 prices
    // gives more than 600 summary rows.
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
        "insert into jjgzbak (ygbh, ygxm, hh, gxmc, gxdj, sl, nf, yf, rq) select printf('E%03d', i % 97), "
        "case when i % 7 = 0 then null else '工' || (i % 97) end, 'H' || (i % 5), '序' || (i % 3), 0.05 * (i % 4), "
        "i % 11, 2024, 1, printf('2024-01-%02d 00:00:00', 1 + i % 28) from n");
    const QString statement =
        "select ygbh,ygxm,hh,gxmc,gxdj,max(rq) as rq,sum(sl) as expr1007,sum(gxdj*sl) as expr1008,min(nf) as nf,"
        "count(*) as expr1006 from jjgzbak "
        "where yf= :yf group by ygbh,ygxm,hh,gxmc,gxdj order by ygbh,ygxm,hh,gxmc,gxdj";
    const QList<FieldDef> fixed = {{"ygbh"},
                                   {"ygxm"},
                                   {"hh"},
                                   {"gxmc"},
                                   {"gxdj", FieldType::Float},
                                   {"rq", FieldType::DateTime},
                                   {"expr1007", FieldType::Float},
                                   {"expr1008", FieldType::Float},
                                   {"nf", FieldType::SmallInt},
                                   {"expr1006", FieldType::Integer}};
    const auto everyCell = [](const Dataset &q) {
        QStringList cells;
        for (int r = 0; r < q.recordCount(); ++r) {
            for (int f = 0; f < q.fields().size(); ++f)
                cells << q.valueAt(r, f).toString();
        }
        return cells;
    };
    // Counts SQLite temporary tables. Only the on-demand summary's copy of its rows should appear.
    const auto temporaryTables = [this] { return scalar("select count(*) from sqlite_temp_master").toInt(); };

    // Runs once with field definitions given in advance and once with the fields taken from the
    // statement. In both runs the types of rq and expr1008 must come out DateTime and Float.
    for (const bool withFields : {true, false}) {
        SCOPED_TRACE(withFields ? "fixed fields" : "the statement's fields");
        // Two independent datasets on the same connection, so each reading mode is compared with
        // the other.
        Dataset atOnce("atOnce", dbhouse->connectionName()), onDemand("onDemand", dbhouse->connectionName());
        for (Dataset *q : {&atOnce, &onDemand}) {
            if (withFields)
                q->setFieldDefs(fixed);
            q->setSql(statement);
            q->setParam("yf", 1);
        }
        onDemand.setFetchOnDemand(true);
        atOnce.open();
        onDemand.open();
        ASSERT_GT(atOnce.recordCount(), 600) << "several blocks of rows";
        EXPECT_EQ(onDemand.recordCount(), atOnce.recordCount());
        EXPECT_EQ(onDemand.fields().size(), 10);
        EXPECT_EQ(onDemand.field("rq").type, FieldType::DateTime);
        EXPECT_EQ(onDemand.field("expr1008").type, FieldType::Float);
        EXPECT_EQ(everyCell(onDemand), everyCell(atOnce)) << "the same rows and values, in the same order";
        // One temporary table while onDemand is open; the at-once dataset makes none.
        EXPECT_EQ(temporaryTables(), 1);

        onDemand.close();
        onDemand.open();
        const int count = onDemand.recordCount();
        // A new matching row inserted after the open is invisible, because the summary was copied
        // when it opened.
        run("insert into jjgzbak (ygbh, hh, gxmc, gxdj, sl, nf, yf, rq) "
            "values ('A00', 'H0', '序0', 1, 1, 2024, 1, '2024-01-02 00:00:00')");
        EXPECT_EQ(onDemand.recordCount(), count) << "the rows are those of the open";
        // E096 is the highest of the 97 codes, so its rows sort last and locating it must read
        // through to the end.
        ASSERT_TRUE(atOnce.locate("ygbh", "E096"));
        EXPECT_TRUE(onDemand.locate("ygbh", "E096"));
        EXPECT_EQ(onDemand.recNo(), atOnce.recNo()) << "the last employee's first row, read at the end";
        // Opening an already open dataset runs the summary again: the count gains the new row, and
        // 'A00' sorts first.
        onDemand.open();
        EXPECT_EQ(onDemand.recordCount(), count + 1);
        EXPECT_EQ(onDemand.valueAt(0, onDemand.fieldIndex("ygbh")).toString(), "A00");
        run("delete from jjgzbak where ygbh='A00'");

        // No rows have yf = 2, yet the empty result still has all its columns.
        onDemand.setParam("yf", 2);
        onDemand.open();
        EXPECT_EQ(onDemand.recordCount(), 0);
        EXPECT_TRUE(onDemand.hasField("expr1007")) << "an empty summary still has its fields";
        onDemand.close();
        EXPECT_EQ(temporaryTables(), 0) << "closing drops the table";

        // The statement fails when it is run. The dataset must stay closed with no temporary table
        // left behind.
        onDemand.setSql("select ygbh, sum(nosuch) from jjgzbak group by ygbh");
        EXPECT_THROW(onDemand.open(), DatabaseError);
        EXPECT_FALSE(onDemand.isOpen());
        EXPECT_EQ(temporaryTables(), 0);
    }
}

TEST_F(DatasetTest, AGridPaintingARowThatCannotBeReadNowShowsItEmptyAndReadsItLater)
{
    // 700 rows E001 to E700 ordered by ygbh, so model row 650 is E651.
    run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 700) "
        "insert into jjgzbak (ygbh, nf, yf, rq) select printf('E%03d', i), 2024, 1, '2024-01-01 00:00:00' from n");
    Dataset *q = dbhouse->qsgcx;
    q->close();
    q->setFetchOnDemand(true);
    q->clearSql();
    q->addSql("select * from jjgzbak where yf= :yf order by ygbh ");
    q->setParam("yf", 1);
    q->open();
    DatasetModel model(q, {GridColumn{.field = "ygbh", .title = "员工编号"}});
    const QModelIndex far = model.index(650, 0);
    // With the table renamed, reading the unread row fails. The model must show an empty cell
    // rather than throw, and read the row once the table is back.
    run("alter table jjgzbak rename to jjgzbak_away");
    QVariant shown;
    EXPECT_NO_THROW(shown = model.data(far, Qt::DisplayRole));
    EXPECT_EQ(shown.toString(), "");
    run("alter table jjgzbak_away rename to jjgzbak");
    EXPECT_EQ(model.data(far, Qt::DisplayRole).toString(), "E651");
}

TEST_F(DatasetTest, ParametersBindByNameAndFieldsReadWithoutRegardToCase)
{
    run("insert into ryk (ygbh, ygxm, jsdj, pyzjh) values ('7', '张三', 12.5, '12345678901')");
    Dataset *q = dbhouse->qcx;
    q->close();
    q->clearSql();
    q->addSql("select * from ryk where ygbh= :ygbh and ygxm like :ygxm");
    q->addSql(" and jsdj> :x ");
    q->setParam("ygbh", "7");
    // The parameter name is written in upper case, but it still binds :ygxm.
    q->setParam("YGXM", QStringLiteral("张%"));
    q->setParam("x", 1);
    q->open();
    ASSERT_EQ(q->recordCount(), 1);
    // Field names are also looked up without regard to case.
    EXPECT_EQ(q->asString("YGXM"), QStringLiteral("张三"));
    EXPECT_EQ(q->asFloat("Jsdj"), 12.5);
    EXPECT_EQ(q->asString("bmmc"), QString()); // Null reads as empty text
    EXPECT_EQ(q->asFloat("bmmc"), 0.0);
    EXPECT_EQ(q->asFloat("pyzjh"), 12345678901.0); // stored text is read as it stands, beyond what may be typed
    // A field the statement did not return throws DatabaseError instead of reading as Null.
    EXPECT_THROW(q->value("nosuch"), DatabaseError);
    // A user's text is a value, never SQL.
    q->close();
    q->clearSql();
    q->addSql("select count(*) as expr1000 from ryk where ygxm= :n");
    // The quoted text is bound as a value, so it matches no name and the count is 0.
    q->setParam("n", "x' or '1'='1");
    q->open();
    EXPECT_EQ(q->asInteger("expr1000"), 0);
}

TEST_F(DatasetTest, NullEmptyTextAndTheLastDayOfARange)
{
    run("insert into jjgzbak (ygbh, bzsm, rq) values ('a', 'x', '2024-01-31 00:00:00')");
    run("insert into jjgzbak (ygbh, bzsm, rq) values ('b', '', '2024-02-01 00:00:00')");
    run("insert into jjgzbak (ygbh, bzsm, rq) values ('c', null, '2024-01-01 00:00:00')");
    Dataset *q = dbhouse->qcx;
    // Opens, collects ygbh from every row, and closes again, so each case below can replace the
    // statement.
    const auto names = [q] {
        q->open();
        QStringList found;
        for (q->first(); !q->eof(); q->next())
            found << q->asString("ygbh");
        q->close();
        return found;
    };
    q->clearSql();
    q->addSql("select ygbh from jjgzbak where rq>= :rq0 and rq<= :rq1 order by ygbh");
    // rq is stored with a time. An upper bound of 31 January must still match '2024-01-31
    // 00:00:00', giving a and c but not b (1 February).
    q->setParam("rq0", QDate(2024, 1, 1));
    q->setParam("rq1", QDate(2024, 1, 31)); // the last day of the range is found
    EXPECT_EQ(names(), (QStringList{"a", "c"}));
    q->clearSql();
    q->addSql("select ygbh from jjgzbak where bzsm= :b");
    q->setParam("b", QString("")); // empty text is a value, not Null
    EXPECT_EQ(names(), QStringList{"b"});
    q->clearSql();
    q->addSql("select ygbh from jjgzbak where bzsm is :b");
    // With Null bound, "is :b" matches only the row whose bzsm is Null, not the empty text.
    q->setParamNull("b");
    EXPECT_EQ(names(), QStringList{"c"});
    q->clearSql();
    q->addSql("select ygbh from jjgzbak where rq< :d"); // a parameter never set binds as Null
    EXPECT_EQ(names(), QStringList{});
}

TEST_F(DatasetTest, LocateAndDeleteByIid)
{
    for (const char *name : {"a", "b", "c"})
        run("insert into jjgzbak (ygbh) values (?)", {QString::fromLatin1(name)});
    openSheet();
    Dataset *q = dbhouse->qsgcx;
    // With the first option set, 'B' finds 'b'; with no options the same search fails.
    EXPECT_TRUE(q->locate("ygbh", "B", {true, false}));
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_FALSE(q->locate("ygbh", "B", {}));
    // Deleting record 2 removes it from the table and leaves the cursor on the row that followed,
    // 'c'.
    q->deleteCurrent();
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_EQ(q->asString("ygbh"), "c");
    EXPECT_EQ(rows("select ygbh from jjgzbak order by iid"), (QStringList{"a", "c"}));
    const int iid = q->asInteger("iid");
    // Locating by iid is done from the first row, so the match has to be searched for, not found
    // where the cursor already was.
    q->first();
    EXPECT_TRUE(q->locate("iid", QString::number(iid), {true, true}));
    EXPECT_EQ(q->asString("ygbh"), "c");
}

TEST_F(DatasetTest, EofAndBofFollowTheCursor)
{
    run("insert into jjgzbak (ygbh) values ('a')");
    run("insert into jjgzbak (ygbh) values ('b')");
    openSheet();
    Dataset *q = dbhouse->qsgcx;
    QStringList seen;
    for (q->first(); !q->eof(); q->next())
        seen << q->asString("ygbh");
    EXPECT_EQ(seen, (QStringList{"a", "b"}));
    // After the loop the cursor is past the end. Two steps back move it onto 'a' and then before
    // it.
    q->prior();
    q->prior();
    EXPECT_TRUE(q->bof());
}

TEST_F(DatasetTest, AfterPostMayDeleteTheRowItJustWrote)
{
    openSheet();
    Dataset *q = dbhouse->qsgcx;
    // The hook deletes the row just written. post still reports success, and the row is gone both
    // from the dataset and from the table.
    q->afterPost = [](Dataset &d) { d.deleteCurrent(); };
    q->append();
    q->setValue("sl", 1);
    EXPECT_TRUE(q->post());
    EXPECT_EQ(q->recordCount(), 0);
    EXPECT_EQ(scalar("select count(*) from jjgzbak").toInt(), 0);
    q->afterPost = nullptr;
}

TEST_F(DatasetTest, TransactionRollsBackUnlessCommittedAndNestsAsSavepoints)
{
    {
        Transaction outer;
        run("insert into x_hhb (hh) values ('kept')");
        {
            // An inner Transaction acts as a savepoint: leaving its scope without commit undoes
            // only 'dropped'.
            Transaction inner;
            run("insert into x_hhb (hh) values ('dropped')");
        }
        outer.commit();
    }
    {
        // Never committed, so leaving the scope rolls back 'never'.
        Transaction failed;
        run("insert into x_hhb (hh) values ('never')");
    }
    EXPECT_EQ(rows("select hh from x_hhb"), QStringList{"kept"});
}

} // namespace

// A loop of writes reuses its prepared statement; a new text, a failed write, closing the dataset and reopening
// the connection all leave it writing what it is given.
TEST_F(DatasetTest, RepeatedWritesBindEachTimeAndSurviveANewTextAndAReconnect)
{
    Dataset *q = dbhouse->qin;
    q->close();
    q->clearSql();
    q->addSql("insert into x_bzb(bzsm) values(:bzsm)");
    // Each loop turn binds a new value to the same statement; exec returns the number of rows
    // written, 1 each time.
    for (const QString text : {"a", "b", "c"}) {
        q->setParam("bzsm", text);
        EXPECT_EQ(q->exec(), 1);
    }
    q->clearSql();
    q->addSql("update x_bzb set bzsm= :to where bzsm= :from");
    q->setParam("from", "b");
    q->setParam("to", "B");
    EXPECT_EQ(q->exec(), 1);
    q->clearSql();
    // An insert naming an unknown column throws AppError. The dataset must still run the next
    // statement.
    q->addSql("insert into x_bzb(nosuchcolumn) values(:v)");
    q->setParam("v", "x");
    EXPECT_THROW(q->exec(), AppError);

    // Reopening the database replaces the connection. The insert that follows must still write its
    // value.
    dbhouse->openDatabase(databaseFile());
    q->clearSql();
    q->addSql("insert into x_bzb(bzsm) values(:bzsm)");
    q->setParam("bzsm", "d");
    EXPECT_EQ(q->exec(), 1);
    EXPECT_EQ(rows("select bzsm from x_bzb order by bzsm"), (QStringList{"a", "B", "c", "d"}));
}
