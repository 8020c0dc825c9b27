#include "benchworkshop.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "common/workshopdata.h"
#include "core/programfolder.h"
#include "core/data/tdbhouse.h"
#include "core/text/tglobal.h"

BenchWorkshop::BenchWorkshop(int year)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("dat"));
    setProgramFolder(m_dir.path());
    QElapsedTimer timer;
    timer.start();
    WorkshopData::generate(databaseFile(), year);
    std::printf("generated a year of %d employees' data in %.1f s\n", WorkshopData::Employees,
                timer.elapsed() / 1000.0);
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
