// Measures the app the way a person meets it: the time from the start of the
// process to the first frame of the window (the splash screen), the resident
// memory once signed in to the demo panel with its data loaded, and how much
// the app does while connected and idle on the home screen.
//
//   palvenor-measure <environment file>
//
// It runs the real app library with the real plug-in, like the host does,
// with its preferences and sign-in token kept apart from the user's. Prints
// "first_frame_ms N" and "rss_after_sign_in_mb N"; then it connects to the
// selected node (the first one when none is) and, once connected and settled,
// watches the idle app for PALVENOR_IDLE_MS (10000 ms) and prints
// "idle_wakeups_per_s N" (context switches of all its threads),
// "idle_cpu_percent N" (of one processor) and "idle_frames_per_s N". Exit
// status 0 when all were measured. PALVENOR_SETTLE_MS sets the wait between
// reaching the home screen and reading the memory, and between connecting
// and watching (3000 ms). The plug-in needs its two outside programs (the
// stand-ins will do: scripts/measure.sh names them).
#include "resident_memory.h"
#include "startup_figures.h"

#include "app_main/app_log.h"
#include "app_main/palvenor_app.h"
#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "corvane_plugin.h"
#include "test_keyring.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: palvenor-measure <environment file> [email password]" << Qt::endl;
        return 2;
    }
    const QString envFile = QString::fromLocal8Bit(argv[1]);
    const QString email = argc > 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("demo@palvenor.app");
    const QString password = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("demo1234");

    QTemporaryDir dir;
    // The log goes to a file, as in the host, but one of this run's own.
    palvenor::applog::Settings log;
    log.filePath = dir.filePath(QStringLiteral("palvenor.log"));
    palvenor::applog::install(log);
    palvenor::channels::InProcessMessenger messenger;
    palvenor::channels::PluginRegistrar registrar(messenger.nativeSide());
    CorvanePluginRegisterWithRegistrar(&registrar);

    AppOptions options = defaultAppOptions(messenger.appSide());
    options.envFilePath = envFile;
    options.dependencies.preferencesPath = dir.filePath(QStringLiteral("preferences.json"));
    options.dependencies.credentialServiceName =
        QStringLiteral("palvenor-measure-%1").arg(QCoreApplication::applicationPid());

    AppShell shell;
    startup_figures::FirstFrame firstFrame;
    startup_figures::FrameCounter frames;
    QObject::connect(&shell, &AppShell::windowCreated, &app, [&firstFrame, &frames](QQuickWindow *window) {
        firstFrame.watch(window);
        frames.watch(window);
    });
    const int status = QCoro::waitFor(shell.start(options));
    if (status != 0) {
        err << "the app did not start (status " << status << ")" << Qt::endl;
        return 1;
    }
    if (!startup_figures::waitFor([&] { return firstFrame.seen(); }, 10000)) {
        err << "no frame within 10 s" << Qt::endl;
        return 1;
    }
    out << "first_frame_ms " << qRound(firstFrame.ms()) << Qt::endl;

    if (const QString problem = palvenor::testing::ensureDefaultKeyringCollection(); !problem.isEmpty()) {
        err << "no usable credential store: " << problem << Qt::endl;
        return 1;
    }
    // Sign in through the sign-in holder, as the sign-in screen does.
    QQmlComponent signIn(shell.engine());
    // Then connect, as the home screen's button does, to the selected node.
    signIn.setData(QByteArrayLiteral("import QtQml\nimport Palvenor\nQtObject {\n"
                                     "  function run(e, p) { AppBlocs.auth.login(e, p) }\n"
                                     "  function connectNode() {\n"
                                     "    let node = AppBlocs.node.selectedServer\n"
                                     "    if (!node.valid && AppBlocs.node.servers.count > 0)\n"
                                     "      node = AppBlocs.node.servers.nodeAt(0)\n"
                                     "    if (node.valid) AppBlocs.vpn.connectTo(node)\n"
                                     "    return node.valid\n"
                                     "  }\n"
                                     "  function connected() { return AppBlocs.vpn.status === VpnBloc.Connected }\n"
                                     "}\n"),
                   QUrl());
    std::unique_ptr<QObject> runner(signIn.create());
    if (!runner) {
        err << signIn.errorString() << Qt::endl;
        return 1;
    }
    QMetaObject::invokeMethod(runner.get(), "run", Q_ARG(QVariant, email), Q_ARG(QVariant, password));
    if (!startup_figures::waitFor([&] { return shell.currentLocation() == QLatin1String("/main/home"); }, 15000)) {
        err << "not signed in within 15 s (at " << shell.currentLocation() << ")" << Qt::endl;
        return 1;
    }
    // The account, subscription and node list load, the home screen settles.
    startup_figures::settle(startup_figures::settleMs());
    out << "rss_after_sign_in_mb " << QString::number(residentMegabytes(), 'f', 1) << Qt::endl;

    // A function of a QML object returns a QVariant.
    QVariant asked;
    QMetaObject::invokeMethod(runner.get(), "connectNode", Q_RETURN_ARG(QVariant, asked));
    if (!asked.toBool()) {
        err << "no node to connect to" << Qt::endl;
        return 1;
    }
    const auto connected = [&runner] {
        QVariant yes;
        QMetaObject::invokeMethod(runner.get(), "connected", Q_RETURN_ARG(QVariant, yes));
        return yes.toBool();
    };
    if (!startup_figures::waitFor(connected, 20000)) {
        err << "not connected within 20 s" << Qt::endl;
        return 1;
    }
    startup_figures::settle(startup_figures::settleMs());
    const int idleMs = startup_figures::idleMs();
    const qint64 switchesBefore = startup_figures::contextSwitches();
    const double cpuBefore = startup_figures::cpuSeconds();
    const qint64 framesBefore = frames.count();
    startup_figures::settle(idleMs);
    const double seconds = idleMs / 1000.0;
    out << "idle_wakeups_per_s "
        << QString::number(double(startup_figures::contextSwitches() - switchesBefore) / seconds, 'f', 1) << Qt::endl;
    out << "idle_cpu_percent " << QString::number((startup_figures::cpuSeconds() - cpuBefore) / seconds * 100, 'f', 2)
        << Qt::endl;
    out << "idle_frames_per_s " << QString::number(double(frames.count() - framesBefore) / seconds, 'f', 1) << Qt::endl;
    if (!connected()) {
        err << "the connection dropped while idle" << Qt::endl;
        return 1;
    }
    return 0;
}
