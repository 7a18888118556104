/*
 * Accepts HTTP/1.1 connections on one TCP server and answers a few fixed routes, mostly with JSON.
 * Each accepted socket runs serve() whenever data arrives; serve() cuts the byte stream into
 * requests and respond() builds the reply for each. Parsing state between reads is kept in
 * properties of the socket, so the controller holds none per client. The traffic totals are read
 * through a pointer, so the counter must outlive the controller's use.
 */
#include "controller.h"

#include <QTcpSocket>

namespace standin {
namespace {

constexpr qsizetype kMaxRequestHead = 16 * 1024;
constexpr const char *kVersion = "1.13.2";

QByteArray response(int code, const QByteArray &reason, const QByteArray &body,
                    const QByteArray &contentType = "application/json")
{
    // The length is written even for an empty body, so a client on a kept-open connection knows
    // where the reply ends.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(code) + ' ' + reason + "\r\n";
    if (!body.isEmpty())
        out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    return out;
}

} // namespace

Controller::Controller(ControllerSettings settings, const Traffic *traffic, Traffic extra,
                       std::function<void()> closeConnections, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_traffic(traffic), m_extra(extra),
      m_closeConnections(std::move(closeConnections))
{
    connect(&m_server, &QTcpServer::newConnection, this, &Controller::onNewConnection);
}

QString Controller::listen()
{
    if (m_settings.host.startsWith(QLatin1Char('!'))) {
        const QString address = m_settings.host.mid(1);
        return QStringLiteral("listen tcp: address %1: missing port in address").arg(address);
    }
    if (m_server.listen(listenAddress(m_settings.host), m_settings.port))
        return {};
    return QStringLiteral("listen %1: %2")
        .arg(goListenAddress(m_settings.host, m_settings.port, false), goBindError(m_server));
}

void Controller::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        socket->setReadBufferSize(kMaxRequestHead);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void Controller::serve(QTcpSocket *socket)
{
    // Requests on one connection are answered in order; a body is skipped.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    // Body bytes still to be discarded, carried between calls because a body can span reads. With
    // 100 to skip and 60 buffered, 40 are saved for the next call.
    qint64 skip = socket->property("skip").toLongLong();
    for (;;) {
        if (skip > 0) {
            const qint64 n = qMin<qint64>(skip, buffer.size());
            buffer.remove(0, n);
            skip -= n;
            if (skip > 0)
                break;
        }
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            // Without its blank line a head may grow to 16 KiB; beyond that the connection ends,
            // which bounds the buffer.
            if (buffer.size() > kMaxRequestHead) {
                socket->write(response(431, "Request Header Fields Too Large", {}));
                socket->disconnectFromHost();
                return;
            }
            break;
        }
        // Splitting at '\n' leaves a '\r' on each line, which the later trimmed() calls remove.
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        buffer.remove(0, headEnd + 4);
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3) {
            socket->write(response(400, "Bad Request", {}));
            socket->disconnectFromHost();
            return;
        }
        QByteArray authorization;
        // HTTP/1.0 closes by default, but a Connection header overrides that either way.
        bool close = requestLine.at(2) == "HTTP/1.0";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "authorization")
                authorization = value;
            else if (name == "content-length")
                skip = value.toLongLong();
            else if (name == "connection")
                close = value.toLower() == "close";
        }
        QByteArray path = requestLine.at(1);
        const qsizetype query = path.indexOf('?');
        if (query >= 0)
            path.truncate(query);
        socket->write(respond(requestLine.at(0), path, authorization));
        // Qt sends the pending reply before disconnecting; further requests already buffered are
        // dropped.
        if (close) {
            socket->disconnectFromHost();
            return;
        }
    }
    // Keeps an incomplete head for the next readyRead.
    socket->setProperty("buffer", buffer);
    socket->setProperty("skip", skip);
}

QByteArray Controller::respond(const QByteArray &method, const QByteArray &path, const QByteArray &authorization)
{
    // An empty secret turns the check off. The scheme must be exactly "Bearer", and only the first
    // space separates it from the secret.
    if (!m_settings.secret.isEmpty()) {
        const qsizetype space = authorization.indexOf(' ');
        const bool valid = space >= 0 && authorization.left(space) == "Bearer" &&
                           authorization.mid(space + 1) == m_settings.secret.toUtf8();
        if (!valid)
            return response(401, "Unauthorized", "{\"message\":\"Unauthorized\"}\n");
    }
    if (method == "GET" && path == "/")
        return response(200, "OK", "{\"hello\":\"clash\"}\n");
    if (method == "GET" && path == "/version")
        return response(200, "OK",
                        QByteArray("{\"meta\":true,\"premium\":true,\"version\":\"sing-box ") + kVersion + "\"}\n");
    if (method == "GET" && path == "/connections") {
        // Summed per request, so an extra of 1000 with 50 counted reports 1050.
        const qint64 download = m_traffic->download + m_extra.download;
        const qint64 upload = m_traffic->upload + m_extra.upload;
        return response(200, "OK",
                        "{\"connections\":[],\"downloadTotal\":" + QByteArray::number(download) +
                            ",\"memory\":0,\"uploadTotal\":" + QByteArray::number(upload) + "}\n");
    }
    if (method == "DELETE" && path == "/connections") {
        m_closeConnections();
        return response(204, "No Content", {});
    }
    return response(404, "Not Found", "404 page not found\n", "text/plain; charset=utf-8");
}

} // namespace standin
