#pragma once

#include <QString>

// Operator passwords are kept as salted PBKDF2-HMAC-SHA256 hashes in userk.pd:
// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>". The password itself is never stored or shown.
class PasswordHash
{
public:
    static QString hash(const QString &password);
    // False for a wrong password and for a stored text that is not a hash of ours.
    static bool verify(const QString &password, const QString &stored);
    // Whether `stored` is a hash of ours: some password can pass verify() against it.
    static bool isHash(const QString &stored);

    // The password of the built-in operator admin as shipped; the login hint shows while it still applies.
    static QString shippedPassword() { return QStringLiteral("1"); }
};
