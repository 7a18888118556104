#include "local_ports.h"

#include <QHostAddress>
#include <QTcpServer>

#include <stdexcept>

namespace corvane {

namespace {
constexpr int kCandidates = 200;
}

bool canBindPort(int port)
{
    if (port < 1 || port > 65535)
        return false;
    QTcpServer server;
    const bool bound = server.listen(QHostAddress(QHostAddress::LocalHost), quint16(port));
    server.close();
    return bound;
}

int findAvailablePort(int start, const QSet<int> &excludedPorts)
{
    for (int i = 0; i < kCandidates; ++i) {
        const int port = start + i;
        if (port > 65535 || excludedPorts.contains(port))
            continue;
        if (canBindPort(port))
            return port;
    }
    // Let the system choose; ask again in the unlikely case it picks an
    // excluded port (one the caller is about to use for something else).
    for (int attempt = 0; attempt < 10; ++attempt) {
        QTcpServer server;
        if (!server.listen(QHostAddress(QHostAddress::LocalHost), 0))
            throw std::runtime_error("cannot open a local port: " + server.errorString().toStdString());
        const int port = server.serverPort();
        server.close();
        if (!excludedPorts.contains(port))
            return port;
    }
    throw std::runtime_error("cannot find a free local port");
}

} // namespace corvane
