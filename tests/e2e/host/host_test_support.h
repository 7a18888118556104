// What the host tests share: a private folder with the stand-ins' state, the
// environment that points a host at it, and looks at processes and settings.
#pragma once

#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <unistd.h>

namespace hosttest {

using palvenor::testing::readFile;
using palvenor::testing::writeFile;

// True while the process runs (a zombie has ended).
inline bool running(qint64 pid)
{
    // The process name stands in parentheses and may itself hold spaces or ')', so the search is
    // for the last ')'. In "42 (a) b) Z 7" the state letter is two characters after it. Text
    // without ')' gives -1, which counts as not running.
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    return pid > 0 && close > 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z';
}

// The processes still running whose parent is this one.
inline QList<qint64> runningChildren()
{
    QList<qint64> children;
    const QString self = QString::number(::getpid());
    // /proc also lists folders such as "self" and "sys"; only names that parse fully as a number
    // are processes.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype close = stat.lastIndexOf(')');
        // A process can end between the listing and this read, which leaves no stat line to parse.
        if (close < 0)
            continue;
        // Cutting just past ") " makes field 0 the state and field 1 the parent's pid: "42 (sleep)
        // S 7 ..." gives "S" and "7". An orphan handed over to this process has its pid there too,
        // so it is counted.
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields.at(0) != "Z" && fields.at(1) == self.toLatin1())
            children.append(pid);
    }
    return children;
}

// The watcher the plug-in of the app with this pid started (0: none runs).
inline qint64 watcherOf(qint64 appPid)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        // The arguments are separated by NUL bytes. An empty command line, as kernel threads have,
        // splits into one empty item, which the name test below rejects.
        const QList<QByteArray> args = readFile(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
        if (args.isEmpty() || !args.first().endsWith("corvane-watcher"))
            continue;
        const qsizetype at = args.indexOf("--app-pid");
        // value() gives an empty array when the flag is the last argument, so that case simply
        // doesn't match.
        if (at >= 0 && args.value(at + 1) == QByteArray::number(appPid) && running(pid))
            return pid;
    }
    return 0;
}

// A folder with the runtime folder, the networksetup state and the core's
// control file, and the environment that sends a host there.
class StandinWorld
{
public:
    StandinWorld()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("run"));
        QDir(m_dir.path()).mkpath(QStringLiteral("networksetup"));
        QDir(m_dir.path()).mkpath(QStringLiteral("config"));
        // A runtime folder must be open to its owner alone (mode 0700). The folder has to exist
        // before its mode can be set.
        QFile::setPermissions(path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeControl({});
    }

    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString stateDir() const { return path(QStringLiteral("networksetup")); }
    // The constructor makes only the parent "run", so a test that puts files here before a host
    // has run must create this folder first.
    QString privateDir() const { return path(QStringLiteral("run/palvenor")); }

    QProcessEnvironment environment(const QString &singbox) const
    {
        // Starting from the caller's environment keeps PATH and the like; the inserts below
        // replace any values of the same name.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("CORVANE_SINGBOX"), singbox);
        env.insert(QStringLiteral("CORVANE_NETWORKSETUP"), QStringLiteral(NETWORKSETUP_STANDIN));
        env.insert(QStringLiteral("NETWORKSETUP_STANDIN_STATE"), stateDir());
        env.insert(QStringLiteral("SINGBOX_STANDIN_CONTROL"), path(QStringLiteral("control.json")));
        return env;
    }

    // Writes the whole file anew, so options from an earlier call are dropped unless passed again.
    // "record" is set on every write, because corePid() reads that path.
    bool writeControl(QJsonObject control) const
    {
        control.insert(QStringLiteral("record"), path(QStringLiteral("record.json")));
        return writeFile(path(QStringLiteral("control.json")), QJsonDocument(control).toJson());
    }

    // Gives 0 when the record holds no readable pid, and running(0) is false.
    qint64 corePid() const
    {
        return QJsonDocument::fromJson(readFile(path(QStringLiteral("record.json"))))
            .object()
            .value(QStringLiteral("pid"))
            .toInteger();
    }

    // Adds test modes ("run_delay_ms", ...) to the networksetup state.
    bool setStateModes(const QJsonObject &modes) const
    {
        // The modes are merged into the current state, so proxy settings already stored there
        // survive a change of mode.
        QJsonObject state = QJsonDocument::fromJson(readFile(stateDir() + QStringLiteral("/state.json"))).object();
        // Seeds two services with all proxies off, only when there is no list yet;
        // setStateModes({}) on a new world does just this.
        if (!state.contains(QStringLiteral("services"))) {
            const QJsonObject off{{"enabled", false}, {"server", ""}, {"port", 0}};
            QJsonArray services;
            for (const char *name : {"Wi-Fi", "Ethernet"})
                services.append(QJsonObject{{"name", QLatin1String(name)},
                                            {"enabled", true},
                                            {"fail", false},
                                            {"web", off},
                                            {"secureweb", off},
                                            {"socks", off}});
            state.insert(QStringLiteral("services"), services);
        }
        for (auto it = modes.begin(); it != modes.end(); ++it)
            state.insert(it.key(), it.value());
        return writeFile(stateDir() + QStringLiteral("/state.json"), QJsonDocument(state).toJson());
    }

    QJsonObject service(const QString &name) const
    {
        const QJsonObject state =
            QJsonDocument::fromJson(readFile(stateDir() + QStringLiteral("/state.json"))).object();
        for (const QJsonValue &s : state.value(QStringLiteral("services")).toArray())
            if (s.toObject().value(QStringLiteral("name")).toString() == name)
                return s.toObject();
        return {};
    }

    // Every proxy of the service points at 127.0.0.1:port (port 0: all off).
    bool proxiesAre(const QString &name, int port) const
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
        // An unknown service reads as all off in the loop, so without this check port 0 would pass
        // for it.
        return !s.isEmpty();
    }

    QStringList lines(const QString &file) const
    {
        // Empty parts are skipped so that a final newline adds no entry: "a\nb\n" gives two lines.
        return QString::fromUtf8(readFile(stateDir() + QLatin1Char('/') + file))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    // Removes the folder when the world is destroyed, so the world must outlive any host using it.
    QTemporaryDir m_dir;
};

} // namespace hosttest
