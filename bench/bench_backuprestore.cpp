// Backup and restore of a generated year's database against a plain copy of the same file: the backup reads the
// open database through SQLite's online backup, the restore copies, checks and renames a copy into place.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "admin/databasecopy.h"
#include "common/benchworkshop.h"
#include "core/data/tdbhouse.h"
#include "core/programfolder.h"

namespace {

const int Rounds = 3;

// A copy as a program without SQLite would make it: read and write in large chunks, then flush to the disk.
void plainCopy(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile source(from), target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(from));
        std::exit(1);
    }
    for (QByteArray chunk; !(chunk = source.read(4 << 20)).isEmpty();)
        target.write(chunk);
    target.flush();
    fsync(target.handle());
}

template <class Work> double timed(Work work)
{
    QList<double> times;
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    BenchWorkshop workshop(2024);
    const QString live = databaseFile();
    const QString folder = programFolder() + QStringLiteral("/backup");
    QDir().mkpath(folder);
    const QString copy = folder + QStringLiteral("/qobdemo.db");
    std::printf("database %.0f MB\n", QFileInfo(live).size() / 1e6);

    const double plain = timed([&] { plainCopy(live, folder + QStringLiteral("/plain.db")); });
    const double backup = timed([&] { DatabaseCopy::backup(copy); });
    const double restore = timed([&] {
        dbhouse->closeDatabase();
        DatabaseCopy::replaceDatabaseFile(copy, live);
        dbhouse->openDatabase(live);
    });
    std::printf("plain file copy %8.1f ms (median of %d)\n", plain, Rounds);
    std::printf("backup          %8.1f ms  %.2fx\n", backup, backup / plain);
    std::printf("restore         %8.1f ms  %.2fx\n", restore, restore / plain);
    return 0;
}
