// Whether this is a development build: the panel client's and the connection
// holder's log lines are written in development builds only.
#pragma once

#include <QtGlobal>

namespace palvenor {

#ifdef QT_NO_DEBUG
inline constexpr bool kDevelopmentBuild = false;
#else
inline constexpr bool kDevelopmentBuild = true;
#endif

} // namespace palvenor
