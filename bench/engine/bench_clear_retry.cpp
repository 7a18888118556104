// Times the background retry of a clearing that did not finish, with the
// plug-in's real schedule (first retry 15 s after, each clearing within
// 10 s), through the real plug-in, its watcher and the stand-ins:
//  1. the app running: a disconnect whose clearing hangs, then the tool
//     answers again; the time until the plug-in reports the settings
//     cleared;
//  2. after the app's end: the plug-in goes while a connection is up and the
//     tool hangs; once the watcher's first clearing has failed the tool
//     answers again; the time until the watcher has mended the record.
// Each figure is measured from the moment the tool answers again, taken
// right as the first wait of the schedule starts: the longest wait the
// schedule's first step allows.
//
//   bench_clear_retry
#include "corvane_plugin.h"
#include "free_ports.h"
#include "run_record.h"
#include "sample_config.h"
#include "standin_world.h"

#include "channels/binary_messenger.h"
#include "channels/event_channel.h"
#include "channels/method_channel.h"
#include "channels/plugin_registrar.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace palvenor::channels;

namespace {

struct Plugin
{
    std::unique_ptr<InProcessMessenger> link = std::make_unique<InProcessMessenger>();
    std::unique_ptr<PluginRegistrar> registrar = std::make_unique<PluginRegistrar>(link->nativeSide());
    CorvanePlugin *plugin = CorvanePlugin::registerWithRegistrar(registrar.get());
    MethodChannel methods{QString::fromLatin1(CorvanePlugin::kMethodChannel), link->appSide()};
    EventChannel events{QString::fromLatin1(CorvanePlugin::kEventChannel), link->appSide()};
    QStringList seen;

    Plugin()
    {
        QObject::connect(&events, &EventChannel::eventReceived, &events, [this](const QVariant &event) {
            const QVariantMap map = event.toMap();
            seen.append(map.value(QStringLiteral("type")).toString() + QLatin1Char(':') +
                        map.value(QStringLiteral("status")).toString() +
                        map.value(QStringLiteral("message")).toString());
        });
        QCoro::waitFor(events.listen());
    }

    bool call(const QString &method, const QVariant &arguments = {})
    {
        try {
            QCoro::waitFor(methods.invokeMethod(method, arguments));
            return true;
        } catch (...) {
            return false;
        }
    }

    bool connect()
    {
        const int proxy = palvenor::testing::freePortRun(2);
        const int controller = proxy + 1;
        return call(QStringLiteral("connect"),
                    QVariantMap{{QStringLiteral("config"), generatedConfig(quint16(proxy), quint16(controller), {})},
                                {QStringLiteral("proxyPort"), proxy},
                                {QStringLiteral("clashApiPort"), controller}});
    }
};

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    palvenor::testing::StandinWorld world;
    world.install();
    world.writeServices({{QStringLiteral("Wi-Fi"), true}, {QStringLiteral("Ethernet"), true}});
    const corvane::CorvaneTimings timings;
    std::printf("schedule: first retry %lld ms, longest wait %lld ms, clearing deadline %lld ms, watcher for %lld ms\n",
                qlonglong(timings.clearRetryFirst.count()), qlonglong(timings.clearRetryLongest.count()),
                qlonglong(timings.clearDeadline.count()), qlonglong(timings.watcherRetryFor.count()));

    {
        Plugin plugin;
        if (!plugin.connect()) {
            std::printf("connect failed\n");
            return 1;
        }
        world.setStateModes({{QStringLiteral("run_delay_ms"), -1}});
        plugin.call(QStringLiteral("disconnect"));
        if (!waitFor(
                [&] {
                    return plugin.seen.contains(QStringLiteral("error:System proxy settings could not be cleared"));
                },
                60000)) {
            std::printf("the disconnect's clearing did not end\n");
            return 1;
        }
        QElapsedTimer clock;
        clock.start();
        world.setStateModes({{QStringLiteral("run_delay_ms"), 0}});
        if (!waitFor([&] { return plugin.seen.contains(QStringLiteral("settingsCleared:")); }, 300000)) {
            std::printf("app running: not cleared within 5 minutes\n");
            return 1;
        }
        std::printf("app running: tool answering again to settings cleared: %lld ms\n", clock.elapsed());
    }

    {
        auto plugin = std::make_unique<Plugin>();
        if (!plugin->connect()) {
            std::printf("connect failed\n");
            return 1;
        }
        const qint64 watcher = plugin->plugin->watch()->pid();
        world.setStateModes({{QStringLiteral("run_delay_ms"), -1}});
        plugin.reset(); // the app's end, as the watcher sees it: its pipe closes
        const QString dir = world.privateDir();
        if (!waitFor(
                [&] {
                    const auto record = corvane::readCoreRecord(dir);
                    return record && record->settingsToClear;
                },
                60000)) {
            std::printf("the watcher's first clearing did not end\n");
            return 1;
        }
        QElapsedTimer clock;
        clock.start();
        world.setStateModes({{QStringLiteral("run_delay_ms"), 0}});
        if (!waitFor([&] { return !corvane::readCoreRecord(dir).has_value(); }, 300000)) {
            std::printf("after the app's end: not cleared within 5 minutes\n");
            return 1;
        }
        std::printf("after the app's end: tool answering again to settings cleared: %lld ms (watcher PID %lld)\n",
                    clock.elapsed(), watcher);
        const bool off =
            world.proxiesAre(QStringLiteral("Wi-Fi"), 0) && world.proxiesAre(QStringLiteral("Ethernet"), 0);
        std::printf("every proxy off: %s\n", off ? "yes" : "no");
    }
    return 0;
}
