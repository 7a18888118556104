// connect -> "connected" through the real plug-in and the stand-ins, with the
// plug-in's product delays.
#pragma once

#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "corvane_plugin.h"
#include "singbox_service.h"
#include "standin_world.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

// Times five connects of one service through the plug-in, each from the call until the service's
// status reads connected, and prints the runs and their median. Service and plug-in sit in this
// process at the two ends of one messenger, so nothing moves on unless the calling thread keeps
// handling events; the wait does that in short slices between looks at its condition. Standard
// output points at /dev/null during the runs, so the figures are collected first and printed once
// it is back.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // Asked once more, so a condition met during the last slice counts even though the time is up.
    return done();
}

inline int benchConnect()
{
    // The stand-ins unless real programs are named.
    palvenor::testing::StandinWorld world;
    world.installUnlessNamed();
    // The service and the plug-in narrate every step; keep the figures readable.
    std::fflush(stdout);
    // The descriptor itself is swapped, so whatever writes to descriptor 1 goes quiet, whether or
    // not it uses stdio.
    const int savedStdout = ::dup(STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::close(devNull);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    // The registrar and the service each take a side of the link, so it is declared first and
    // destroyed last.
    palvenor::channels::InProcessMessenger link;
    palvenor::channels::PluginRegistrar registrar(link.nativeSide());
    CorvanePlugin::registerWithRegistrar(&registrar);
    corvane::SingboxService service(link.appSide());
    QCoro::waitFor(service.initialize());

    const QVariantMap node{
        {QStringLiteral("type"), QStringLiteral("shadowsocks")},
        {QStringLiteral("host"), QStringLiteral("ss.example.net")},
        {QStringLiteral("port"), 8388},
        {QStringLiteral("protocol_settings"), QVariantMap{{QStringLiteral("password"), QStringLiteral("p")}}}};
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        service.connect(node, QStringLiteral("rule"));
        if (!waitUntil([&] { return service.currentStatus() == corvane::SingboxStatus::connected; }, 10000)) {
            std::fprintf(stderr, "connect did not reach connected (status %s)\n",
                         qPrintable(corvane::toText(service.currentStatus())));
            return 1;
        }
        // Taken before the disconnect, which keeps the teardown out of the figure.
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
        service.disconnect();
        // The next run has to start from a service that is fully down.
        if (!waitUntil([&] { return service.currentStatus() == corvane::SingboxStatus::disconnected; }, 10000)) {
            std::fprintf(stderr, "disconnect did not reach disconnected\n");
            return 1;
        }
    }
    // Text still buffered must go to /dev/null now, or it would come out among the figures.
    std::fflush(stdout);
    ::dup2(savedStdout, STDOUT_FILENO);
    ::close(savedStdout);
    std::printf("\nconnect -> connected (plug-in delays, stand-in core; start check %d ms):\n",
                int(corvane::CorvaneTimings{}.startCheckDelay.count()));
    for (size_t i = 0; i < runs.size(); ++i)
        std::printf("  run %zu: %8.1f ms\n", i + 1, runs[i]);
    // Sorted only after the runs are printed in the order they ran; of five, index 2 is the
    // median.
    std::sort(runs.begin(), runs.end());
    std::printf("  median: %7.1f ms (over the start check: %.1f ms)\n", runs[runs.size() / 2],
                runs[runs.size() / 2] - double(corvane::CorvaneTimings{}.startCheckDelay.count()));
    return 0;
}
