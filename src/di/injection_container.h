// Fills the process-wide service locator with the app's services, data
// sources, repositories and app-wide state holders: the composition root.
// Every object gets what it needs through its constructor here; nothing below
// looks up the locator or the environment for itself.
//
// Only the preference store is created here (its init() is awaited before it
// is registered); everything else is created at its first resolution, its
// constructor dependencies resolved first, in the order they are declared.
// Services and repositories are single instances. SingboxService is the engine
// service's process-wide instance; the locator is its owner in the app, and
// the connection holder, which gets it through its constructor, disposes it
// when it closes.
#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class Clock;
class ServiceLocator;

struct DependencySettings
{
    // The panel's base URL; absent for API_BASE_URL of the loaded environment
    // asset.
    std::optional<QString> apiBaseUrl;
    // The app's clock, for everything that asks whether a time has passed;
    // nullptr for the system clock. Must outlive the locator.
    const Clock *clock = nullptr;
    // The preference file; "" for "preferences.json" in the app's
    // configuration folder.
    QString preferencesPath;
    // The credential store's service name for the sign-in token; "" for the
    // app's own.
    QString credentialServiceName;
    // Told the class name of every object the locator creates, once its
    // constructor has returned.
    std::function<void(const QString &className)> created;
};

// Fills serviceLocator() with the default settings.
QCoro::Task<> initDependencies();
// Fills `locator`; call once per locator.
QCoro::Task<> initDependencies(ServiceLocator &locator, DependencySettings settings);
