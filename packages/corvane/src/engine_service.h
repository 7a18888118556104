// The app's view of the proxy engine: what the VPN state holder needs, so it
// can be driven by the real service or by a fake in tests.
#pragma once

#include "singbox_types.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <exception>
#include <optional>

namespace corvane {

// Broadcast of status changes. Nothing is buffered: a receiver connected
// late only sees what is published after it connected.
class StatusStream : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void status(corvane::SingboxStatus status);
    // A failure the plug-in reported on its own (an "error" event): the
    // core ended while connected, the system proxies could not be cleared,
    // ... `message` is the plug-in's text, never a secret. Sent after the
    // status the same event moved to.
    void failure(const QString &message);
    // System proxy settings that an earlier clearing had to leave (after a
    // disconnect, a lost core or a quit) have been cleared by a later try.
    void settingsCleared();
    void closed();
};

// Broadcast of traffic samples, same rules.
class StatsStream : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void stats(const corvane::SingboxStats &stats);
    void closed();
};

// The plug-in's own message when `error` is the plug-in's error answer to a
// call ("Failed to write config: ...", ...); none for any other failure.
std::optional<QString> pluginMessageOf(const std::exception_ptr &error);

class EngineService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts listening to the engine's events.
    virtual QCoro::Task<> initialize() = 0;
    virtual QCoro::Task<bool> hasVpnPermission() = 0;
    // Completes when the engine has accepted the connection; fails with the
    // engine's or the generator's error.
    virtual QCoro::Task<> connect(QVariantMap serverConfig, QString proxyMode) = 0;
    virtual QCoro::Task<> disconnect() = 0;
    virtual QCoro::Task<> dispose() = 0;

    // Created on first use; closed by dispose().
    virtual StatusStream *statusStream() = 0;
    virtual StatsStream *statsStream() = 0;
    virtual SingboxStatus currentStatus() const = 0;
};

} // namespace corvane
