#pragma once

// The plug-in's two kinds of lines: its steps ("CorvanePlugin: " in the
// log) and the tool failure lines on the app's standard output.
#include "corvane_export.h"

#include <QString>

namespace corvane {

CORVANE_EXPORT void log(const QString &line);
CORVANE_EXPORT void printLine(const QString &line);

inline QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace corvane
