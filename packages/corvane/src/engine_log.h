// Console lines of the engine service: written to standard output in every
// build. Tests can add a sink to read them.
#pragma once

#include <QString>

#include <functional>

namespace corvane {

void engineLog(const QString &line);

// Extra receiver of every line (nullptr removes it); for tests.
void setEngineLogSink(std::function<void(const QString &)> sink);

} // namespace corvane
