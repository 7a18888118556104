// A host for end-to-end tests: the palvenor host's own frame (signals, the
// registered plug-in, the clean-up before the process ends) with a tiny app
// side in place of the app library. With "--connect <config file>
// <proxyPort> <clashApiPort>" it connects at once and prints "connected" (or
// "failed: <code>") on its standard output; it then runs until a signal.
#include "run_host.h"

#include "channels/event_channel.h"
#include "channels/method_channel.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFile>

#include <cstdio>

namespace {

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QCoro::Task<> connectOnce(palvenor::channels::MethodChannel *channel, QVariantMap arguments)
{
    try {
        const QVariant reply = co_await channel->invokeMethod(QStringLiteral("connect"), arguments);
        say(reply.toBool() ? "connected" : "failed: false");
    } catch (const palvenor::channels::PlatformException &e) {
        say("failed: " + e.code().toUtf8() + " " + e.message().toUtf8());
    } catch (...) {
        say("failed: other");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    return host::runWithPlugin(app, [&](palvenor::channels::BinaryMessenger *messenger) {
        palvenor::channels::MethodChannel methods(QString::fromLatin1(CorvanePlugin::kMethodChannel), messenger);
        palvenor::channels::EventChannel events(QString::fromLatin1(CorvanePlugin::kEventChannel), messenger);
        events.listen();
        const qsizetype at = args.indexOf(QStringLiteral("--connect"));
        if (at >= 0 && args.size() > at + 3) {
            QFile config(args.at(at + 1));
            config.open(QIODevice::ReadOnly);
            connectOnce(&methods, QVariantMap{{QStringLiteral("config"), QString::fromUtf8(config.readAll())},
                                              {QStringLiteral("proxyPort"), args.at(at + 2).toInt()},
                                              {QStringLiteral("clashApiPort"), args.at(at + 3).toInt()}});
        }
        say("running");
        return app.exec();
    });
}
