#pragma once

#include <QByteArray>
#include <sqlite3.h>

// An SQLite file system for the database file a copy writes, registered while the object lives. It leaves
// everything to the file system that is SQLite's default at its making, but gathers consecutive writes into large
// ones: a copy through SQLite writes one page at a time, and a hundred thousand writes of 4 KB cost about as much
// again as the copy itself. What is gathered is in the file before SQLite reads, syncs, sizes, truncates, unlocks
// or closes it.
class GatheringVfs
{
public:
    GatheringVfs();
    ~GatheringVfs();
    GatheringVfs(const GatheringVfs &) = delete;
    GatheringVfs &operator=(const GatheringVfs &) = delete;

    // The name to open a connection with; the connection is closed before the object goes.
    const char *name() const { return m_name.constData(); }

private:
    QByteArray m_name;
    sqlite3_vfs m_vfs;
};
