// The app's view of the proxy engine: what the VPN state holder needs, so it
// can be driven by the real service or by a fake in tests.
#pragma once

#include "singbox_types.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>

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
