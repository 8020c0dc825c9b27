#include "pinyincollation.h"

#include <QCollator>
#include <QSqlDatabase>
#include <algorithm>
#include <numeric>
#include <sqlite3.h>
#include <vector>

#include "core/apperror.h"
#include "core/data/sqlitehandle.h"

namespace {

// The Chinese characters of the basic plane (extension A and the unified block).
constexpr char16_t FirstHan = 0x3400;
constexpr char16_t LastHan = 0x9FFF;

// Each character's place in pinyin order, from the Chinese collation of the locale library. The collation itself
// is not used on whole texts: it puts Chinese before letters and digits, where the clerks' lists (and the
// original database) have them after.
const std::vector<quint16> &hanRanks()
{
    static const std::vector<quint16> ranks = [] {
        QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
        std::vector<char16_t> han(LastHan - FirstHan + 1);
        std::iota(han.begin(), han.end(), FirstHan);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(han.size());
        for (const char16_t c : han)
            keys.push_back(collator.sortKey(QString(QChar(c))));
        std::stable_sort(han.begin(), han.end(), [&keys](char16_t a, char16_t b) {
            return keys[a - FirstHan].compare(keys[b - FirstHan]) < 0;
        });
        std::vector<quint16> rankOf(han.size());
        for (size_t i = 0; i < han.size(); ++i)
            rankOf[han[i] - FirstHan] = quint16(i);
        return rankOf;
    }();
    return ranks;
}

// Other characters by their code, letters without case; the Chinese ones after them, in pinyin order.
quint32 weight(QChar c, const std::vector<quint16> &ranks)
{
    const char16_t u = c.unicode();
    if (u >= FirstHan && u <= LastHan)
        return 0x10000 + ranks[u - FirstHan];
    return c.toCaseFolded().unicode();
}

// The UTF-16 units of UTF-8 text, one at a time, so that the stored text is compared as it lies: a collation in
// another encoding than the database's has SQLite convert both texts for every comparison of a sort.
class Utf16Units
{
public:
    Utf16Units(const void *data, int bytes) : m_p(static_cast<const unsigned char *>(data)), m_end(m_p + bytes) {}
    bool atEnd() const { return m_low == 0 && m_p >= m_end; }
    QChar next()
    {
        if (m_low) {
            const QChar low(m_low);
            m_low = 0;
            return low;
        }
        char32_t c = *m_p++;
        int more = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        c &= more == 0 ? 0x7F : more == 1 ? 0x1F : more == 2 ? 0x0F : 0x07;
        for (; more > 0 && m_p < m_end; --more)
            c = (c << 6) | (*m_p++ & 0x3F);
        if (c < 0x10000)
            return QChar(char16_t(c));
        m_low = QChar::lowSurrogate(c);
        return QChar(QChar::highSurrogate(c));
    }

private:
    const unsigned char *m_p;
    const unsigned char *m_end;
    char16_t m_low = 0;
};

int compareUtf8(void *, int bytesA, const void *a, int bytesB, const void *b)
{
    const std::vector<quint16> &ranks = hanRanks();
    Utf16Units x(a, bytesA), y(b, bytesB);
    while (!x.atEnd() && !y.atEnd()) {
        const quint32 wx = weight(x.next(), ranks), wy = weight(y.next(), ranks);
        if (wx != wy)
            return wx < wy ? -1 : 1;
    }
    return x.atEnd() == y.atEnd() ? 0 : (x.atEnd() ? -1 : 1);
}

} // namespace

int comparePinyin(QStringView a, QStringView b)
{
    const std::vector<quint16> &ranks = hanRanks();
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const quint32 x = weight(a[i], ranks), y = weight(b[i], ranks);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void registerPinyinCollation(const QSqlDatabase &db)
{
    sqlite3 *connection = sqliteHandle(db);
    if (!connection || sqlite3_create_collation(connection, "pinyin", SQLITE_UTF8, nullptr, compareUtf8) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("无法为数据库连接设置拼音排序"));
}
