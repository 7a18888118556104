// A KDE wallet for tests: answers, on the session bus, the calls QtKeychain
// makes to the wallet daemon of a Plasma 5 desktop (org.kde.kwalletd5 at
// /modules/kwalletd5), keeps its entries in memory, and can refuse to open
// the wallet, as a user who cancels the wallet's prompt does.
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>
#include <optional>

namespace palvenor::testing {

class WalletStandIn
{
public:
    WalletStandIn();
    ~WalletStandIn();
    WalletStandIn(const WalletStandIn &) = delete;
    WalletStandIn &operator=(const WalletStandIn &) = delete;

    // Makes QtKeychain of this process take the wallet as on a Plasma 5
    // desktop: call before the process's first credential store job (it
    // picks its store once per process).
    static void actAsPlasma5Desktop();

    // Takes the wallet daemon's name on a session bus connection of its own,
    // answered on a thread of its own (QtKeychain looks for the wallet with a
    // blocking call from the main thread). Returns an empty text when it holds the name, else why
    // not.
    QString start();

    // While refusing, every open of the wallet is turned down.
    void setRefusing(bool refusing);
    // Gives the daemon's name up (as a wallet that is not running), or takes
    // it again. Returns an empty text when done, else why not.
    QString setRunning(bool running);
    // The password kept under `key` in `folder` (QtKeychain's folder is the
    // service name), or absent.
    std::optional<QString> entry(const QString &folder, const QString &key) const;
    // The methods called so far, in order.
    QStringList calls() const;

private:
    class Daemon;
    friend class Daemon;

    QString m_connectionName;
    // The wallet answers on a thread of its own.
    QThread m_thread;
    std::unique_ptr<Daemon> m_daemon;
    mutable QMutex m_mutex;
    bool m_refusing = false;
    int m_nextHandle = 1;
    QHash<QString, QString> m_entries; // folder + '\n' + key
    QStringList m_calls;
};

} // namespace palvenor::testing
