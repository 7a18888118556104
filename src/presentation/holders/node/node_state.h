#pragma once

#include "domain/models/server_model.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

struct NodeInitial
{
    bool operator==(const NodeInitial &) const = default;
};

// Loading with no list to show.
struct NodeLoading
{
    bool operator==(const NodeLoading &) const = default;
};

struct NodeLoaded
{
    QList<ServerModel> servers; // the panel's order, never sorted; the state's own copies
    std::optional<ServerModel> selectedServer;
    bool isPinging = false;

    // Replaces the given fields; an omitted or none value keeps the old one,
    // so the selection cannot be cleared this way.
    struct Changes
    {
        std::optional<QList<ServerModel>> servers = std::nullopt;
        std::optional<ServerModel> selectedServer = std::nullopt;
        std::optional<bool> isPinging = std::nullopt;
    };
    NodeLoaded copyWith(const Changes &changes) const
    {
        NodeLoaded copy = *this;
        if (changes.servers)
            copy.servers = *changes.servers;
        if (changes.selectedServer)
            copy.selectedServer = changes.selectedServer;
        if (changes.isPinging)
            copy.isPinging = *changes.isPinging;
        return copy;
    }

    bool operator==(const NodeLoaded &) const = default;
};

struct NodeError
{
    QString message;
    bool operator==(const NodeError &) const = default;
};

using NodeState = std::variant<NodeInitial, NodeLoading, NodeLoaded, NodeError>;
