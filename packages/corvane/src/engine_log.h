// Log lines of the engine service, in every build, as info lines of the
// "palvenor.engine" category: the app's log handler sends them to its log
// file (and to the console with PALVENOR_LOG=debug); tests read them with a
// message handler.
#pragma once

#include <QString>

namespace corvane {

void engineLog(const QString &line);

} // namespace corvane
