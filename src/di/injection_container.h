// Fills the process-wide service locator with the app's services, data
// sources, repositories and app-wide state holders.
//
// Only the preference store is created here (its init() is awaited before it
// is registered); everything else is created at its first resolution, its
// constructor dependencies resolved first, in the order they are declared.
// Services and repositories are single instances; SingboxService is the engine
// service's own process-wide instance.
#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

class ServiceLocator;

struct DependencySettings
{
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
