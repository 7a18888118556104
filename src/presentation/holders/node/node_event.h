#pragma once

#include "domain/models/server_model.h"

#include <variant>

// Load the list: the cached copy first, then the panel's.
struct NodeLoadRequested
{
    bool operator==(const NodeLoadRequested &) const = default;
};

// Fetch the list again, without a loading state.
struct NodeRefreshRequested
{
    bool operator==(const NodeRefreshRequested &) const = default;
};

// Probe the latency of every node.
struct NodePingAllRequested
{
    bool operator==(const NodePingAllRequested &) const = default;
};

struct NodeToggleFavoriteRequested
{
    qint64 serverId = 0;
    bool operator==(const NodeToggleFavoriteRequested &) const = default;
};

struct NodeSelectRequested
{
    ServerModel server;
    bool operator==(const NodeSelectRequested &) const = default;
};

using NodeEvent = std::variant<NodeLoadRequested, NodeRefreshRequested, NodePingAllRequested,
                               NodeToggleFavoriteRequested, NodeSelectRequested>;
