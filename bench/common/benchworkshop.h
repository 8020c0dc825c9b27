#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QTemporaryDir>
#include <memory>

class TGlobal;
class Tdbhouse;

// A temporary program folder holding a generated year of a large workshop, with the settings and the data
// module open on it for as long as the object lives.
class BenchWorkshop
{
public:
    explicit BenchWorkshop(int year);
    ~BenchWorkshop();

    TGlobal &settings() { return *m_global; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TGlobal> m_global;
    std::unique_ptr<Tdbhouse> m_house;
};

// The middle value of repeated timings.
double median(QList<double> values);

// How long `work` took, in milliseconds.
template <class Work> double timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Benchmarks with widgets run without a display unless one is asked for: call before the QApplication.
void useOffscreenUnlessSet();
