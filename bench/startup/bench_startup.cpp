// palvenor-bench-startup: the app's start-up time and memory beside those of
// a bare Qt Quick window, measured in the same run so both meet the same
// machine load.
//
//   palvenor-bench-startup [rounds, default 7] [platforms, default "offscreen,gl"]
//
// Each round starts, in fresh processes, the real app (palvenor-measure: the
// app library and the plug-in as the host runs them, against the demo panel
// this program serves) and the bare window (palvenor-bare-window), one after
// the other, the order swapped every round. "offscreen" runs both on the
// offscreen platform (software renderer); "gl" on xcb with OpenGL, in an Xvfb
// started for the run (or on $DISPLAY when Xvfb is not installed).
//
// Figures, per platform, as medians over the rounds:
// - first frame: from the start of the process (the kernel's record of it)
//   to the first frame the window swapped: the app's splash screen, the bare
//   window's text;
// - memory: resident set (VmRSS from /proc) of the app signed in to the demo
//   panel with the home screen, account and node list loaded (3 s after it
//   reached the home screen), and of the bare window 3 s after its first
//   frame;
// - the ratios app / bare of both medians;
// - the app alone, connected to a node of the demo panel through the
//   stand-ins and idle on the home screen (watched for 10 s, 3 s after
//   connecting): its wakeups per second (context switches of all its
//   threads), its processor use and its frames per second.
//
// The app needs a session bus with an unlocked secret service and the
// stand-in core and networksetup: scripts/measure.sh provides them.
#include "demo_panel.h"
#include "fake_panel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().split(' ').value(0).toDouble();
}

// Runs `program` to its end with the event loop going (the demo panel is
// served meanwhile) and returns the "name value" lines it printed.
std::optional<QMap<QString, double>> run(const QString &program, const QStringList &arguments,
                                         const QProcessEnvironment &environment, QString *failure)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        *failure = QStringLiteral("%1 did not finish within 60 s").arg(QFileInfo(program).fileName());
        return std::nullopt;
    }
    if (process.error() == QProcess::FailedToStart) {
        *failure = QStringLiteral("cannot start %1: %2").arg(program, process.errorString());
        return std::nullopt;
    }
    QMap<QString, double> figures;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        bool ok = false;
        const double value = parts.size() == 2 ? parts.at(1).toDouble(&ok) : 0;
        if (ok)
            figures.insert(QString::fromLatin1(parts.at(0)), value);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *failure = QStringLiteral("%1 failed (exit %2): %3")
                       .arg(QFileInfo(program).fileName())
                       .arg(process.exitCode())
                       .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed().right(2000));
        return std::nullopt;
    }
    return figures;
}

// An X server of this run's own, for the OpenGL figures.
class VirtualDisplay
{
public:
    ~VirtualDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // The display's name (":N"), or "" when it could not be started.
    QString start(const QString &xvfb)
    {
        // -displayfd 1: the server picks a free display and prints its number.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000))
            return {};
        QByteArray printed;
        for (int waited = 0; waited < 100 && !printed.contains('\n'); ++waited) {
            m_server.waitForReadyRead(100);
            printed += m_server.readAllStandardOutput();
            if (m_server.state() == QProcess::NotRunning)
                return {};
        }
        bool ok = false;
        const int number = printed.trimmed().toInt(&ok);
        return ok ? QStringLiteral(":%1").arg(number) : QString();
    }

private:
    QProcess m_server;
};

struct Platform
{
    QString name;
    QProcessEnvironment environment;
    QList<double> appFrame, bareFrame, appMemory, bareMemory;
    QList<double> idleWakeups, idleCpu, idleFrames;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    const QStringList wanted = (argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("offscreen,gl"))
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts);

    const QString folder = QCoreApplication::applicationDirPath();
    const QString appProgram = folder + QStringLiteral("/palvenor-measure");
    const QString bareProgram = folder + QStringLiteral("/palvenor-bare-window");

    palvenor::testing::FakePanel panel;
    if (panel.listen(0) == 0) {
        err << "the demo panel cannot listen on 127.0.0.1" << Qt::endl;
        return 1;
    }
    palvenor::testing::DemoPanel demo(panel, QDateTime::currentSecsSinceEpoch());
    QTemporaryDir dir;
    const QString envFile = dir.filePath(QStringLiteral("env"));
    {
        QFile file(envFile);
        if (!file.open(QIODevice::WriteOnly) || file.write("API_BASE_URL=" + panel.baseUrl().toUtf8() + '\n') < 0) {
            err << "cannot write " << envFile << Qt::endl;
            return 1;
        }
    }

    const QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<Platform>> platforms;
    VirtualDisplay display;
    for (const QString &name : wanted) {
        auto platform = std::make_unique<Platform>();
        platform->environment = base;
        if (name == QLatin1String("offscreen")) {
            platform->name = QStringLiteral("offscreen (software renderer)");
            platform->environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else if (name == QLatin1String("gl")) {
            QString where;
            if (const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb")); !xvfb.isEmpty())
                where = display.start(xvfb);
            if (where.isEmpty())
                where = base.value(QStringLiteral("DISPLAY"));
            if (where.isEmpty()) {
                out << "gl: skipped, neither Xvfb nor a display" << Qt::endl;
                continue;
            }
            platform->name = QStringLiteral("xcb, OpenGL (display %1)").arg(where);
            platform->environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            platform->environment.insert(QStringLiteral("DISPLAY"), where);
            platform->environment.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
            platform->environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
        } else {
            err << "unknown platform " << name << " (offscreen, gl)" << Qt::endl;
            return 2;
        }
        platforms.push_back(std::move(platform));
    }

    out << "Start-up and memory: the app against a bare Qt Quick window, " << rounds << " rounds" << Qt::endl;
    QList<double> loads{loadAverage()};
    QString failure;
    for (int round = 1; round <= rounds; ++round) {
        for (const auto &platform : platforms) {
            const bool appFirst = round % 2 == 1;
            std::optional<QMap<QString, double>> appFigures, bareFigures;
            for (int turn = 0; turn < 2; ++turn) {
                loads.append(loadAverage());
                if ((turn == 0) == appFirst) {
                    appFigures = run(appProgram, {envFile}, platform->environment, &failure);
                    if (!appFigures)
                        break;
                } else {
                    bareFigures = run(bareProgram, {}, platform->environment, &failure);
                    if (!bareFigures)
                        break;
                }
            }
            if (!appFigures || !bareFigures) {
                err << platform->name << ": " << failure << Qt::endl;
                return 1;
            }
            platform->appFrame.append(appFigures->value(QStringLiteral("first_frame_ms"), -1));
            platform->appMemory.append(appFigures->value(QStringLiteral("rss_after_sign_in_mb"), -1));
            platform->bareFrame.append(bareFigures->value(QStringLiteral("first_frame_ms"), -1));
            platform->bareMemory.append(bareFigures->value(QStringLiteral("rss_settled_mb"), -1));
            platform->idleWakeups.append(appFigures->value(QStringLiteral("idle_wakeups_per_s"), -1));
            platform->idleCpu.append(appFigures->value(QStringLiteral("idle_cpu_percent"), -1));
            platform->idleFrames.append(appFigures->value(QStringLiteral("idle_frames_per_s"), -1));
            out << "  round " << round << ", " << platform->name << ": app " << platform->appFrame.last() << " ms "
                << platform->appMemory.last() << " MB, idle " << platform->idleWakeups.last() << " wakeups/s "
                << platform->idleCpu.last() << " % " << platform->idleFrames.last() << " frames/s; bare "
                << platform->bareFrame.last() << " ms " << platform->bareMemory.last() << " MB" << Qt::endl;
        }
    }
    loads.append(loadAverage());

    out << Qt::endl;
    for (const auto &platform : platforms) {
        const double appFrame = median(platform->appFrame), bareFrame = median(platform->bareFrame);
        const double appMemory = median(platform->appMemory), bareMemory = median(platform->bareMemory);
        out << platform->name << ", medians of " << rounds << ':' << Qt::endl;
        out << QStringLiteral("  first frame   app %1 ms   bare %2 ms   ratio %3")
                   .arg(appFrame, 0, 'f', 0)
                   .arg(bareFrame, 0, 'f', 0)
                   .arg(appFrame / bareFrame, 0, 'f', 2)
            << Qt::endl;
        out << QStringLiteral("  memory        app %1 MB  bare %2 MB  ratio %3")
                   .arg(appMemory, 0, 'f', 1)
                   .arg(bareMemory, 0, 'f', 1)
                   .arg(appMemory / bareMemory, 0, 'f', 2)
            << Qt::endl;
        out << QStringLiteral("  idle, connected on home: %1 wakeups/s   CPU %2 %   %3 frames/s")
                   .arg(median(platform->idleWakeups), 0, 'f', 1)
                   .arg(median(platform->idleCpu), 0, 'f', 2)
                   .arg(median(platform->idleFrames), 0, 'f', 1)
            << Qt::endl;
    }
    out << QStringLiteral("Load average (1 min) while measuring: %1 to %2, median %3 (%4 processors)")
               .arg(*std::min_element(loads.begin(), loads.end()), 0, 'f', 2)
               .arg(*std::max_element(loads.begin(), loads.end()), 0, 'f', 2)
               .arg(median(loads), 0, 'f', 2)
               .arg(QThread::idealThreadCount())
        << Qt::endl;
    out << "Memory: the app signed in with the demo data loaded; the bare window 3 s after its first frame."
        << Qt::endl;
    out << "Idle: the app connected through the stand-ins, on the home screen, over 10 s; CPU in % of one processor."
        << Qt::endl;
    return 0;
}
