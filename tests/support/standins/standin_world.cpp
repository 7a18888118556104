#include "standin_world.h"

#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace palvenor::testing {

namespace {

const QString kControl = QStringLiteral("control.json");
const QString kRecord = QStringLiteral("record.json");
// The leading slash is needed because this is appended to stateDir(), while the two names above go
// through path().
const QString kState = QStringLiteral("/state.json");

// A networksetup service with every proxy off.
QJsonObject serviceWithProxiesOff(const QString &name, bool enabled)
{
    const QJsonObject off{{"enabled", false}, {"server", ""}, {"port", 0}};
    return {{"name", name}, {"enabled", enabled}, {"web", off}, {"secureweb", off}, {"socks", off}};
}

} // namespace

StandinWorld::StandinWorld()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("run"));
    QDir(m_dir.path()).mkpath(QStringLiteral("networksetup"));
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    QFile::setPermissions(path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeControl();
}

QString StandinWorld::singboxStandin()
{
    return QStringLiteral(SINGBOX_STANDIN);
}

QString StandinWorld::networksetupStandin()
{
    return QStringLiteral(NETWORKSETUP_STANDIN);
}

QList<std::pair<const char *, QString>> StandinWorld::chainVariables(const QString &singbox) const
{
    return {{"XDG_RUNTIME_DIR", path(QStringLiteral("run"))},
            {"CORVANE_SINGBOX", singbox},
            {"CORVANE_NETWORKSETUP", networksetupStandin()},
            {"NETWORKSETUP_STANDIN_STATE", stateDir()},
            {"SINGBOX_STANDIN_CONTROL", path(kControl)}};
}

QProcessEnvironment StandinWorld::environment(const QString &singbox) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : chainVariables(singbox))
        env.insert(QLatin1String(name), value);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    return env;
}

void StandinWorld::install() const
{
    // The variables stay set after this object is gone, but its temporary folder does not, so keep
    // the object alive as long as the plug-in runs.
    for (const auto &[name, value] : chainVariables(singboxStandin()))
        qputenv(name, QFile::encodeName(value));
}

void StandinWorld::installUnlessNamed() const
{
    const QByteArray singbox = qgetenv("CORVANE_SINGBOX");
    const QByteArray networksetup = qgetenv("CORVANE_NETWORKSETUP");
    // qgetenv() returns an empty value for both an unset and an empty variable; the flag lets the
    // restore below tell them apart.
    const bool stateSet = qEnvironmentVariableIsSet("NETWORKSETUP_STANDIN_STATE");
    const QByteArray state = qgetenv("NETWORKSETUP_STANDIN_STATE");
    install();
    if (!singbox.isEmpty())
        qputenv("CORVANE_SINGBOX", singbox);
    // A named networksetup gets its earlier state variable back too, even if that means unset, so
    // it is not pointed at this folder. An empty name counts as not named.
    if (!networksetup.isEmpty()) {
        qputenv("CORVANE_NETWORKSETUP", networksetup);
        if (stateSet)
            qputenv("NETWORKSETUP_STANDIN_STATE", state);
        else
            qunsetenv("NETWORKSETUP_STANDIN_STATE");
    }
}

bool StandinWorld::writeControl(QJsonObject control) const
{
    control.insert(QStringLiteral("record"), path(kRecord));
    // The run count lives beside the control file as control.json.count. The record file is left
    // alone, so record() can still return an earlier run.
    QFile::remove(path(kControl + QStringLiteral(".count")));
    return writeFile(path(kControl), QJsonDocument(control).toJson());
}

QJsonObject StandinWorld::record() const
{
    return QJsonDocument::fromJson(readFile(path(kRecord))).object();
}

qint64 StandinWorld::corePid() const
{
    // Gives 0 when nothing has been recorded.
    return record().value(QStringLiteral("pid")).toInteger();
}

bool StandinWorld::writeServices(const QList<std::pair<QString, bool>> &services) const
{
    QJsonArray list;
    for (const auto &[name, enabled] : services)
        list.append(serviceWithProxiesOff(name, enabled));
    // Replaces the whole state, so modes added earlier are lost; call this before setStateModes().
    return writeFile(stateDir() + kState, QJsonDocument(QJsonObject{{QStringLiteral("services"), list}}).toJson());
}

bool StandinWorld::setStateModes(const QJsonObject &modes) const
{
    QJsonObject state = QJsonDocument::fromJson(readFile(stateDir() + kState)).object();
    if (!state.contains(QStringLiteral("services"))) {
        QJsonArray services;
        for (const char *name : {"Wi-Fi", "Ethernet"}) {
            QJsonObject service = serviceWithProxiesOff(QLatin1String(name), true);
            service.insert(QStringLiteral("fail"), false);
            services.append(service);
        }
        state.insert(QStringLiteral("services"), services);
    }
    // Modes go in last and win over keys already there: {"run_delay_ms": 50} on an empty state
    // leaves the two default services plus that delay.
    for (auto it = modes.begin(); it != modes.end(); ++it)
        state.insert(it.key(), it.value());
    return writeFile(stateDir() + kState, QJsonDocument(state).toJson());
}

QJsonObject StandinWorld::service(const QString &name) const
{
    const QJsonObject state = QJsonDocument::fromJson(readFile(stateDir() + kState)).object();
    for (const QJsonValue &s : state.value(QStringLiteral("services")).toArray())
        if (s.toObject().value(QStringLiteral("name")).toString() == name)
            return s.toObject();
    return {};
}

bool StandinWorld::proxiesAre(const QString &name, int port) const
{
    const QJsonObject s = service(name);
    for (const char *kind : {"web", "secureweb", "socks"}) {
        const QJsonObject proxy = s.value(QLatin1String(kind)).toObject();
        const bool on = proxy.value(QStringLiteral("enabled")).toBool();
        if (port == 0 && on)
            return false;
        if (port != 0 && (!on || proxy.value(QStringLiteral("server")).toString() != QLatin1String("127.0.0.1") ||
                          proxy.value(QStringLiteral("port")).toInt() != port))
            return false;
    }
    // An unknown service reads as all off and would pass for port 0, so it is turned down here.
    return !s.isEmpty();
}

QStringList StandinWorld::lines(const QString &file) const
{
    return QString::fromUtf8(readFile(stateDir() + QLatin1Char('/') + file))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace palvenor::testing
