// palvenor-bare-window: the yardstick for the app's start-up figures. A
// Qt Quick ApplicationWindow holding one Text, in the app's window size, with
// the app's Qt Quick Controls style and the same application setup as the
// app's measurement. Prints the time from the start of the process to its
// first frame, and its resident memory a few seconds after that frame.
//
//   palvenor-bare-window
//
// PALVENOR_SETTLE_MS sets the wait before the memory is read (3000 ms).
// Prints "first_frame_ms N" and "rss_settled_mb N"; exit status 0 when both
// were measured.
#include "resident_memory.h"
#include "startup_figures.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    startup_figures::FirstFrame firstFrame;
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/PalvenorBareWindow/BareWindow.qml")));
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        err << "the window could not be built" << Qt::endl;
        return 1;
    }
    firstFrame.watch(window);
    if (!startup_figures::waitFor([&] { return firstFrame.seen(); }, 10000)) {
        err << "no frame within 10 s" << Qt::endl;
        return 1;
    }
    out << "first_frame_ms " << qRound(firstFrame.ms()) << Qt::endl;
    startup_figures::settle(startup_figures::settleMs());
    out << "rss_settled_mb " << QString::number(residentMegabytes(), 'f', 1) << Qt::endl;
    return 0;
}
