/*
 * Checks PasswordHash::hash and verify without a database: the stored form, that the plain text
 * never appears in it, salting, and refusal of malformed stored text.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "admin/passwordhash.h"

TEST(PasswordHash, HashVerifiesOnlyItsOwnPassword)
{
    const QString stored = PasswordHash::hash(QStringLiteral("1234567"));
    // The stored text is four $-separated fields: the scheme name, 20000, then two lowercase hex
    // fields of 32 and 64 digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^pbkdf2-sha256\\$20000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"))
                    .match(stored)
                    .hasMatch())
        << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("1234567")));
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("1234567"), stored));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("1234568"), stored));
    EXPECT_FALSE(PasswordHash::verify(QString(), stored));
    // Salted: the same password hashes differently each time.
    EXPECT_NE(stored, PasswordHash::hash(QStringLiteral("1234567")));
}

TEST(PasswordHash, StoredTextThatIsNoHashNeverVerifies)
{
    // Covers empty text, a bare value, non-hex fields, another scheme, a zero in the second field
    // and an empty last field; each must give false rather than fail.
    for (const char *stored : {"", "1", "pbkdf2-sha256$20000$zz$00", "md5$1$00$00", "pbkdf2-sha256$0$00$00",
                               "pbkdf2-sha256$20000$00112233$"}) {
        EXPECT_FALSE(PasswordHash::verify(QStringLiteral("1"), QString::fromLatin1(stored))) << stored;
    }
}
