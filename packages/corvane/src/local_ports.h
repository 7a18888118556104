// Finding free local TCP ports for the core's listeners.
#pragma once

#include <QSet>

namespace corvane {

// True when a listening socket can be opened on 127.0.0.1:port (it is closed again).
bool canBindPort(int port);

// The first of 200 candidates from `start` (skipping ports above 65535 and the
// excluded ones) that can be bound; when none can, a port the system assigns
// on 127.0.0.1. Throws std::runtime_error when even that bind fails.
int findAvailablePort(int start, const QSet<int> &excludedPorts = {});

} // namespace corvane
