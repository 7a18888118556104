// The host's frame around the app: quits through the event loop on a
// termination signal, registers the native plug-in, runs the app, and does
// not end the process before the plug-in's clean-up (stopping the core,
// clearing the system proxies) has finished.
#pragma once

#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "corvane_plugin.h"
#include "quit_on_signal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

namespace host {

// Starts the plug-in's clean-up (if aboutToQuit has not) and runs the event
// loop until it has finished.
inline void awaitPluginShutdown(CorvanePlugin *plugin)
{
    if (!plugin)
        return;
    QEventLoop loop;
    QObject::connect(plugin, &CorvanePlugin::shutdownFinished, &loop, &QEventLoop::quit);
    plugin->shutdown();
    if (!plugin->isShutDown())
        loop.exec();
}

// appMain(messenger) runs the app side and its event loop, returning the exit
// code.
template <typename AppMain>
int runWithPlugin(QCoreApplication &app, AppMain appMain)
{
    quitOnTerminationSignals(app);
    palvenor::channels::InProcessMessenger messenger;
    palvenor::channels::PluginRegistrar registrar(messenger.nativeSide());
    QPointer<CorvanePlugin> plugin = CorvanePlugin::registerWithRegistrar(&registrar);
    const int code = appMain(messenger.appSide());
    awaitPluginShutdown(plugin);
    return code;
}

} // namespace host
