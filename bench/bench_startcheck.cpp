// The start-up check of a generated year's database (the lock, the schema's tables and columns, SQLite's quick
// check of the whole file) beside a plain read of the same file: the quick check reads every page, so the read is
// the least it can take. Also the schema's part alone and the quick check alone. The file is read once before the
// rounds: a start finds it in the system's cache as the last exit left it.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "common/benchworkshop.h"
#include "core/data/databasecheck.h"
#include "core/data/databaselock.h"
#include "core/data/tdbhouse.h"
#include "core/programfolder.h"

namespace {

const int Rounds = 7;

qint64 readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    qint64 bytes = 0;
    for (QByteArray chunk; !(chunk = file.read(4 << 20)).isEmpty();)
        bytes += chunk.size();
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    BenchWorkshop workshop(2024);
    const QString live = databaseFile();
    // As at a start: no connection of the program holds the file.
    dbhouse->closeDatabase();
    std::printf("database %.0f MB\n", readWhole(live) / 1e6);

    QList<double> readTimes, startTimes, schemaTimes, quickTimes;
    for (int i = 0; i < Rounds; ++i) {
        readTimes << timed([&] { readWhole(live); });
        startTimes << timed([&] {
            DatabaseLock lock(live);
            if (const QString problem = DatabaseCheck::startupProblem(live, lock); !problem.isEmpty()) {
                std::fprintf(stderr, "the start-up check refused the database: %s\n", qPrintable(problem));
                std::exit(1);
            }
        });
        schemaTimes << timed([&] { DatabaseCheck::schemaMismatch(live); });
        quickTimes << timed([&] { DatabaseCheck::isSound(live); });
    }
    const double read = median(readTimes), start = median(startTimes), schema = median(schemaTimes),
                 quick = median(quickTimes);
    std::printf("plain read of the file %8.1f ms (median of %d)\n", read, Rounds);
    std::printf("start-up check         %8.1f ms  %.2fx\n", start, start / read);
    std::printf("  the schema alone     %8.1f ms  %.2fx\n", schema, schema / read);
    std::printf("  the quick check alone%8.1f ms  %.2fx\n", quick, quick / read);
    return 0;
}
