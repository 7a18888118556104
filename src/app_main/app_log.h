// Where the app's log lines go: every line to a log file in the user's state
// folder; to the console only warnings and errors, or every line when
// PALVENOR_LOG=debug.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtCore/qglobal.h>

#include <functional>

#if defined(PALVENOR_APP_BUILD)
#define PALVENOR_APP_LOG_EXPORT Q_DECL_EXPORT
#else
#define PALVENOR_APP_LOG_EXPORT Q_DECL_IMPORT
#endif

namespace palvenor::applog {

struct Settings
{
    // The file that receives every line ("" for none). It is started afresh
    // at each run; the previous run's log is kept beside it with ".1" added.
    QString filePath;
    // Every line on the console, not only warnings and errors.
    bool consoleEverything = false;
    // Where console lines go (standard error when empty).
    std::function<void(const QByteArray &)> console;
};

// "$XDG_STATE_HOME/palvenor/palvenor.log" ("~/.local/state/..." when the
// variable is unset; the app's local data folder elsewhere than Linux).
PALVENOR_APP_LOG_EXPORT QString defaultLogFilePath();
// The default file, and PALVENOR_LOG=debug for the console.
PALVENOR_APP_LOG_EXPORT Settings settingsFromEnvironment();
// Installs the handler for every Qt log line; returns false when the log file
// cannot be opened (the console still gets its lines). Calling it again
// replaces the earlier settings.
PALVENOR_APP_LOG_EXPORT bool install(Settings settings);
// Puts back the handler that was there before install().
PALVENOR_APP_LOG_EXPORT void uninstall();

} // namespace palvenor::applog
