/*
 * Exports the channel classes while the library is built, imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(PALVENOR_CHANNELS_BUILD)
#define PALVENOR_CHANNELS_EXPORT Q_DECL_EXPORT
#else
#define PALVENOR_CHANNELS_EXPORT Q_DECL_IMPORT
#endif
