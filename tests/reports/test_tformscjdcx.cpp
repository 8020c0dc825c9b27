#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/data/datasetmodel.h"
#include "core/files/biffreader.h"
#include "core/widgets/listgridview.h"
#include "fixture/screentest.h"
#include "reports/tformscjdcx.h"

namespace {

// Two models: M1 with coefficients 1, 2, 0.5 and 0; M2 with three processes of coefficient 1. Orders: HT01 of
// 1000 M1, HT02 of 0 M1, HT03 of 24 M2 (registered long ago), each with records booked against it.
class ProgressTest : public ScreenTest<TFormscjdcx>
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        run("insert into sgkgx(hh,gxbh,gxmc,gxdj,xs) values('M1','P1','裁剪',1,1),('M1','P2','缝合',1,2),"
            "('M1','P3','整烫',1,0.5),('M1','P4','检验',1,0),('M2','Q1','裁剪',1,1),('M2','Q2','缝合',1,1),"
            "('M2','Q3','包装',1,1)");
        const QString today = QDate::currentDate().toString("yyyy-MM-dd 00:00:00");
        const QString delivery = QDate::currentDate().addDays(30).toString("yyyy-MM-dd 00:00:00");
        run("insert into x_ddb(htbh,khmc,hh,zsl,drq,jhrq,sfwc,bzsm) values('HT01','客户甲','M1',1000,?,?,'否','')",
            {today, delivery});
        run("insert into x_ddb(htbh,khmc,hh,zsl,drq,jhrq,sfwc,bzsm) values('HT02','客户乙','M1',0,?,null,'是','')",
            {today});
        run("insert into x_ddb(htbh,khmc,hh,zsl,drq,jhrq,sfwc,bzsm) values('HT03','客户丙','M2',24,"
            "'2020-01-05 00:00:00',null,'否','')");
        // HT01: P1 over-done in two records, P2 part-done, P3 untouched, P4 has no required quantity, P9 is
        // no process of M1; records of another order, of no order and of another model do not count.
        book("M1", "P1", 700, "HT01");
        book("M1", "P1", 500, "HT01");
        book("M1", "P2", 600, "HT01");
        book("M1", "P4", 100, "HT01");
        book("M1", "P9", 50, "HT01");
        book("M1", "P3", 80, "HT99");
        book("M1", "P3", 90, "");
        book("M2", "Q1", 5, "HT01");
        book("M1", "P1", 10, "HT02");
        book("M2", "Q1", 16, "HT03");
        book("M2", "Q2", 3, "HT03");
        book("M2", "Q3", 36, "HT03");
    }

    void book(const QString &hh, const QString &gxbh, double sl, const QString &djh)
    {
        run("insert into jjgzbak(ygbh,ygxm,hh,gxbh,gxdj,sl,je,nf,yf,rq,djh) "
            "values('Y01','王五',?,?,1,?,?,2024,5,'2024-05-06 00:00:00',?)",
            {hh, gxbh, sl, sl, djh});
    }

    void query() { QTest::mouseClick(child<QPushButton>("spSkinButton1"), Qt::LeftButton); }

    // Clicks the order of that number in the order grid.
    void clickOrder(const QString &htbh)
    {
        auto *grid = child<ListGridView>("DBGrid1");
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            if (grid->datasetModel()->displayText(r, 1) == htbh) {
                const QRect cell = grid->visualRect(grid->model()->index(r, 3));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
                return;
            }
        }
        ADD_FAILURE() << "no order " << htbh.toStdString();
    }

    // The cells of a grid from its second column on (the first holds the record number), one row a line.
    std::string grid(const char *name, int columns) const
    {
        auto *view = child<ListGridView>(name);
        QStringList result;
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c <= columns; ++c)
                cells << view->datasetModel()->displayText(r, c);
            result << cells.join('|');
        }
        return result.join('\n').toStdString();
    }

    // Process, order quantity, coefficient, required, done, outstanding, percentage of each progress row.
    std::string progress() const
    {
        auto *view = child<ListGridView>("DBGrid2");
        QStringList result;
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c : {4, 6, 7, 8, 9, 10, 11})
                cells << view->datasetModel()->displayText(r, c);
            result << cells.join('|');
        }
        return result.join('\n').toStdString();
    }

    static std::string lines(const QStringList &rows) { return rows.join('\n').toStdString(); }
};

} // namespace

TEST_F(ProgressTest, ShowsTheProgressOfEachProcessOfTheClickedOrder)
{
    openScreen();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(child("Edit3")->text(), today.addDays(-15).toString("yyyy-MM-dd"));
    EXPECT_EQ(child("Edit4")->text(), today.toString("yyyy-MM-dd"));
    EXPECT_EQ(child<QComboBox>("ComboBox1")->currentText(), "所有");
    EXPECT_EQ(grid("DBGrid1", 3), "HT01|客户甲|M1\nHT02|客户乙|M1") << "HT03 was registered before the range";

    clickOrder("HT01");
    // Required = coefficient x order quantity; the percentage is the ratio rounded to cents, times 100. A process
    // not yet started has its whole required quantity outstanding.
    EXPECT_EQ(progress(), lines({"P1|1000|1|1000|1200|0|120%", "P2|1000|2|2000|600|1400|30%", "P3|1000|0.5|500|0|500|",
                                 "P4|1000|0|0|100|0|"}));
    const QString xdrq = today.toString("yyyy-MM-dd"), jhrq = today.addDays(30).toString("yyyy-MM-dd");
    EXPECT_EQ(lines(rows("select htbh,khmc,hh,gxbh,gxmc,xdsl,xs,xdzsl,ywcsl,wwcsl,bfb,strbfb,xdrq,jhrq from x_jdb "
                         "order by gxbh")),
              lines({"HT01|客户甲|M1|P1|裁剪|1000|1|1000|1200|0|120|120%|" + xdrq + "|" + jhrq,
                     "HT01|客户甲|M1|P2|缝合|1000|2|2000|600|1400|30|30%|" + xdrq + "|" + jhrq,
                     "HT01|客户甲|M1|P3|整烫|1000|0.5|500|0|500|0||" + xdrq + "|" + jhrq,
                     "HT01|客户甲|M1|P4|检验|1000|0|0|100|0|0||" + xdrq + "|" + jhrq}));
    EXPECT_EQ(child<QProgressBar>("pg1")->value(), 0);

    // An order of 0 pieces: nothing to divide by, so no percentage, and the table holds this order alone.
    clickOrder("HT02");
    EXPECT_EQ(progress(), lines({"P1|0|1|0|10|0|", "P2|0|2|0|0|0|", "P3|0|0.5|0|0|0|", "P4|0|0|0|0|0|"}));
    EXPECT_EQ(scalar("select count(*) from x_jdb where htbh<>'HT02'").toInt(), 0);
    EXPECT_EQ(lines(rows("select distinct jhrq from x_jdb")), "");
}

// 2/3 shows 67%, 1/8 rounds to the even 12%, 3/2 shows 150%; sorting by percentage puts the least done first.
TEST_F(ProgressTest, RoundsThePercentageAndSortsByIt)
{
    openScreen();
    retype("Edit3", "");
    retype("Edit1", "HT0");
    retype("Edit2", "M2");
    query();
    EXPECT_EQ(grid("DBGrid1", 3), "HT03|客户丙|M2");
    clickOrder("HT03");
    EXPECT_EQ(progress(), lines({"Q1|24|1|24|16|8|67%", "Q2|24|1|24|3|21|12%", "Q3|24|1|24|36|0|150%"}));

    clickOption(child<QRadioButton>("rb2"));
    EXPECT_EQ(progress(), lines({"Q1|24|1|24|16|8|67%", "Q2|24|1|24|3|21|12%", "Q3|24|1|24|36|0|150%"}))
        << "the sort takes effect at the next click";
    clickOrder("HT03");
    EXPECT_EQ(progress(), lines({"Q2|24|1|24|3|21|12%", "Q1|24|1|24|16|8|67%", "Q3|24|1|24|36|0|150%"}));
}

TEST_F(ProgressTest, FiltersTheOrders)
{
    openScreen();
    retype("Edit3", "");
    struct Filter
    {
        const char *number, *model, *done, *to;
        const char *orders;
    };
    const QList<Filter> cases = {
        {"", "", "所有", "", "HT01\nHT02\nHT03"}, {"HT0", "M1", "所有", "", "HT01\nHT02"}, {"", "", "是", "", "HT02"},
        {"", "", "否", "2021-01-01", "HT03"},     {"ht01", "", "所有", "", "HT01"},
    };
    for (const Filter &f : cases) {
        SCOPED_TRACE(f.orders);
        retype("Edit1", f.number);
        retype("Edit2", f.model);
        choose("ComboBox1", QString::fromUtf8(f.done));
        retype("Edit4", f.to);
        query();
        EXPECT_EQ(grid("DBGrid1", 1), f.orders);
    }

    // A date that does not parse says so and leaves the list as it was.
    retype("Edit4", "2024-13-01");
    query();
    EXPECT_EQ(lines(takeTexts()), "'2024-13-01' 不是有效的日期");
    EXPECT_EQ(grid("DBGrid1", 1), "HT01");
}

// The export writes the progress table without its record-number column; nothing happens before a click.
TEST_F(ProgressTest, ExportsTheProgressTable)
{
    openScreen();
    QTest::mouseClick(child<QPushButton>("spSkinButton2"), Qt::LeftButton);
    clickOrder("HT01");
    const QString path = folder() + "/进度.xls";
    msg().answerFile(path);
    QTest::mouseClick(child<QPushButton>("spSkinButton2"), Qt::LeftButton);
    EXPECT_EQ(lines(takeTexts()), lines(QStringList{"数据导出完毕！\nExcel文件已保存到：" + path}));
    BiffReader xls(path);
    ASSERT_TRUE(xls.ok());
    EXPECT_FALSE(xls.cell(0, 0).has_value());
    EXPECT_EQ(xls.cell(0, 1)->text, "合同/订单号");
    EXPECT_EQ(xls.cell(0, 11)->text, "完成百分比%");
    EXPECT_EQ(xls.cell(1, 4)->text, "P1");
    EXPECT_EQ(xls.cell(1, 9)->number, 1200);
    EXPECT_EQ(xls.cell(2, 11)->text, "30%");
    EXPECT_FALSE(xls.cell(5, 1).has_value());
}
