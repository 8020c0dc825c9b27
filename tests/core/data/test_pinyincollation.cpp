#include <QSqlQuery>

#include "core/data/pinyincollation.h"
#include "core/data/tdbhouse.h"
#include "fixture/apptest.h"

namespace {

class PinyinOrder : public AppTest
{
};

// Names, workshops and models as the clerks expect them: Chinese in pinyin order after letters and digits,
// letters without regard to case.
const QList<QStringList> orderedLists = {
    {"李四", "王五", "张三"},
    {"二车间", "三车间", "一车间"},
    {"包装部", "裁剪车间", "缝制车间"},
    {"001", "A100", "b200", "T恤", "衬衫", "衬衫2"},
    {"张", "张三", "张三丰"},
    {"A", "é", "Ω", "𠀀", "一"}, // two- and four-byte characters of the stored UTF-8 too
};

TEST_F(PinyinOrder, ComparesChineseByPinyinAfterLettersAndDigits)
{
    for (const QStringList &ordered : orderedLists) {
        for (qsizetype i = 0; i + 1 < ordered.size(); ++i) {
            EXPECT_LT(comparePinyin(ordered[i], ordered[i + 1]), 0) << ordered[i].toStdString();
            EXPECT_GT(comparePinyin(ordered[i + 1], ordered[i]), 0) << ordered[i].toStdString();
        }
    }
    EXPECT_EQ(comparePinyin(u"abc一", u"ABC一"), 0);
}

// The collation "pinyin" on the program's connection orders as the grids do; the database file itself names no
// collation of ours, so any SQLite tool reads it.
TEST_F(PinyinOrder, TheConnectionSortsByTheCollationNamedInTheStatement)
{
    for (const QStringList &ordered : orderedLists) {
        run("delete from ryk");
        for (qsizetype i = ordered.size() - 1; i >= 0; --i)
            run("insert into ryk(ygbh,ygxm) values(?,?)", {QString::number(i), ordered[i]});
        QSqlQuery query(dbhouse->database());
        ASSERT_TRUE(query.exec("select ygxm from ryk order by ygxm collate pinyin"));
        QStringList names;
        while (query.next())
            names << query.value(0).toString();
        EXPECT_EQ(names, ordered);
    }
    EXPECT_EQ(scalar("select count(*) from sqlite_master where sql like '%pinyin%'").toInt(), 0);
}

} // namespace
