// The connection as every screen shows it: one state class.
#pragma once

#include "domain/models/server_model.h"

#include <QString>

#include <optional>

enum class VpnStatus { disconnected, connecting, connected, disconnecting };

// "disconnected", "connecting", "connected" or "disconnecting".
QString toText(VpnStatus status);

struct VpnState
{
    VpnStatus status = VpnStatus::disconnected;
    std::optional<ServerModel> server; // the node being connected or connected
    qint64 connectionTime = 0;         // seconds, from the last traffic sample
    qint64 uploadSpeed = 0;            // bytes per second
    qint64 downloadSpeed = 0;
    qint64 totalUpload = 0; // bytes
    qint64 totalDownload = 0;
    std::optional<QString> error; // error key or ready text of the last refused or failed request
    // Text key of good news the engine brought on its own (settings an
    // earlier clearing had left are now cleared).
    std::optional<QString> notice;

    // Any field by name: vpnState.copyWith({.status = VpnStatus::connecting}).
    // An omitted field keeps its value, except `error` and `notice`, which
    // become none whenever omitted; `server` cannot be cleared this way.
    struct Changes
    {
        std::optional<VpnStatus> status = std::nullopt;
        std::optional<ServerModel> server = std::nullopt;
        std::optional<qint64> connectionTime = std::nullopt;
        std::optional<qint64> uploadSpeed = std::nullopt;
        std::optional<qint64> downloadSpeed = std::nullopt;
        std::optional<qint64> totalUpload = std::nullopt;
        std::optional<qint64> totalDownload = std::nullopt;
        std::optional<QString> error = std::nullopt;
        std::optional<QString> notice = std::nullopt;
    };
    VpnState copyWith(const Changes &changes) const;

    bool operator==(const VpnState &) const = default;
};
