// The controller (the core's Clash-compatible API): a small HTTP/1.1 server
// answering the read-only endpoints the app polls.
#pragma once

#include "config_check.h"
#include "mixed_proxy.h"

#include <QObject>
#include <QTcpServer>

#include <functional>

namespace standin {

class Controller : public QObject
{
    Q_OBJECT
public:
    // `extra` is added to the counted traffic in the totals.
    Controller(ControllerSettings settings, const Traffic *traffic, Traffic extra,
               std::function<void()> closeConnections, QObject *parent = nullptr);

    // Empty on success, else the core's wording of the failure.
    QString listen();
    quint16 port() const { return m_server.serverPort(); }

private:
    void onNewConnection();
    void serve(class QTcpSocket *socket);
    QByteArray respond(const QByteArray &method, const QByteArray &path, const QByteArray &authorization);

    ControllerSettings m_settings;
    const Traffic *m_traffic;
    Traffic m_extra;
    std::function<void()> m_closeConnections;
    QTcpServer m_server;
};

} // namespace standin
