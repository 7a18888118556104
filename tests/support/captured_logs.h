// The messages this process logs while a CapturedLogs lives, each passed on
// to the handler that was there before as well. One capture at a time.
#pragma once

#include <QStringList>
#include <QtGlobal>

namespace palvenor::testing {

class CapturedLogs
{
public:
    CapturedLogs()
    {
        lines().clear();
        previous() = qInstallMessageHandler(&CapturedLogs::capture);
    }
    ~CapturedLogs() { qInstallMessageHandler(previous()); }
    CapturedLogs(const CapturedLogs &) = delete;
    CapturedLogs &operator=(const CapturedLogs &) = delete;

    // What was logged since the capture began (a test may clear it).
    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        lines().append(message);
        if (previous())
            previous()(type, context, message);
    }
};

} // namespace palvenor::testing
