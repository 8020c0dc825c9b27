#pragma once

#include <QString>

// One unit of work on the program's database: commits when commit() is called, rolls back otherwise.
// Nested units become savepoints of the outer one.
class Transaction
{
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    void run(const QString &statement);

    int m_level;
    bool m_done = false;
};
