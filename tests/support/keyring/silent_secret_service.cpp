/*
 * Claims the Secret Service's bus name on a connection of its own and swallows what arrives there.
 * start() connects, registers one virtual object for the whole path tree and only then asks for
 * the name, so a caller who finds the name also finds the object. Each swallowed message raises
 * the counter and queues the called() signal.
 */
#include "silent_secret_service.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QUuid>

namespace palvenor::testing {

// Takes every message sent to the service's objects and sends no reply: the
// callers wait until their own time-out.
class SilentSecretService::Swallower : public QDBusVirtualObject
{
public:
    explicit Swallower(SilentSecretService &owner) : m_owner(owner) {}

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override
    {
        // Counted before the signal is queued, so a slot on called() already finds this call in
        // calls().
        ++m_owner.m_calls;
        // Queued: this may run on the bus connection's own thread.
        QMetaObject::invokeMethod(&m_owner, &SilentSecretService::called, Qt::QueuedConnection);
        // True tells QtDBus the message is dealt with; on false it would send an error reply
        // itself, and the caller would not hang.
        return true;
    }

private:
    SilentSecretService &m_owner;
};

// Connection names are shared across the process: the UUID keeps two instances off one connection.
SilentSecretService::SilentSecretService()
    : m_connectionName(QStringLiteral("palvenor-silent-secrets-") + QUuid::createUuid().toString(QUuid::Id128)),
      m_swallower(std::make_unique<Swallower>(*this))
{
}

SilentSecretService::~SilentSecretService()
{
    // Looked up by name: when start() never ran, this is an unconnected object and there is
    // nothing to unregister.
    QDBusConnection bus(m_connectionName);
    if (bus.isConnected())
        bus.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

QString SilentSecretService::start()
{
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    if (!bus.isConnected())
        return QStringLiteral("no session bus: ") + bus.lastError().message();
    // SubPath makes the one object receive calls to each path below "/" too, such as collections
    // and items.
    if (!bus.registerVirtualObject(QStringLiteral("/"), m_swallower.get(), QDBusConnection::SubPath))
        return QStringLiteral("cannot register the objects: ") + bus.lastError().message();
    // With DontQueueService a name already owned elsewhere fails at once instead of leaving this
    // connection in line for it.
    const auto claimed = bus.interface()->registerService(QStringLiteral("org.freedesktop.secrets"),
                                                          QDBusConnectionInterface::DontQueueService,
                                                          QDBusConnectionInterface::DontAllowReplacement);
    if (!claimed.isValid() || claimed.value() != QDBusConnectionInterface::ServiceRegistered)
        return QStringLiteral("cannot own org.freedesktop.secrets: ") + claimed.error().message();
    return {};
}

} // namespace palvenor::testing
