/*
 * Exports marked symbols while the library is built, and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(CORVANE_BUILD)
#define CORVANE_EXPORT Q_DECL_EXPORT
#else
#define CORVANE_EXPORT Q_DECL_IMPORT
#endif
