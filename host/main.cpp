// palvenor: creates the application and the channel messenger, registers
// the native proxy plug-in and hands over to the app library, which runs
// start-up, shows the window and runs the event loop.
#include "app_main/palvenor_app.h"
#include "run_host.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Palvenor"));
    return host::runWithPlugin(
        app, [&app](palvenor::channels::BinaryMessenger *messenger) { return palvenorAppMain(&app, messenger); });
}
