#include "engine_log.h"

#include <cstdio>

namespace corvane {

namespace {
std::function<void(const QString &)> &sink()
{
    static std::function<void(const QString &)> instance;
    return instance;
}
} // namespace

void engineLog(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (sink())
        sink()(line);
}

void setEngineLogSink(std::function<void(const QString &)> receiver)
{
    sink() = std::move(receiver);
}

} // namespace corvane
