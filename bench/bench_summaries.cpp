// The summaries of saved piece wages on a generated year (about 1,000,000 records): each screen's query with its
// grid filled, clicked as a clerk does, against the same statement run bare with QSqlQuery and every cell read.
// Goal: each within 2x of the bare statement. Then the month's wage-check layout laid out for the preview:
// goal within 2 s. Last, each screen's query over the whole year as a date range, beside its bare statement:
// goal within 2 s (printed, not enforced: the bare statements alone take longer).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/benchworkshop.h"
#include "core/data/tdbhouse.h"
#include "core/print/report.h"
#include "core/print/reportlayout.h"
#include "pieceentry/tformmthzcx.h"
#include "pieceentry/wagechecklayouts.h"
#include "reports/tformcjclhz.h"
#include "reports/tformkhhzcx.h"
#include "reports/tformygclhz.h"

namespace {

constexpr int Year = 2024;
constexpr int Month = 6;
constexpr int Rounds = 3;

// The dates are bound as text with a midnight time appended, so the range ends at 2024-12-31
// 00:00:00.
const QString YearFrom = QStringLiteral("2024-01-01");
const QString YearTo = QStringLiteral("2024-12-31");

// A month's statement binds the year and month, a date range's the first and last day.
double bareMs(const QString &sql)
{
    // The timing covers prepare, bind, exec and copying every cell into kept. kept is discarded at
    // return, but building it charges the bare side with reading every value.
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(dbhouse->database());
    query.setForwardOnly(true);
    query.prepare(sql);
    // Which pair of parameters to bind depends only on whether the text contains ":rq0". Every
    // other statement is bound to the fixed Year and Month.
    if (sql.contains(QStringLiteral(":rq0"))) {
        query.bindValue(QStringLiteral(":rq0"), YearFrom + QStringLiteral(" 00:00:00"));
        query.bindValue(QStringLiteral(":rq1"), YearTo + QStringLiteral(" 00:00:00"));
    } else {
        query.bindValue(QStringLiteral(":nf"), Year);
        query.bindValue(QStringLiteral(":yf"), Month);
    }
    query.exec();
    const int columns = query.record().count();
    QList<QList<QVariant>> kept;
    while (query.next()) {
        QList<QVariant> row;
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        kept << row;
    }
    return timer.nsecsElapsed() / 1e6;
}

double clickMs(QWidget *screen, const char *button)
{
    // The button is found by object name before the timer starts, so the lookup is not counted.
    auto *b = screen->findChild<QPushButton *>(QString::fromLatin1(button));
    QElapsedTimer timer;
    timer.start();
    b->click();
    // Events queued by the click are processed inside the timing, so work the screen defers until
    // after the click is included too.
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// One monthly screen under test. open creates a fresh screen that the loop owns through
// unique_ptr. result is the dataset whose recordCount is printed, and it also picks out the
// wage-check case.
struct Case
{
    const char *name;
    std::function<QWidget *()> open;
    const char *button;
    const char *bareSql;
    Dataset *result;
};

// The whole year as a date range: the range radio button, then the two date edits, typed.
struct YearCase
{
    const char *name;
    std::function<QWidget *()> open;
    // The names of the screen's two date edits: TFormmthzcx uses Edit4 and Edit5, the other three
    // screens Edit3 and Edit4.
    const char *fromEdit, *toEdit;
    const char *bareSql;
    Dataset *result;
};

void chooseYear(QWidget *screen, const YearCase &c)
{
    // The edits are filled with setText after the range button is checked, using the same fixed
    // first and last day that bareMs binds.
    screen->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
    screen->findChild<QLineEdit *>(QString::fromLatin1(c.fromEdit))->setText(YearFrom);
    screen->findChild<QLineEdit *>(QString::fromLatin1(c.toEdit))->setText(YearTo);
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    BenchWorkshop workshop(Year);

    // Two cases read their result from dbhouse->qc1, so that dataset holds whichever of those two
    // screens ran last.
    const QList<Case> cases = {
        {"wage check (month)", [] { return new TFormmthzcx; }, "spSkinButton1",
         "select nf,yf,ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj,sum(sl) as expr1007,sum(gxdj*sl) as expr1008 from jjgzbak where "
         "nf= :nf and yf= :yf group by nf,yf,ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj order by ygbh",
         dbhouse->qmthzcx},
        {"employee processes", [] { return new TFormygclhz; }, "spSkinButton1",
         "select nf,yf,ygbh,ygxm,gxbh,gxmc,bmmc,sum(sl) as expr1007 from jjgzbak where nf= :nf and yf= :yf group by "
         "nf,yf,ygbh,ygxm,gxbh,gxmc,bmmc order by bmmc collate pinyin",
         dbhouse->qc1},
        {"workshop quantities", [] { return new TFormcjclhz; }, "spSkinButton1",
         "select nf,yf,bmmc,hh,gxbh,gxmc,sum(sl) as expr1006 from jjgzbak where nf= :nf and yf= :yf group by "
         "nf,yf,bmmc,hh,gxbh,gxmc order by bmmc collate pinyin,hh collate pinyin",
         dbhouse->qc1},
        {"model quantities", [] { return new TFormkhhzcx; }, "spSkinButton1",
         "select nf,yf,hh,gxbh,gxmc,sum(sl) as expr1007,sum(sl*gxdj) as expr1008 from jjgzbak where nf= :nf and yf= "
         ":yf group by nf,yf,hh,gxbh,gxmc order by hh collate pinyin,gxbh,gxmc collate pinyin",
         dbhouse->qkh},
    };

    bool ok = true;
    for (const Case &c : cases) {
        std::unique_ptr<QWidget> screen(c.open());
        screen->show(); // shown first: showing presets the year and month to today's
        screen->findChild<QSpinBox *>(QStringLiteral("SpinEdit1"))->setValue(Year);
        screen->findChild<QSpinBox *>(QStringLiteral("SpinEdit2"))->setValue(Month);
        QList<double> screenTimes, bareTimes;
        // Bare and screen alternate within each round, and each list keeps the median of the
        // Rounds runs.
        for (int round = 0; round < Rounds; ++round) {
            bareTimes << bareMs(QString::fromLatin1(c.bareSql));
            screenTimes << clickMs(screen.get(), c.button);
        }
        const double onScreen = median(screenTimes), bare = median(bareTimes);
        std::printf("%-22s %6d rows: screen %7.1f ms, bare %7.1f ms, ratio %.2f\n", c.name, c.result->recordCount(),
                    onScreen, bare, onScreen / bare);
        // ok accumulates across cases, so any one screen over twice its bare statement makes the
        // program exit with 1.
        ok = ok && onScreen <= 2 * bare;
        // Only the month's wage check is laid out. This happens right after its clicks, while
        // qmthzcx still holds that screen's result for the layout to use.
        if (c.result == dbhouse->qmthzcx) {
            QElapsedTimer timer;
            timer.start();
            ReportLayout layout(WageCheckReport(WageCheckLayout::ByMonth, QStringLiteral("2024年6月")),
                                ReportLayout::openDatasetsOnly());
            const double layoutMs = timer.nsecsElapsed() / 1e6;
            std::printf("wage-check layout of the month: %d pages prepared in %.1f ms\n", layout.pageCount(), layoutMs);
            ok = ok && layoutMs <= 2000;
        }
        screen->close();
    }

    const QList<YearCase> years = {
        {"wage check (year)", [] { return new TFormmthzcx; }, "Edit4", "Edit5",
         "select ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj,sum(sl) as expr1007,sum(gxdj*sl) as expr1008 from jjgzbak where hh is "
         "not null and rq>= :rq0 and rq<= :rq1 group by ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj order by "
         "ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj",
         dbhouse->qmthzcx2},
        {"employee proc. (year)", [] { return new TFormygclhz; }, "Edit3", "Edit4",
         "select ygbh,ygxm,gxbh,gxmc,bmmc,sum(sl) as expr1007 from jjgzbak where rq>= :rq0 and rq<= :rq1 group by "
         "ygbh,ygxm,gxbh,gxmc,bmmc order by bmmc collate pinyin",
         dbhouse->qc1},
        {"workshop qty (year)", [] { return new TFormcjclhz; }, "Edit3", "Edit4",
         "select nf,yf,bmmc,hh,gxbh,gxmc,sum(sl) as expr1006 from jjgzbak where rq>= :rq0 and rq<= :rq1 group by "
         "nf,yf,bmmc,hh,gxbh,gxmc order by bmmc collate pinyin,hh collate pinyin",
         dbhouse->qc1},
        {"model qty (year)", [] { return new TFormkhhzcx; }, "Edit3", "Edit4",
         "select hh,gxbh,gxmc,sum(sl) as expr1007,sum(sl*gxdj) as expr1008 from jjgzbak where rq>= :rq0 and rq<= :rq1 "
         "group by hh,gxbh,gxmc order by hh collate pinyin,gxbh,gxmc collate pinyin",
         dbhouse->qkh2},
    };
    for (const YearCase &c : years) {
        std::unique_ptr<QWidget> screen(c.open());
        screen->show();
        chooseYear(screen.get(), c);
        // Each year case is measured once, not over rounds: one bare run, then one click.
        const double bare = bareMs(QString::fromLatin1(c.bareSql));
        const double onScreen = clickMs(screen.get(), "spSkinButton1");
        // The year's 2000 ms goal is printed as met or missed but never changes ok, so it does not
        // affect the exit code.
        std::printf("%-22s %6d rows: screen %7.1f ms, bare %7.1f ms (goal 2000 ms: %s)\n", c.name,
                    c.result->recordCount(), onScreen, bare, onScreen <= 2000 ? "met" : "missed");
        // The year's wage-check layout is timed and printed only. It has no limit.
        if (c.result == dbhouse->qmthzcx2) {
            QElapsedTimer timer;
            timer.start();
            ReportLayout layout(WageCheckReport(WageCheckLayout::ByDateRange, QStringLiteral("2024年")),
                                ReportLayout::openDatasetsOnly());
            std::printf("wage-check layout of the year: %d pages prepared in %.1f ms\n", layout.pageCount(),
                        timer.nsecsElapsed() / 1e6);
        }
        screen->close();
    }
    return ok ? 0 : 1;
}
