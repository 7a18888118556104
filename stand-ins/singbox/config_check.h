// Checks a configuration document the way the core does when it starts:
// decoding (unknown keys, value types, option types), deprecation reports and
// the checks made while the services are created. Binding ports is left to
// the caller.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace standin {

struct ProxyUser
{
    QString username;
    QString password;
};

struct MixedInboundSettings
{
    QString tag;
    QString listen; // as written; 127.0.0.1 when absent
    quint16 port = 0;
    QList<ProxyUser> users;
};

struct ControllerSettings
{
    QString host;
    quint16 port = 0;
    QString secret;
};

struct LogSettings
{
    bool disabled = false;
    bool timestamp = false;
};

struct CheckResult
{
    // Log lines to write before going on or failing, in order ("WARN[0000] ...").
    QStringList lines;
    // Set when the document is refused: the text after "FATAL[0000] ".
    std::optional<QString> fatal;

    LogSettings log;
    QList<MixedInboundSettings> inbounds;
    std::optional<ControllerSettings> controller;
};

// `environment` answers the value of an environment variable (empty when unset).
CheckResult checkConfig(const QString &path, const QByteArray &text,
                        const std::function<QString(const QString &)> &environment);

// The level tag of a log line: "WARN", "ERROR", "FATAL", "INFO".
QString logLine(const QString &level, const QString &message);

} // namespace standin
