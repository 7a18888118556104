/*
 * Sends each line to one logging category at info level, without quoting or escaping it.
 */
#include "engine_log.h"

#include <QLoggingCategory>

namespace corvane {

namespace {
Q_LOGGING_CATEGORY(lcEngine, "palvenor.engine", QtInfoMsg)
} // namespace

void engineLog(const QString &line)
{
    qCInfo(lcEngine).noquote() << line;
}

} // namespace corvane
