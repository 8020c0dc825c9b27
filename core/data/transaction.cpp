/*
 * Scoped transactions share one file-wide depth counter: the outermost object issues BEGIN/COMMIT
 * and each nested one a numbered savepoint, and destruction without commit rolls back that level.
 */
#include "transaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/apperror.h"
#include "core/data/sqlerror.h"
#include "core/data/tdbhouse.h"

namespace {
int depth = 0;
}

// The level is taken before depth rises, so the first object is level 0 and one opened inside it
// uses sp1.
Transaction::Transaction() : m_level(depth)
{
    run(m_level == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT sp%1").arg(m_level));
    ++depth;
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            if (m_level == 0) {
                run(QStringLiteral("ROLLBACK"));
            } else {
                run(QStringLiteral("ROLLBACK TO sp%1").arg(m_level));
                run(QStringLiteral("RELEASE sp%1").arg(m_level));
            }
        } catch (const AppError &) {
            // a failed rollback leaves nothing better to do in a destructor
        }
        // Depth drops only here or in commit, never both, because commit sets m_done.
        --depth;
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    run(m_level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(m_level));
    m_done = true;
    --depth;
}

void Transaction::run(const QString &statement)
{
    QSqlQuery query(dbhouse->database());
    if (!query.exec(statement))
        throw sqlError(query.lastError(), statement);
}
