/*
 * Sends Qt's log messages through one handler that writes each line to a file and, by level or
 * setting, to the console. install prepares the file, stores it with the settings in the shared
 * state and hooks in the handler; uninstall undoes this. Messages can come from several threads,
 * so the handler, install and uninstall take the same mutex around that state.
 */
#include "app_main/app_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

namespace palvenor::applog {

namespace {

struct State
{
    QMutex mutex;
    Settings settings;
    std::unique_ptr<QFile> file;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

State &state()
{
    static State instance;
    return instance;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "error";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8() +
                            ' ' + levelName(type) + ' ' + (context.category ? context.category : "default") + ": " +
                            message.toUtf8() + '\n';
    State &s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.file) {
            s.file->write(line);
            // Flushed per line, so the last lines before a crash have left QFile's buffer.
            s.file->flush();
        }
        const bool toConsole =
            s.settings.consoleEverything || type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
        if (toConsole) {
            // The console function runs with the mutex held. Its calls therefore never overlap,
            // and it must not call install or uninstall, which would wait for the same mutex.
            if (s.settings.console) {
                s.settings.console(line);
            } else {
                std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
                std::fflush(stderr);
            }
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

QString defaultLogFilePath()
{
#if defined(Q_OS_LINUX)
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value counts as unset; otherwise the log's place would depend on the working
    // directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/palvenor/palvenor.log");
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/palvenor.log");
#endif
}

Settings settingsFromEnvironment()
{
    Settings settings;
    settings.filePath = defaultLogFilePath();
    settings.consoleEverything =
        qEnvironmentVariable("PALVENOR_LOG").compare(QStringLiteral("debug"), Qt::CaseInsensitive) == 0;
    return settings;
}

bool install(Settings settings)
{
    // The file work comes before the lock. On a repeated install a Qt warning from these calls
    // reaches handle, which needs that mutex.
    std::unique_ptr<QFile> file;
    bool opened = true;
    if (!settings.filePath.isEmpty()) {
        const QFileInfo info(settings.filePath);
        QDir().mkpath(info.absolutePath());
        // This narrows the folder itself, also when it already existed, so the log needs a folder
        // of its own.
        QFile::setPermissions(info.absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString previousRun = settings.filePath + QStringLiteral(".1");
        // QFile::rename does not overwrite, so the older log has to go first. On a first run both
        // calls just return false.
        QFile::remove(previousRun);
        QFile::rename(settings.filePath, previousRun);
        file = std::make_unique<QFile>(settings.filePath);
        opened = file->open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (opened)
            file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        else
            file.reset();
    }
    State &s = state();
    {
        QMutexLocker lock(&s.mutex);
        s.settings = std::move(settings);
        s.file = std::move(file);
        // Only the first install saves the previous handler. A second one would get handle itself
        // back, and uninstall would then restore that.
        if (!s.installed) {
            s.previous = qInstallMessageHandler(handle);
            s.installed = true;
        }
    }
    if (!opened)
        qWarning("cannot write the log file %s", qPrintable(s.settings.filePath));
    return opened;
}

void uninstall()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.installed)
        return;
    qInstallMessageHandler(s.previous);
    s.installed = false;
    // A thread already waiting in handle finds no file and default settings after this, so its
    // warning or error still reaches standard error.
    s.file.reset();
    s.settings = Settings();
}

} // namespace palvenor::applog
