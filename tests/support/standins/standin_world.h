// The stand-in chain for a test or a benchmark: a folder of the run's own
// with the runtime folder (run/, owner only), networksetup's state
// (networksetup/), a config home (config/) and the stand-in core's control
// file, and the environment that points the plug-in at the stand-in sing-box
// and networksetup and at this folder: in this process (install()) or in a
// process the test starts (environment()).
#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

namespace palvenor::testing {

class StandinWorld
{
public:
    StandinWorld();
    StandinWorld(const StandinWorld &) = delete;
    StandinWorld &operator=(const StandinWorld &) = delete;

    // The built stand-in programs.
    static QString singboxStandin();
    static QString networksetupStandin();

    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // networksetup's state folder (its state.json, calls.log, started.log).
    QString stateDir() const { return path(QStringLiteral("networksetup")); }
    // The plug-in's private folder under the runtime folder.
    QString privateDir() const { return path(QStringLiteral("run/palvenor")); }

    // The system environment with the chain's variables, for a process the
    // test starts; its core is `singbox`. Its config home is this folder's.
    QProcessEnvironment environment(const QString &singbox = singboxStandin()) const;
    // The chain's variables in this process, for a plug-in that runs in it:
    // XDG_RUNTIME_DIR, CORVANE_SINGBOX, CORVANE_NETWORKSETUP,
    // NETWORKSETUP_STANDIN_STATE and SINGBOX_STANDIN_CONTROL. The config home
    // stays this process's own.
    void install() const;
    // install(), but a core or a networksetup already named in the
    // environment stays (a benchmark run against the real programs).
    void installUnlessNamed() const;

    // Replaces the core's control file (with "record" added: where the core
    // writes what it was started with) and starts its run count afresh.
    bool writeControl(QJsonObject control = {}) const;
    // What the last core run recorded; its process id.
    QJsonObject record() const;
    qint64 corePid() const;

    // Makes the networksetup state these services (name, enabled), each
    // with every proxy off.
    bool writeServices(const QList<std::pair<QString, bool>> &services) const;
    // Adds test modes ("run_delay_ms", ...) to the networksetup state, with
    // an enabled Wi-Fi and Ethernet service when it has none.
    bool setStateModes(const QJsonObject &modes) const;
    // The service of that name in the networksetup state.
    QJsonObject service(const QString &name) const;
    // Every proxy of the service points at 127.0.0.1:port (port 0: all off).
    bool proxiesAre(const QString &name, int port) const;
    // The lines of a file of the networksetup state folder.
    QStringList lines(const QString &file) const;

private:
    // The variables install() sets and environment() adds, with this core.
    QList<std::pair<const char *, QString>> chainVariables(const QString &singbox) const;

    QTemporaryDir m_dir;
};

} // namespace palvenor::testing
