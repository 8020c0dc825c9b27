/*
 * Hashes and checks operator passwords with PBKDF2 over SHA-256, using a fresh random salt for
 * each hash, in the text form scheme$rounds$salt hex$key hex. verify reads the rounds, the salt
 * and the key length back from the stored text, so stored hashes keep working if the constants
 * here change.
 */
#include "passwordhash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <optional>

namespace {
const int iterations = 20000;
const int saltBytes = 16;
const int keyBytes = 32;
const QString scheme = QStringLiteral("pbkdf2-sha256");

QByteArray deriveKey(const QString &password, const QByteArray &salt, int rounds, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, length);
}
} // namespace

QString PasswordHash::hash(const QString &password)
{
    QByteArray salt(saltBytes, Qt::Uninitialized);
    // The salt is filled four bytes at a time: 16 bytes / 4 = 4 random 32-bit values from the
    // system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), saltBytes / int(sizeof(quint32)));
    const QByteArray key = deriveKey(password, salt, iterations, keyBytes);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(scheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

namespace {

struct Stored
{
    int rounds = 0;
    QByteArray salt;
    QByteArray key;
};

// The parts of a stored hash; nothing when the text is not one of ours.
std::optional<Stored> parse(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Needs exactly four $-separated parts with our scheme name first; a text without three $
    // signs, such as "123", is not a hash.
    if (parts.size() != 4 || parts[0] != scheme)
        return std::nullopt;
    bool ok = false;
    Stored result{parts[1].toInt(&ok), QByteArray::fromHex(parts[2].toLatin1()),
                  QByteArray::fromHex(parts[3].toLatin1())};
    if (!ok || result.rounds <= 0 || result.salt.isEmpty() || result.key.isEmpty())
        return std::nullopt;
    return result;
}

} // namespace

bool PasswordHash::verify(const QString &password, const QString &stored)
{
    const std::optional<Stored> parts = parse(stored);
    if (!parts)
        return false;
    const QByteArray &expected = parts->key;
    // The key is derived to the stored key's length, so the two can be compared byte for byte.
    const QByteArray key = deriveKey(password, parts->salt, parts->rounds, int(expected.size()));
    // Compare every byte, so the time taken does not tell how much matched.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < key.size(); ++i)
        difference |= static_cast<unsigned char>(key[i] ^ expected[i]);
    return key.size() == expected.size() && difference == 0;
}

bool PasswordHash::isHash(const QString &stored) { return parse(stored).has_value(); }
