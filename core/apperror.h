#pragma once

#include <QString>
#include <exception>

// Errors the program shows to the user: thrown by the data layer and the conversions, caught once per user
// command by the command wrapper and shown through the message service.
class AppError : public std::exception
{
public:
    explicit AppError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A statement the database rejected.
class DatabaseError : public AppError
{
public:
    using AppError::AppError;
};

// Text that is not a number or a date.
class ConversionError : public AppError
{
public:
    using AppError::AppError;
};

// Stops a command silently: the message, if any, has already been shown.
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "aborted"; }
};
