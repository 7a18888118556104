#pragma once

#include "channels/channels_export.h"

#include <QString>
#include <QVariant>

#include <exception>

namespace palvenor::channels {

// An error reply of a method call or a stream: a code, a human-readable
// message and optional details.
struct ChannelError
{
    QString code;
    QString message;
    QVariant details;
};

// Thrown on the calling side when the other side answered with an error.
class PALVENOR_CHANNELS_EXPORT PlatformException : public std::exception
{
public:
    PlatformException(QString code, QString message, QVariant details = {});
    explicit PlatformException(const ChannelError &error);

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const QVariant &details() const { return m_details; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_code;
    QString m_message;
    QVariant m_details;
    QByteArray m_what;
};

// Thrown on the calling side when nothing on the other side handles the
// method (no handler on the channel, or the handler answered "not
// implemented").
class PALVENOR_CHANNELS_EXPORT MissingPluginException : public std::exception
{
public:
    explicit MissingPluginException(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

} // namespace palvenor::channels
