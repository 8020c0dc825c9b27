// The wage slips of one month of a large workshop prepared for the preview (laid out and the first page drawn)
// and written as a PDF, against the bare query of the slips they print. Then the wage-check layout of a month and
// of the whole year (the date-range layout over 2024-01-01 .. 2024-12-31) as "打印工资核对表" prepares them. Last,
// the year's wage check: the memory its preview holds while open and after it closes, against the query's own,
// and its PDF written with the progress notice against the same PDF without.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "common/benchworkshop.h"
#include "core/data/dataset.h"
#include "core/data/tdbhouse.h"
#include "core/print/reportlayout.h"
#include "core/print/reportpreview.h"
#include "core/widgets/workprogress.h"
#include "pieceentry/wagechecklayouts.h"
#include "reports/tformgzsc.h"

namespace {

const int Year = 2024;
const int Month = 6;
const int Rounds = 5;

// The program's resident memory now ("VmRSS") or at its peak since resetPeak() ("VmHWM"), in MB.
double memoryMb(const char *which)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(which))
            return line.mid(int(std::strlen(which)) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

int bareQuery()
{
    QSqlQuery query(dbhouse->database());
    query.setForwardOnly(true);
    query.exec(QStringLiteral("select * from hfsck order by ygbh"));
    int rows = 0;
    while (query.next())
        for (int c = 0; c < 13; ++c)
            rows += query.value(c).isNull() ? 0 : 1;
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);

    BenchWorkshop workshop(Year);
    auto *form = new TFormgzsc;
    form->show();
    form->findChild<QSpinBox *>(QStringLiteral("SpinEdit1"))->setValue(Year);
    form->findChild<QSpinBox *>(QStringLiteral("SpinEdit2"))->setValue(Month);
    form->findChild<QPushButton *>(QStringLiteral("spSkinButton2"))->click();

    Report report;
    if (!report.load(QStringLiteral(SOURCE_DIR "/resources/report/sttzdgz.rmf"))) {
        std::fprintf(stderr, "the slip template cannot be read\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slips.pdf"));

    // One warm-up of each (fonts, the query plan), then the three side by side.
    bareQuery();
    ReportLayout(report).writePdf(pdf);
    QElapsedTimer timer;
    QList<double> queryTimes, previewTimes, pdfTimes;
    int pages = 0;
    for (int round = 0; round < Rounds; ++round) {
        timer.restart();
        bareQuery();
        queryTimes << timer.nsecsElapsed() / 1e6;

        // What "打印工资单" does before the clerk sees the first page: the slips read afresh, laid out, the
        // window built and its first page painted.
        dbhouse->qkdst->close();
        timer.restart();
        {
            ReportPreview preview(report);
            preview.show();
            preview.findChild<QWidget *>(QStringLiteral("pageView"))->grab(QRect(0, 0, 900, 1200));
            pages = preview.reportLayout().pageCount();
            previewTimes << timer.nsecsElapsed() / 1e6;
        }

        dbhouse->qkdst->close();
        timer.restart();
        if (!ReportLayout(report).writePdf(pdf)) {
            std::fprintf(stderr, "the PDF cannot be written\n");
            return 1;
        }
        pdfTimes << timer.nsecsElapsed() / 1e6;
    }

    const double query = median(queryTimes), preview = median(previewTimes), written = median(pdfTimes);
    std::printf("month %d-%02d: %d slips on %d pages, PDF of %lld KB\n", Year, Month, dbhouse->qkdst->recordCount(),
                pages, static_cast<long long>(QFileInfo(pdf).size() / 1024));
    std::printf("bare query of the slips   %8.1f ms (median of %d)\n", query, Rounds);
    std::printf("preview, first page shown %8.1f ms  ratio %6.1f (goal: within 1000 ms)\n", preview, preview / query);
    std::printf("whole PDF written         %8.1f ms  ratio %6.1f (goal: within 3000 ms)\n", written, written / query);
    form->close();

    // The wage-check summary's result as its query leaves it, then the preview "打印工资核对表" opens on it: laid
    // out and its first page painted.
    struct Period
    {
        const char *name;
        WageCheckLayout layout;
        Dataset *result;
        const char *sql;
    };
    const Period periods[] = {
        {"month 2024-06", WageCheckLayout::ByMonth, dbhouse->qmthzcx,
         "select nf,yf,ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj,sum(sl) as expr1007,sum(gxdj*sl) as expr1008 from jjgzbak "
         "where nf= :nf and yf= :yf group by nf,yf,ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj order by ygbh"},
        {"year 2024", WageCheckLayout::ByDateRange, dbhouse->qmthzcx2,
         "select ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj,sum(sl) as expr1007,sum(gxdj*sl) as expr1008 from jjgzbak where hh "
         "like :hh and rq>= :rq0 and rq<= :rq1 group by ygbh,ygxm,bmmc,hh,gxmc,dw,gxdj order by ygbh"},
    };
    bool checksFast = true;
    for (const Period &period : periods) {
        Dataset *q = period.result;
        q->close();
        q->setSql(QString::fromLatin1(period.sql));
        if (period.layout == WageCheckLayout::ByMonth) {
            q->setParam(QStringLiteral("nf"), Year);
            q->setParam(QStringLiteral("yf"), Month);
        } else {
            q->setParam(QStringLiteral("hh"), QStringLiteral("%"));
            q->setParam(QStringLiteral("rq0"), QDateTime(QDate(Year, 1, 1), QTime()));
            q->setParam(QStringLiteral("rq1"), QDateTime(QDate(Year, 12, 31), QTime()));
        }
        q->open();
        const Report check = WageCheckReport(period.layout, QStringLiteral("2024"));
        QList<double> times;
        int checkPages = 0;
        for (int round = 0; round < Rounds; ++round) {
            timer.restart();
            ReportPreview preview(check, nullptr, ReportLayout::openDatasetsOnly());
            preview.show();
            preview.findChild<QWidget *>(QStringLiteral("pageView"))->grab(QRect(0, 0, 900, 1200));
            checkPages = preview.reportLayout().pageCount();
            times << timer.nsecsElapsed() / 1e6;
        }
        const double shown = median(times);
        std::printf("wage check %-14s %6d rows on %5d pages: preview shown %7.1f ms (goal: within 2000 ms)\n",
                    period.name, q->recordCount(), checkPages, shown);
        checksFast = checksFast && shown <= 2000;
    }

    // The year's preview: opened, its first and last pages shown, closed.
    const Report yearCheck = WageCheckReport(WageCheckLayout::ByDateRange, QStringLiteral("2024"));
    Dataset *year = dbhouse->qmthzcx2;
    year->close();
    const double withoutQuery = memoryMb("VmRSS");
    year->open();
    const double withQuery = memoryMb("VmRSS");
    resetPeak();
    double open = 0;
    {
        ReportPreview preview(yearCheck, nullptr, ReportLayout::openDatasetsOnly());
        preview.show();
        auto *view = preview.findChild<QWidget *>(QStringLiteral("pageView"));
        view->grab(QRect(0, 0, 900, 1200));
        preview.showPage(preview.reportLayout().pageCount() - 1);
        view->grab(QRect(0, 0, 900, 1200));
        open = memoryMb("VmRSS");
    }
    const double peak = memoryMb("VmHWM"), closed = memoryMb("VmRSS");
    std::printf("year's wage check: the query holds %.0f MB (the program %.0f MB with it)\n", withQuery - withoutQuery,
                withQuery);
    std::printf("  preview open %.0f MB, peak %.0f MB (goal: at most 300 MB); after closing %.0f MB (goal: near %.0f "
                "MB)\n",
                open, peak, closed, withQuery);
    const bool lean = peak <= 300 && closed <= withQuery + 20;

    // The year's PDF without and with the progress notice, the dialog shown over a window.
    const ReportLayout yearLayout(yearCheck, ReportLayout::openDatasetsOnly());
    const QString yearPdf = dir.filePath(QStringLiteral("year.pdf"));
    timer.restart();
    yearLayout.writePdf(yearPdf);
    const double bare = timer.nsecsElapsed() / 1e6;
    QWidget owner;
    owner.show();
    timer.restart();
    {
        WorkProgress progress(&owner, QStringLiteral("正在保存PDF文件"), QStringLiteral("页"), yearLayout.pageCount());
        yearLayout.writePdf(yearPdf, nullptr, progress.stepper());
    }
    const double shownProgress = timer.nsecsElapsed() / 1e6;
    std::printf("year's PDF, %d pages: %.1f s without the progress notice, %.1f s with it, ratio %.3f (goal: at most "
                "1.2)\n",
                yearLayout.pageCount(), bare / 1000, shownProgress / 1000, shownProgress / bare);
    return preview <= 1000 && written <= 3000 && checksFast && lean && shownProgress <= 1.2 * bare ? 0 : 1;
}
