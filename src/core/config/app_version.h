// The app's version as every screen shows it ("1.2.3"): the project's
// version, set by the build.
#pragma once

#include <QString>

namespace palvenor {

QString appVersion();

} // namespace palvenor
