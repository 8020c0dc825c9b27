#pragma once

#include <QString>
#include <exception>

class QWidget;

// Errors the program shows to the user: thrown by the data layer and the conversions, caught once per user
// command by the command wrapper and shown through the message service. The message is for the clerk; the
// detail, when there is one, is the technical text kept behind the box's details button.
class AppError : public std::exception
{
public:
    explicit AppError(QString message, QString detail = QString())
        : m_message(std::move(message)), m_detail(std::move(detail)), m_utf8(m_message.toUtf8())
    {
    }
    const QString &message() const { return m_message; }
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_detail;
    QByteArray m_utf8;
};

// A statement the database rejected (core/data/sqlerror.h says why in the clerk's words).
class DatabaseError : public AppError
{
public:
    using AppError::AppError;
};

// The field a refusal names: where the clerk mends what was refused. A dialog that stays open for the next record
// puts the cursor there (ConnectSaveForNext).
class NamesField
{
public:
    explicit NamesField(const QWidget *field = nullptr) : m_field(field) {}
    const QWidget *field() const { return m_field; }

private:
    const QWidget *m_field;
};

// Text that is not a number or a date; the text of `field`, when it names one.
class ConversionError : public AppError, public NamesField
{
public:
    using AppError::AppError;
    ConversionError(const QWidget *field, QString message) : AppError(std::move(message)), NamesField(field) {}
};

// Stops a command silently: the message, if any, has already been shown.
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "aborted"; }
};

// Stops a command whose message, already shown, refused what `field` holds (Refuse in core/requiredfields.h).
class Refused : public Abort, public NamesField
{
public:
    explicit Refused(const QWidget *field) : NamesField(field) {}
};
