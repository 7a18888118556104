// palvenor: creates the application and the channel messenger, registers
// the native proxy plug-in and runs the event loop.
#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "corvane_plugin.h"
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

    return app.exec();
}
