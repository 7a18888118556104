#pragma once

#include "domain/models/server_model.h"
#include "singbox_types.h"

#include <variant>

struct VpnConnectRequested
{
    ServerModel server;
    bool operator==(const VpnConnectRequested &) const = default;
};

struct VpnDisconnectRequested
{
    bool operator==(const VpnDisconnectRequested &) const = default;
};

// Raised by the holder itself from the engine's status stream.
struct VpnStatusChanged
{
    corvane::SingboxStatus status = corvane::SingboxStatus::disconnected;
    bool operator==(const VpnStatusChanged &) const = default;
};

// Raised by the holder itself from the engine's traffic stream.
struct VpnStatsUpdated
{
    corvane::SingboxStats stats;
    bool operator==(const VpnStatsUpdated &) const = default;
};

// Raised by the holder itself from a failure the engine reported on its own
// (the core ended while connected, the system proxies were left set, ...).
struct VpnEngineFailed
{
    QString message; // the plug-in's text
    bool operator==(const VpnEngineFailed &) const = default;
};

// Raised by the holder itself when the engine reports that system proxy
// settings an earlier clearing had left are now cleared.
struct VpnSettingsCleared
{
    bool operator==(const VpnSettingsCleared &) const = default;
};

using VpnEvent = std::variant<VpnConnectRequested, VpnDisconnectRequested, VpnStatusChanged, VpnStatsUpdated,
                              VpnEngineFailed, VpnSettingsCleared>;
