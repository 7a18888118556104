// A TCP connect with a time limit, for latency probes. The real one opens a
// socket; tests can give their own.
#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>

class TcpProbe
{
public:
    virtual ~TcpProbe() = default;
    // True when a connection to host:port opened within `timeout` (it is
    // closed again at once); false for any failure.
    virtual QCoro::Task<bool> connect(QString host, quint16 port, std::chrono::milliseconds timeout) = 0;
};

class SocketTcpProbe : public TcpProbe
{
public:
    QCoro::Task<bool> connect(QString host, quint16 port, std::chrono::milliseconds timeout) override;
};
