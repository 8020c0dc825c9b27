// Backup and restore of a generated year's database against a plain copy of the same file, taking turns in each
// round: the backup reads the open database through SQLite's online backup, the restore reads the chosen copy the
// same way while a second thread checks it, then renames it into place. Both write through the same gathering
// file layer. Beside them the restore's check alone (SQLite's quick check of the chosen copy): the restore takes
// the longer of its copy and that check, so the check is as fast as a restore can be.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "admin/databasecopy.h"
#include "common/benchworkshop.h"
#include "core/data/databasecheck.h"
#include "core/data/tdbhouse.h"
#include "core/programfolder.h"

namespace {

const int Rounds = 5;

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

    // The three copies take turns in every round, so that a busy disk slows each of them alike.
    QList<double> plainTimes, backupTimes, restoreTimes, checkTimes;
    for (int i = 0; i < Rounds; ++i) {
        plainTimes << timed([&] { plainCopy(live, folder + QStringLiteral("/plain.db")); });
        backupTimes << timed([&] { DatabaseCopy::backup(copy); });
        restoreTimes << timed([&] {
            dbhouse->closeDatabase();
            DatabaseCopy::replaceDatabaseFile(copy, live);
            dbhouse->openDatabase(live);
        });
    }
    // The check alone after the rounds: timed between the restore and the next round's backup, it slowed that
    // backup by half again.
    for (int i = 0; i < Rounds; ++i)
        checkTimes << timed([&] { DatabaseCheck::isSound(copy); });
    const double plain = median(plainTimes), backup = median(backupTimes), restore = median(restoreTimes),
                 check = median(checkTimes);
    std::printf("plain file copy %8.1f ms (median of %d)\n", plain, Rounds);
    std::printf("backup          %8.1f ms  %.2fx\n", backup, backup / plain);
    std::printf("restore         %8.1f ms  %.2fx\n", restore, restore / plain);
    std::printf("  its check     %8.1f ms  %.2fx\n", check, check / plain);
    return 0;
}
