// States as short texts, so tables can list expected sequences and a
// failing comparison shows what was published.
#pragma once

#include "presentation/holders/auth/auth_state.h"
#include "presentation/holders/node/node_state.h"
#include "presentation/holders/user/user_state.h"
#include "presentation/holders/vpn/vpn_state.h"
#include "type_name.h"

#include <QStringList>

// "AuthLoading", "AuthError:errorX", "AuthUnauthenticated:errorLoginExpired"
// (a reason only when there is one).
inline QString describe(const AuthState &state)
{
    if (const auto *error = std::get_if<AuthError>(&state))
        return QStringLiteral("AuthError:") + error->message;
    if (const auto *signedOut = std::get_if<AuthUnauthenticated>(&state); signedOut && signedOut->reason)
        return QStringLiteral("AuthUnauthenticated:") + *signedOut->reason;
    return type_name::classNameOf(state);
}

// "UserLoading", "UserLoaded:a@x.net/plan 3", "UserLoaded:a@x.net/-",
// "UserError:errorX".
inline QString describe(const UserState &state)
{
    if (const auto *loaded = std::get_if<UserLoaded>(&state)) {
        const QString subscription = loaded->subscribeInfo
                                         ? QStringLiteral("plan %1").arg(loaded->subscribeInfo->planId.value_or(-1))
                                         : QStringLiteral("-");
        return QStringLiteral("UserLoaded:%1/%2").arg(loaded->user.email.value_or(QString()), subscription);
    }
    if (const auto *error = std::get_if<UserError>(&state))
        return QStringLiteral("UserError:") + error->message;
    return type_name::classNameOf(state);
}

// A node as "id", with "@latency" once probed and "*" when a favourite;
// "?" for a node without an id.
inline QString describeNode(const ServerModel &server)
{
    QString text = server.id ? QString::number(*server.id) : QStringLiteral("?");
    if (server.latency)
        text += QLatin1Char('@') + QString::number(*server.latency);
    if (server.isFavorite)
        text += QLatin1Char('*');
    return text;
}

// "NodeLoaded:[1@80,2*] sel=2 pinging", "NodeError:errorX".
inline QString describe(const NodeState &state)
{
    if (const auto *loaded = std::get_if<NodeLoaded>(&state)) {
        QStringList list;
        for (const ServerModel &server : loaded->servers)
            list.append(describeNode(server));
        QString text = QStringLiteral("NodeLoaded:[%1] sel=%2")
                           .arg(list.join(u','),
                                loaded->selectedServer ? describeNode(*loaded->selectedServer) : QStringLiteral("-"));
        if (loaded->isPinging)
            text += QStringLiteral(" pinging");
        return text;
    }
    if (const auto *error = std::get_if<NodeError>(&state))
        return QStringLiteral("NodeError:") + error->message;
    return type_name::classNameOf(state);
}

// "connected #1 t5 s1/2 T10/20 !error +notice": status, node id, connection
// time, speeds up/down, totals up/down, error and notice when there are.
inline QString describe(const VpnState &state)
{
    QString text = QStringLiteral("%1 #%2 t%3 s%4/%5 T%6/%7")
                       .arg(toText(state.status),
                            state.server && state.server->id ? QString::number(*state.server->id) : QStringLiteral("-"))
                       .arg(state.connectionTime)
                       .arg(state.uploadSpeed)
                       .arg(state.downloadSpeed)
                       .arg(state.totalUpload)
                       .arg(state.totalDownload);
    if (state.error)
        text += QStringLiteral(" !") + *state.error;
    if (state.notice)
        text += QStringLiteral(" +") + *state.notice;
    return text;
}

template <typename State>
QStringList describeAll(const QList<State> &states)
{
    QStringList texts;
    for (const State &state : states)
        texts.append(describe(state));
    return texts;
}
