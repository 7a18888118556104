// palvenor: creates the application and the channel messenger, registers
// the native proxy plug-in and hands over to the app library, which runs
// start-up, shows the window and runs the event loop.
#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "corvane_plugin.h"
#include "palvenor_app.h"
#include "quit_on_signal.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Palvenor"));
    host::quitOnTerminationSignals(app);

    palvenor::channels::InProcessMessenger messenger;
    palvenor::channels::PluginRegistrar registrar(messenger.nativeSide());
    CorvanePluginRegisterWithRegistrar(&registrar);

    return palvenorAppMain(&app, messenger.appSide());
}
