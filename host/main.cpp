// palvenor: creates the application and the channel messenger, registers
// the native proxy plug-in, runs the app's start-up and then the event loop.
#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "corvane_plugin.h"
#include "di/app_startup.h"
#include "quit_on_signal.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Palvenor"));
    host::quitOnTerminationSignals(app);

    palvenor::channels::InProcessMessenger messenger;
    palvenor::channels::PluginRegistrar registrar(messenger.nativeSide());
    CorvanePluginRegisterWithRegistrar(&registrar);

    // The start-up runs on the application's own event loop (no nested
    // loop, so a termination signal during it still ends the app). A
    // start-up that stops (no environment asset, say) has said why and ends
    // the process with its status.
    StartupSettings startup;
    startup.messenger = messenger.appSide();
    int status = -1;
    auto started = startApp(startup).then([&status](int result) {
        status = result;
        if (result != kStartupReady)
            QCoreApplication::exit(result);
    });
    if (status > kStartupReady)
        return status;

    return app.exec();
}
