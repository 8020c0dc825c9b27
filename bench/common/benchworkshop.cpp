#include "benchworkshop.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "common/workshopdata.h"
#include "core/data/tdbhouse.h"
#include "core/programfolder.h"
#include "core/text/tglobal.h"

namespace {

// What the generated data depend on: the shipped database and the generator's source.
QByteArray generatorStamp(int year)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(year));
    for (const QString &path : {QStringLiteral(SHIPPED_DB), QStringLiteral(BENCH_SOURCE_DIR "/common/workshopdata.cpp"),
                                QStringLiteral(BENCH_SOURCE_DIR "/common/workshopdata.h")}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return hash.result().toHex();
}

// The year's data in the build folder, generated only when missing or made from another schema or generator:
// generating takes about half a minute, copying it a second. Benchmarks started side by side wait for one
// generation.
QString generatedYear(int year)
{
    const QString folder = QStringLiteral(BENCH_DATA_DIR);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("workshop%1.db").arg(year));
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error("cannot lock " + path.toStdString());
    const QByteArray stamp = generatorStamp(year);
    QFile stampFile(path + QStringLiteral(".stamp"));
    if (QFile::exists(path) && stampFile.open(QIODevice::ReadOnly) && stampFile.readAll() == stamp) {
        std::printf("reusing the generated year in %s\n", qPrintable(path));
        return path;
    }
    stampFile.close();
    QElapsedTimer timer;
    timer.start();
    // Written under another name first, so an interrupted run leaves no half-made year behind.
    const QString partial = path + QStringLiteral(".part");
    WorkshopData::generate(partial, year);
    QFile::remove(path);
    if (!QFile::rename(partial, path) || !stampFile.open(QIODevice::WriteOnly) ||
        stampFile.write(stamp) != stamp.size())
        throw std::runtime_error("cannot store the generated year in " + path.toStdString());
    std::printf("generated a year of %d employees' data in %.1f s into %s\n", WorkshopData::Employees,
                timer.elapsed() / 1000.0, qPrintable(path));
    return path;
}

} // namespace

BenchWorkshop::BenchWorkshop(int year)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("dat"));
    setProgramFolder(m_dir.path());
    // Each benchmark works on its own copy: the benchmarks write.
    if (!QFile::copy(generatedYear(year), databaseFile()))
        throw std::runtime_error("cannot copy the generated year to " + databaseFile().toStdString());
    QFile(databaseFile()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    m_global = std::make_unique<TGlobal>(m_dir.path() + QStringLiteral("/jjgz.ini"));
    Global = m_global.get();
    m_house = std::make_unique<Tdbhouse>();
    m_house->openDatabase(databaseFile());
}

BenchWorkshop::~BenchWorkshop()
{
    m_house.reset();
    Global = nullptr;
    setProgramFolder(QString());
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void useOffscreenUnlessSet()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
