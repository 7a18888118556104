#include "data/repositories/tcp_probe.h"

#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QTcpSocket>

QCoro::Task<bool> SocketTcpProbe::connect(QString host, quint16 port, std::chrono::milliseconds timeout)
{
    QTcpSocket socket;
    const QDeadlineTimer deadline(timeout);
    socket.connectToHost(host, port);
    // Follow the socket's states until it connects, gives up (back to
    // unconnected: refused, unreachable, unknown host) or time runs out.
    while (socket.state() != QAbstractSocket::ConnectedState) {
        if (socket.state() == QAbstractSocket::UnconnectedState || deadline.hasExpired())
            break;
        const auto remaining = std::chrono::milliseconds(qMax<qint64>(1, deadline.remainingTime()));
        const auto changed = co_await qCoro(&socket, &QAbstractSocket::stateChanged, remaining);
        if (!changed)
            break;
    }
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    co_return connected;
}
