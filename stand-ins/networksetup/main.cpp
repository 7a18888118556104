// networksetup stand-in: the part of macOS's networksetup the plug-in uses
// (listing the network services, setting, switching and reading the web,
// secure web and SOCKS proxies of one service), with its state kept in
// "state.json" inside the folder named by NETWORKSETUP_STANDIN_STATE.
//
// Every run appends its arguments (joined by a tab) to "calls.log" in that
// folder. Runs are serialised by an exclusive file lock and the state is replaced
// atomically, so parallel runs lose no update.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int kInvalidParameters = 4;

struct ProxyKind {
    const char *setCommand;
    const char *stateCommand;
    const char *getCommand;
    const char *key;
};

const ProxyKind kProxyKinds[] = {
    {"-setwebproxy", "-setwebproxystate", "-getwebproxy", "web"},
    {"-setsecurewebproxy", "-setsecurewebproxystate", "-getsecurewebproxy", "secureweb"},
    {"-setsocksfirewallproxy", "-setsocksfirewallproxystate", "-getsocksfirewallproxy", "socks"},
};

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int invalidParameters()
{
    print(stdout, QStringLiteral("** Error: The parameters were not valid."));
    return kInvalidParameters;
}

QJsonObject proxyOff()
{
    return {{"enabled", false}, {"server", ""}, {"port", 0}};
}

QJsonObject defaultState()
{
    QJsonArray services;
    const std::pair<const char *, bool> defaults[] = {{"Wi-Fi", true}, {"Ethernet", true}, {"Bluetooth PAN", false}};
    for (const auto &[name, enabled] : defaults)
        services.append(QJsonObject{{"name", name},
                                    {"enabled", enabled},
                                    {"fail", false},
                                    {"web", proxyOff()},
                                    {"secureweb", proxyOff()},
                                    {"socks", proxyOff()}});
    return {{"list_fails", false}, {"services", services}};
}

int serviceIndex(const QJsonArray &services, const QString &name)
{
    for (qsizetype i = 0; i < services.size(); ++i)
        if (services.at(i).toObject().value(QLatin1String("name")).toString() == name)
            return int(i);
    return -1;
}

bool saveState(const QString &path, const QJsonObject &state)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(state).toJson());
    return file.commit();
}

int run(const QStringList &args, const QString &folder)
{
    const QString statePath = folder + QStringLiteral("/state.json");

    {
        QFile log(folder + QStringLiteral("/calls.log"));
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(args.join(QLatin1Char('\t')).toUtf8() + '\n');
    }

    QJsonObject state = defaultState();
    {
        QFile file(statePath);
        if (file.open(QIODevice::ReadOnly)) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            if (error.error != QJsonParseError::NoError || !document.isObject()) {
                print(stderr, QStringLiteral("networksetup: %1 is not a JSON object").arg(statePath));
                return 1;
            }
            state = document.object();
        }
    }
    QJsonArray services = state.value(QLatin1String("services")).toArray();
    const QString command = args.value(0);

    if (command == QLatin1String("-listallnetworkservices")) {
        if (state.value(QLatin1String("list_fails")).toBool()) {
            print(stderr, QStringLiteral("** Error: Unable to read the network services."));
            return 1;
        }
        print(stdout, QStringLiteral("An asterisk (*) denotes that a network service is disabled."));
        for (const QJsonValue &value : services) {
            const QJsonObject service = value.toObject();
            const bool enabled = service.value(QLatin1String("enabled")).toBool(true);
            print(stdout, (enabled ? QString() : QStringLiteral("*")) + service.value(QLatin1String("name")).toString());
        }
        return 0;
    }

    for (const ProxyKind &kind : kProxyKinds) {
        const QString key = QString::fromLatin1(kind.key);
        if (command == QLatin1String(kind.getCommand)) {
            if (args.size() != 2)
                return invalidParameters();
            const int index = serviceIndex(services, args.at(1));
            if (index < 0)
                return invalidParameters();
            const QJsonObject proxy = services.at(index).toObject().value(key).toObject();
            print(stdout, QStringLiteral("Enabled: %1\nServer: %2\nPort: %3\nAuthenticated Proxy Enabled: 0")
                              .arg(proxy.value(QLatin1String("enabled")).toBool() ? QStringLiteral("Yes")
                                                                                  : QStringLiteral("No"),
                                   proxy.value(QLatin1String("server")).toString())
                              .arg(proxy.value(QLatin1String("port")).toInt()));
            return 0;
        }
        const bool set = command == QLatin1String(kind.setCommand);
        const bool switchState = command == QLatin1String(kind.stateCommand);
        if (!set && !switchState)
            continue;
        if (args.size() != (set ? 4 : 3))
            return invalidParameters();
        const int index = serviceIndex(services, args.at(1));
        if (index < 0)
            return invalidParameters();
        QJsonObject service = services.at(index).toObject();
        if (service.value(QLatin1String("fail")).toBool())
            return invalidParameters();
        QJsonObject proxy = service.value(key).toObject();
        if (set) {
            bool ok = false;
            const uint port = args.at(3).toUInt(&ok);
            if (!ok || port > 65535 || args.at(2).isEmpty())
                return invalidParameters();
            proxy.insert(QStringLiteral("server"), args.at(2));
            proxy.insert(QStringLiteral("port"), int(port));
            proxy.insert(QStringLiteral("enabled"), true);
        } else {
            const QString value = args.at(2);
            if (value != QLatin1String("on") && value != QLatin1String("off"))
                return invalidParameters();
            proxy.insert(QStringLiteral("enabled"), value == QLatin1String("on"));
        }
        service.insert(key, proxy);
        services[index] = service;
        state.insert(QStringLiteral("services"), services);
        if (!saveState(statePath, state)) {
            print(stderr, QStringLiteral("networksetup: cannot write %1").arg(statePath));
            return 1;
        }
        return 0;
    }

    print(stderr, QStringLiteral("networksetup: unknown command %1").arg(command));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = qEnvironmentVariable("NETWORKSETUP_STANDIN_STATE");
    if (folder.isEmpty()) {
        print(stderr, QStringLiteral("networksetup stand-in: NETWORKSETUP_STANDIN_STATE names no state folder"));
        return 1;
    }
    if (!QDir().mkpath(folder)) {
        print(stderr, QStringLiteral("networksetup stand-in: cannot create %1").arg(folder));
        return 1;
    }
    // One run at a time: reading, changing and writing the state is one step.
    // flock wakes the next waiter as soon as the lock is released (a polling
    // lock file would add up to seconds when the plug-in runs six at once),
    // and the kernel releases it if a run dies.
    const QByteArray lockPath = QFile::encodeName(folder + QStringLiteral("/state.lock"));
    const int lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0 || ::flock(lockFd, LOCK_EX) != 0) {
        print(stderr, QStringLiteral("networksetup stand-in: cannot lock %1").arg(folder));
        return 1;
    }
    const int status = run(app.arguments().mid(1), folder);
    ::close(lockFd);
    return status;
}
