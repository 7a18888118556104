// The panel client's own errors. Each carries one message: an error key
// ("errorPleaseLogin", ...) or a ready text to show. The class tells the kind
// of failure.
#pragma once

#include <QString>

#include <exception>
#include <stdexcept>
#include <string>

class AppException : public std::exception
{
public:
    explicit AppException(QString message) : message(std::move(message)), m_what(this->message.toStdString()) {}

    const char *what() const noexcept override { return m_what.c_str(); }

    QString message;

private:
    std::string m_what;
};

// Connect, send or receive timeout.
class TimeoutException : public AppException
{
public:
    using AppException::AppException;
};

// A failing reply with status 400 or 422.
class ValidationException : public AppException
{
public:
    using AppException::AppException;
};

// A failing reply with status 401 or 403, and every expired sign-in.
class AuthException : public AppException
{
public:
    using AppException::AppException;
};

// A failed connection.
class NetworkException : public AppException
{
public:
    using AppException::AppException;
};

// No reply, 502 and 503, and every other failing status.
class ServerException : public AppException
{
public:
    using AppException::AppException;
};

// The failure a remote data source raises for a failing panel reply: its
// message is an error key or a ready text. Its text form is "Exception: "
// followed by the message.
class RemoteException : public std::runtime_error
{
public:
    explicit RemoteException(QString message)
        : std::runtime_error("Exception: " + message.toStdString()), m_message(std::move(message))
    {
    }

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// The message a state holder puts into its error state: an AppException's
// message unchanged; otherwise the error's text form without a leading
// "Exception: " and then without one of "FormatException: ",
// "StateError: ", "TypeError: "; an empty result gives
// "errorOperationFailed".
QString extractErrorMessage(const std::exception &error);
// The same for whatever was caught (`catch (...)`); an error that is no
// std::exception gives "errorOperationFailed".
QString extractErrorMessage(std::exception_ptr error);
// The same for an error's text form alone.
QString extractErrorMessageFromText(QString text);
