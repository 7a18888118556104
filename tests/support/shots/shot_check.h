// For the screenshot programs: counts what a look at a screen should never
// print. A QML warning (a binding that failed, a missing property, a type
// error) or a multisample count the GPU refused means the screen does not
// draw as written; the program then ends with a failure, so its ctest runs
// (offscreen and on OpenGL) catch it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>

namespace shot_check {

inline std::atomic<int> &faults()
{
    static std::atomic<int> count{0};
    return count;
}

inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        const QByteArray category(context.category ? context.category : "");
        const bool fromQml = category == "qml" || category == "js" || message.startsWith(QLatin1String("qrc:")) ||
                             message.startsWith(QLatin1String("file:"));
        if (fromQml || message.contains(QLatin1String("sample count"))) {
            ++faults();
            std::fprintf(stderr, "shot check: %s\n", qPrintable(message));
        }
    }
    if (previousHandler())
        previousHandler()(type, context, message);
}

// Call once, first thing in main().
inline void install()
{
    previousHandler() = qInstallMessageHandler(handler);
}

} // namespace shot_check
