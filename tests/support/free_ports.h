// Local ports for tests that must not depend on a fixed port being free (a
// running app, a proxy or another test may hold any of them).
#pragma once

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace palvenor::testing {

// The first of `count` consecutive ports on 127.0.0.1 that could all be bound
// just now, picked at random below the range the system hands out to
// outgoing connections (so they stay free unless someone binds them on
// purpose). Returns 0 when no such run is found.
inline int freePortRun(int count)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int start = int(QRandomGenerator::global()->bounded(20000, 32000 - count));
        std::vector<std::unique_ptr<QTcpServer>> held;
        bool allFree = true;
        for (int i = 0; i < count && allFree; ++i) {
            auto server = std::make_unique<QTcpServer>();
            allFree = server->listen(QHostAddress(QHostAddress::LocalHost), quint16(start + i));
            held.push_back(std::move(server));
        }
        if (allFree)
            return start;
    }
    return 0;
}

// True when something accepts a TCP connection on 127.0.0.1:port now.
inline bool portAccepts(int port)
{
    if (port < 1 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(port));
    const bool connected = socket.waitForConnected(500);
    socket.abort();
    return connected;
}

// The local proxy port a configuration document's first inbound listens on
// (0 when the text holds none).
inline int inboundPort(const QString &configText)
{
    return QJsonDocument::fromJson(configText.toUtf8())
        .object()
        .value(QStringLiteral("inbounds"))
        .toArray()
        .at(0)
        .toObject()
        .value(QStringLiteral("listen_port"))
        .toInt();
}

} // namespace palvenor::testing
