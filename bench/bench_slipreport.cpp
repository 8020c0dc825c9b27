// The wage slips of one month of a large workshop prepared for the preview (laid out and the first page drawn)
// and written as a PDF, against the bare query of the slips they print.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "common/benchworkshop.h"
#include "core/data/tdbhouse.h"
#include "core/print/reportlayout.h"
#include "core/print/reportpreview.h"
#include "reports/tformgzsc.h"

namespace {

const int Year = 2024;
const int Month = 6;
const int Rounds = 5;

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
    std::printf("month %d-%02d: %d slips on %d pages, PDF of %lld KB\n", Year, Month,
                dbhouse->qkdst->recordCount(), pages, static_cast<long long>(QFileInfo(pdf).size() / 1024));
    std::printf("bare query of the slips   %8.1f ms (median of %d)\n", query, Rounds);
    std::printf("preview, first page shown %8.1f ms  ratio %6.1f (goal: within 1000 ms)\n", preview, preview / query);
    std::printf("whole PDF written         %8.1f ms  ratio %6.1f (goal: within 3000 ms)\n", written, written / query);
    form->close();
    return preview <= 1000 && written <= 3000 ? 0 : 1;
}
