/*
 * Plays the KDE wallet daemon from memory: bus messages reach Daemon, which answers them from the
 * entries, handles and refusal flag kept in WalletStandIn. The test's thread reads and changes the
 * same state, so both sides take one mutex. start() has to come before setRunning(), which works
 * on the named connection that start() opens.
 */
#include "wallet_standin.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutexLocker>
#include <QUuid>

namespace palvenor::testing {

namespace {

const QString kWalletName = QStringLiteral("kdewallet");
const QString kWalletInterface = QStringLiteral("org.kde.KWallet");
const QString kWalletPath = QStringLiteral("/modules/kwalletd5");
const QString kWalletService = QStringLiteral("org.kde.kwalletd5");

// The wallet's entry types.
enum EntryType { Unknown = 0, Password = 1 };

// The newline keeps pairs apart that would otherwise join to the same text: "a" with "bc" gives
// "a\nbc", "ab" with "c" gives "ab\nc".
QString entryKey(const QString &folder, const QString &key)
{
    return folder + u'\n' + key;
}

} // namespace

// Runs on the bus connection's own thread: every state it touches is under
// the owner's mutex.
class WalletStandIn::Daemon : public QDBusVirtualObject
{
public:
    explicit Daemon(WalletStandIn &owner) : m_owner(owner) {}

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // False leaves calls on other interfaces to QtDBus, and they do not show up in calls().
        if (message.interface() != kWalletInterface)
            return false;
        QDBusMessage reply = answer(message);
        connection.send(reply);
        return true;
    }

private:
    QDBusMessage answer(const QDBusMessage &call)
    {
        const QString method = call.member();
        const QVariantList args = call.arguments();
        QMutexLocker lock(&m_owner.m_mutex);
        // Recorded before the method is looked at, so refused opens and unknown methods are listed
        // too.
        m_owner.m_calls.append(method);
        // A missing argument reads as an invalid QVariant, which turns into 0 or an empty text
        // below; handle 0 is never valid.
        const auto arg = [&](int i) { return i < args.size() ? args.at(i) : QVariant(); };

        if (method == QLatin1String("networkWallet"))
            return call.createReply(kWalletName);
        // Handles count up from 1 and are not reused. A refused open answers -1 and leaves the
        // counter alone; handles given out earlier keep working.
        if (method == QLatin1String("open")) // (wallet, window id, application)
            return call.createReply(m_owner.m_refusing ? -1 : m_owner.m_nextHandle++);

        // (handle, folder, key, ...): a handle the wallet did not give out
        // reaches nothing.
        const int handle = arg(0).toInt();
        // After two opens m_nextHandle is 3: handles 1 and 2 pass, while -1, 0 and 3 do not.
        const bool valid = handle > 0 && handle < m_owner.m_nextHandle;
        const QString key = entryKey(arg(1).toString(), arg(2).toString());
        if (method == QLatin1String("entryType"))
            return call.createReply(int(valid && m_owner.m_entries.contains(key) ? Password : Unknown));
        // A bad handle and a missing entry both read as an empty text; entryType is what tells
        // whether an entry exists.
        if (method == QLatin1String("readPassword"))
            return call.createReply(valid ? m_owner.m_entries.value(key) : QString());
        if (method == QLatin1String("writePassword")) { // (handle, folder, key, value, application)
            if (!valid)
                return call.createReply(-1);
            m_owner.m_entries.insert(key, arg(3).toString());
            return call.createReply(0);
        }
        if (method == QLatin1String("removeEntry")) {
            if (!valid)
                return call.createReply(-1);
            // Removing an entry that is not there answers -1, like a bad handle.
            return call.createReply(m_owner.m_entries.remove(key) > 0 ? 0 : -1);
        }
        // An error reply lets the caller fail at once instead of waiting for its time-out.
        return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                     QStringLiteral("the test wallet does not answer ") + method);
    }

    WalletStandIn &m_owner;
};

WalletStandIn::WalletStandIn()
    : m_connectionName(QStringLiteral("palvenor-test-wallet-") + QUuid::createUuid().toString(QUuid::Id128)),
      m_daemon(std::make_unique<Daemon>(*this))
{
}

WalletStandIn::~WalletStandIn()
{
    // The object leaves the bus before its thread stops, and the thread has ended before the
    // members are destroyed. wait() returns at once when start() never ran.
    QDBusConnection bus(m_connectionName);
    if (bus.isConnected())
        bus.unregisterObject(kWalletPath);
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_thread.quit();
    m_thread.wait();
}

void WalletStandIn::actAsPlasma5Desktop()
{
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    qputenv("KDE_SESSION_VERSION", "5");
    // A backend named in this variable would win over the desktop detection set up above.
    qunsetenv("QTKEYCHAIN_BACKEND");
}

QString WalletStandIn::start()
{
    // Calls reach the object on its thread, which the main thread's blocking
    // calls do not hold up.
    m_daemon->moveToThread(&m_thread);
    m_thread.start();
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    if (!bus.isConnected())
        return QStringLiteral("no session bus: ") + bus.lastError().message();
    if (!bus.registerVirtualObject(kWalletPath, m_daemon.get()))
        return QStringLiteral("cannot register the wallet: ") + bus.lastError().message();
    // The name is taken last, once the object is there to answer whoever finds it.
    return setRunning(true);
}

QString WalletStandIn::setRunning(bool running)
{
    QDBusConnection bus(m_connectionName);
    if (!running) {
        // Only the name goes: the connection, the object and the entries stay, so taking it again
        // brings back the same wallet.
        const auto released = bus.interface()->unregisterService(kWalletService);
        return released.isValid() && released.value() ? QString() : QStringLiteral("cannot give up ") + kWalletService;
    }
    const auto claimed = bus.interface()->registerService(kWalletService, QDBusConnectionInterface::DontQueueService,
                                                          QDBusConnectionInterface::DontAllowReplacement);
    if (!claimed.isValid() || claimed.value() != QDBusConnectionInterface::ServiceRegistered)
        return QStringLiteral("cannot own ") + kWalletService + QStringLiteral(": ") + claimed.error().message();
    return {};
}

void WalletStandIn::setRefusing(bool refusing)
{
    QMutexLocker lock(&m_mutex);
    m_refusing = refusing;
}

std::optional<QString> WalletStandIn::entry(const QString &folder, const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    // Looked up with constFind so that a stored empty password differs from an absent entry.
    const auto found = m_entries.constFind(entryKey(folder, key));
    if (found == m_entries.constEnd())
        return std::nullopt;
    return *found;
}

QStringList WalletStandIn::calls() const
{
    QMutexLocker lock(&m_mutex);
    // The copy is made while the lock is held, so the caller's list does not change under later
    // calls.
    return m_calls;
}

} // namespace palvenor::testing
