// The app library's face to its host: one entry point that runs the app on
// the host's application object with the app side of the plug-in channels,
// and AppShell, the same start without the event loop, for programs that
// drive the app themselves (the end-to-end test, the start-up measurement).
#pragma once

#include "di/injection_container.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtCore/qglobal.h>

#include <memory>

#if defined(PALVENOR_APP_BUILD)
#define PALVENOR_APP_EXPORT Q_DECL_EXPORT
#else
#define PALVENOR_APP_EXPORT Q_DECL_IMPORT
#endif

class QGuiApplication;
class QQmlApplicationEngine;
class QQuickWindow;

namespace palvenor::channels {
class BinaryMessenger;
}

struct AppOptions
{
    // The app side of the plug-in's channels.
    palvenor::channels::BinaryMessenger *messenger = nullptr;
    // An environment file read in place of the built-in asset; "" for the
    // built-in one.
    QString envFilePath;
    DependencySettings dependencies;
};

class PALVENOR_APP_EXPORT AppShell : public QObject
{
    Q_OBJECT

public:
    explicit AppShell(QObject *parent = nullptr);
    // Closes the six app-wide holders and takes the window down.
    ~AppShell() override;

    // Runs start-up (brand record, environment, services), creates the
    // app-wide holders and shows the window with the root view. Returns 0, or
    // the exit status of a start-up that stopped (the reason is in the log).
    // Never throws.
    QCoro::Task<int> start(AppOptions options);

    // Takes the window down and closes the holders (at once, also when
    // called again). The destructor does this too.
    void stop();

    QQmlApplicationEngine *engine() const;
    // The app's window once start() returned 0.
    QQuickWindow *window() const;
    // The router's current location ("/main/home").
    QString currentLocation() const;

signals:
    // The window exists (and is about to show its first frame).
    void windowCreated(QQuickWindow *window);

private:
    struct Holders;
    std::unique_ptr<Holders> m_holders;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

// The options a host passes by default: the messenger and, when the
// environment variable PALVENOR_ENV_FILE names a file, that environment file.
PALVENOR_APP_EXPORT AppOptions defaultAppOptions(palvenor::channels::BinaryMessenger *messenger);

extern "C" {
// Runs the app on `app` until it quits; returns the process's exit status.
PALVENOR_APP_EXPORT int palvenorAppMain(QGuiApplication *app, palvenor::channels::BinaryMessenger *messenger);
}
