/*
 * Writes step lines to a Qt logging category and tool failure lines directly to standard output.
 */
#include "corvane_log.h"

#include <QLoggingCategory>

#include <cstdio>

Q_LOGGING_CATEGORY(lcCorvane, "palvenor.corvane", QtInfoMsg)

namespace corvane {

void log(const QString &line)
{
    qCInfo(lcCorvane).noquote() << QStringLiteral("CorvanePlugin: ") + line;
}

void printLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Standard output is block-buffered when it is not a terminal; the flush lets the line out at
    // once.
    std::fflush(stdout);
}

} // namespace corvane
