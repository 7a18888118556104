// A local web server for traffic tests: answers every request with a body of
// the given size, then closes the connection.
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// Counts HTTP requests on a free loopback port and sends each connection one reply of fixed size.
// The request's bytes are gathered per socket until the blank line that ends its head; the port
// can be read with serverPort() once the object is built.
class DestinationServer : public QTcpServer
{
public:
    explicit DestinationServer(qsizetype bodySize) : m_body(bodySize, 'x')
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray &head = m_heads[socket];
                    // Read before the new bytes are added: a client that sends more after its
                    // head, such as a body, is neither counted nor answered twice.
                    const bool answered = head.contains("\r\n\r\n");
                    head += socket->readAll();
                    if (answered || !head.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + m_body);
                    socket->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }

    int requests = 0;

private:
    QByteArray m_body;
    QHash<QTcpSocket *, QByteArray> m_heads;
};
