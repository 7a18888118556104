/*
 * Widens the build's Latin-1 version constant into a QString for display.
 */
#include "core/config/app_version.h"

#include "palvenor_version.h"

QString palvenor::appVersion()
{
    return QString::fromLatin1(palvenor::build::kVersion);
}
