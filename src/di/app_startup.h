// The app's start-up, up to the point where the root view takes over: the
// brand record, the environment asset and the service locator.
#pragma once

#include "di/injection_container.h"

#include <QCoroTask>
#include <QString>

namespace palvenor::channels {
class BinaryMessenger;
}

struct StartupSettings
{
    // The app side of the plug-in's channels, for the engine service.
    palvenor::channels::BinaryMessenger *messenger = nullptr;
    // The environment asset; "" for the one the brand record names.
    QString envAssetPath;
    DependencySettings dependencies;
};

// Exit statuses of a start-up that stopped.
enum StartupStatus : int {
    kStartupReady = 0,
    kStartupEnvAssetMissing = 2,
    kStartupEnvAssetEmpty = 3,
    kStartupRegistrationFailed = 4,
};

// In order: installs the Palvenor brand record (unless one is installed),
// hands the messenger to the engine service, loads the environment asset and
// fills serviceLocator(); a revoked sign-in still to be settled is left to the
// token store, in the background (start-up never waits for the credential
// store). Returns kStartupReady, or, after writing the reason to the log, the
// exit status the process should end with; nothing after a failed step runs.
// Never throws.
QCoro::Task<int> startApp(StartupSettings settings);
