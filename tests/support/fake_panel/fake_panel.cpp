/*
 * Answers HTTP requests on the loopback address with replies chosen by method and path. Each
 * connection gets a RequestReader, which gathers bytes until head and body are complete and passes
 * the request to handle(). That records the request, finds its route and carries out the reply, at
 * once or after its delay. writeReply() then sends the body in one go, through a BodyPump or by a
 * timer. Reader, pump and timers are tied to the socket, so they end with the connection.
 */
#include "fake_panel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace palvenor::testing {

namespace {

// QJsonDocument takes only an object or an array at the top level, so other values need the detour
// below.
QByteArray toBytes(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // A bare scalar: wrap it in an array and cut the brackets off.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 418:
        return "I'm a teapot";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    // Any other status still gets a word, so a test can answer with whatever number it likes.
    default:
        return "Status";
    }
}

// Reads one request from a connection as its bytes arrive.
class RequestReader : public QObject
{
public:
    // The reader is a child of the socket and needs no other owner.
    RequestReader(QTcpSocket *socket, std::function<void(QTcpSocket *, const PanelRequest &)> done)
        : QObject(socket), m_socket(socket), m_done(std::move(done))
    {
        connect(socket, &QTcpSocket::readyRead, this, &RequestReader::read);
    }

private:
    // Runs each time bytes arrive, which may be in the middle of the head or the body, so progress
    // is kept in the members. The head is parsed once, when its closing blank line is first seen.
    void read()
    {
        if (m_finished)
            return;
        m_buffer += m_socket->readAll();
        if (m_headerEnd < 0) {
            m_headerEnd = m_buffer.indexOf("\r\n\r\n");
            if (m_headerEnd < 0)
                return;
            parseHead(m_buffer.left(m_headerEnd));
        }
        // The 4 skips the two line ends. With the blank line found at 100 and a Content-Length of
        // 20, the body starts at 104 and the request is complete at 124 bytes. Without a
        // Content-Length the body counts as empty and the request is complete with its head.
        const qsizetype bodyStart = m_headerEnd + 4;
        if (m_buffer.size() - bodyStart < m_contentLength)
            return;
        m_request.body = m_buffer.mid(bodyStart, m_contentLength);
        // Set before the callback, so later bytes on this connection cannot deliver a second
        // request.
        m_finished = true;
        m_done(m_socket, m_request);
    }

    void parseHead(const QByteArray &head)
    {
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes. value() gives an empty item where a part is missing, so a short request line
        // does not run out of range.
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
        m_request.method = QString::fromLatin1(start.value(0));
        const QUrl url(QString::fromLatin1(start.value(1)));
        m_request.path = url.path();
        // The query is handed over still percent-encoded, so an encoded & or = inside a value does
        // not split it.
        m_request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            m_request.headerNames << name;
            // Assigning the optional marks the header as sent even when its value is empty. If a
            // header comes twice, the last value stays, while headerNames lists both.
            if (name == "authorization")
                m_request.authorization = value;
            else if (name == "content-type")
                m_request.contentType = value;
            else if (name == "accept")
                m_request.accept = value;
            else if (name == "content-length")
                m_contentLength = value.toLongLong();
        }
    }

    QTcpSocket *m_socket;
    std::function<void(QTcpSocket *, const PanelRequest &)> m_done;
    QByteArray m_buffer;
    // -1 until the blank line that ends the head has been found.
    qsizetype m_headerEnd = -1;
    qint64 m_contentLength = 0;
    PanelRequest m_request;
    bool m_finished = false;
};

// Sends a body piece by piece: the next piece only when the socket has
// passed most of the previous ones on, so the panel holds little of it.
class BodyPump : public QObject
{
public:
    BodyPump(QTcpSocket *socket, const PanelReply &reply) : QObject(socket), m_socket(socket), m_reply(reply)
    {
        // A filler size above zero takes precedence over the body.
        m_total = reply.fillerBytes > 0 ? reply.fillerBytes : reply.body.size();
        connect(socket, &QTcpSocket::bytesWritten, this, &BodyPump::pump);
        // The first call starts the flow; after that bytesWritten keeps it going.
        pump();
    }

private:
    static constexpr qint64 kPiece = 64 * 1024;
    // New pieces are added only while fewer than 256 KiB wait in the socket.
    static constexpr qint64 kQueued = 4 * kPiece;

    void pump()
    {
        while (!m_done && m_socket->bytesToWrite() < kQueued) {
            // The last piece is what remains: 150000 bytes go out as 65536, 65536 and 18928. Zero
            // left means the end, which also covers an empty body.
            const qint64 n = std::min(kPiece, m_total - m_sent);
            if (n <= 0) {
                if (m_reply.chunked)
                    m_socket->write("0\r\n\r\n");
                // Closing still flushes queued data and so may raise bytesWritten again; the flag
                // keeps those calls from writing a second end.
                m_done = true;
                m_socket->disconnectFromHost();
                return;
            }
            const QByteArray piece = m_reply.fillerBytes > 0 ? QByteArray(n, 'x') : m_reply.body.mid(m_sent, n);
            m_sent += n;
            if (m_reply.chunked)
                m_socket->write(QByteArray::number(n, 16) + "\r\n" + piece + "\r\n");
            else
                m_socket->write(piece);
        }
    }

    QTcpSocket *m_socket;
    PanelReply m_reply;
    qint64 m_total = 0;
    qint64 m_sent = 0;
    bool m_done = false;
};

// Writes the head, then picks one of three ways to send the body. The caller has already dealt
// with the delay and with Drop and Never.
void writeReply(QTcpSocket *socket, const PanelReply &reply)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    const qint64 size = reply.fillerBytes > 0 ? reply.fillerBytes : reply.body.size();
    // Chunked wins over a declared length, as HTTP does not allow both. With neither, the client
    // finds the end of the body by the close.
    if (reply.chunked)
        out += "Transfer-Encoding: chunked\r\n";
    else if (reply.declareLength)
        out += "Content-Length: " + QByteArray::number(size) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (reply.trickleMs <= 0 && !reply.chunked && reply.fillerBytes <= 0) {
        socket->write(out + reply.body);
        // disconnectFromHost() waits until the written data is out before it closes; abort() here
        // would lose it.
        socket->disconnectFromHost();
        return;
    }
    socket->write(out);
    if (reply.trickleMs <= 0) {
        new BodyPump(socket, reply);
        return;
    }
    // One byte per tick until the body is out or the client goes.
    auto *ticker = new QTimer(socket);
    // The lambda is not mutable, so the position lives behind a shared pointer that it can
    // advance.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(ticker, &QTimer::timeout, socket, [socket, ticker, sent, body = reply.body] {
        // The close takes a tick of its own: three bytes at 10 ms leave at about 10, 20 and 30 ms,
        // and the connection closes at 40.
        if (*sent >= body.size()) {
            ticker->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    ticker->start(reply.trickleMs);
}

} // namespace

// An empty or malformed body gives undefined. Calling toObject() on that yields an empty object,
// so handlers can read fields without checking first.
QJsonValue PanelRequest::json() const
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (doc.isObject())
        return doc.object();
    if (doc.isArray())
        return doc.array();
    return QJsonValue(QJsonValue::Undefined);
}

PanelReply PanelReply::json(const QJsonValue &body, int status)
{
    PanelReply r;
    r.status = status;
    r.body = toBytes(body);
    return r;
}

// A null value for data is not undefined: it is sent as "data":null. With nothing given the body
// is {}.
PanelReply PanelReply::envelope(const QJsonValue &data, std::optional<int> code, std::optional<QString> message,
                                int status)
{
    QJsonObject o;
    if (code)
        o.insert(QStringLiteral("code"), *code);
    if (message)
        o.insert(QStringLiteral("message"), *message);
    if (!data.isUndefined())
        o.insert(QStringLiteral("data"), data);
    return json(o, status);
}

PanelReply PanelReply::raw(const QByteArray &body, int status, const QByteArray &contentType)
{
    PanelReply r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

// The body stays empty; only the size is stored, and BodyPump makes the bytes while sending.
PanelReply PanelReply::filler(qint64 size, int status, const QByteArray &contentType)
{
    PanelReply r;
    r.status = status;
    r.contentType = contentType;
    r.fillerBytes = size;
    return r;
}

// Only the action counts for drop() and never(); status and body are not used.
PanelReply PanelReply::drop()
{
    PanelReply r;
    r.action = Action::Drop;
    return r;
}

PanelReply PanelReply::never()
{
    PanelReply r;
    r.action = Action::Never;
    return r;
}

// Like the other modifiers it returns a changed copy, so calls can be chained and a stored reply
// can be reused. A delay also holds back a drop, but has no effect on never().
PanelReply PanelReply::after(int ms) const
{
    PanelReply r = *this;
    r.delayMs = ms;
    return r;
}

PanelReply PanelReply::trickled(int msPerByte) const
{
    PanelReply r = *this;
    r.trickleMs = msPerByte;
    return r;
}

PanelReply PanelReply::withoutLength() const
{
    PanelReply r = *this;
    r.declareLength = false;
    return r;
}

PanelReply PanelReply::inChunks() const
{
    PanelReply r = *this;
    r.chunked = true;
    return r;
}

FakePanel::FakePanel(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &FakePanel::onConnection);
}

FakePanel::~FakePanel() = default;

// The port is read back from the server because a request for port 0 leaves the choice to the
// system. A failed call leaves m_port as it was.
quint16 FakePanel::listen(quint16 port)
{
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return 0;
    m_port = m_server->serverPort();
    return m_port;
}

QString FakePanel::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

// The handler keeps its own copy of the reply and gives the same answer each time.
void FakePanel::on(const QString &method, const QString &path, const PanelReply &reply)
{
    on(method, path, [reply](const PanelRequest &) { return reply; });
}

void FakePanel::on(const QString &method, const QString &path, PanelHandler handler)
{
    // The key is the method in upper case, a space and the path, as in "GET
    // /api/v1/user/ticket/fetch". Lookup is by exact match, so the path must be given without a
    // query.
    m_routes.insert(method.toUpper() + u' ' + path, std::move(handler));
}

void FakePanel::clearRoutes()
{
    // Recorded requests stay; until new routes are set, requests are answered with 404.
    m_routes.clear();
}

QList<PanelRequest> FakePanel::requestsTo(const QString &path) const
{
    QList<PanelRequest> out;
    for (const PanelRequest &r : m_requests) {
        if (r.path == path)
            out << r;
    }
    return out;
}

void FakePanel::onConnection()
{
    // Several connections may be waiting when the signal comes, so the loop takes them all.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The socket belongs to the server (and so to this panel) until it closes.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        new RequestReader(socket, [this](QTcpSocket *s, const PanelRequest &r) { handle(s, r); });
    }
}

void FakePanel::handle(QTcpSocket *socket, const PanelRequest &request)
{
    // Recorded before the route is looked up, so requests that end in a 404, a drop or no answer
    // are listed too.
    m_requests << request;
    emit requestReceived(request);

    const auto route = m_routes.constFind(request.method + u' ' + request.path);
    const PanelReply reply =
        route != m_routes.constEnd()
            ? (*route)(request)
            : PanelReply::json(QJsonObject{{QStringLiteral("message"),
                                            QStringLiteral("No route for ") + request.method + u' ' + request.path}},
                               404);

    // Holds the reply by value because a delayed call runs after handle() has returned.
    auto finish = [reply](QTcpSocket *s) {
        if (reply.action == PanelReply::Action::Drop)
            s->abort();
        else if (reply.action == PanelReply::Action::Answer)
            writeReply(s, reply);
        // Never: the connection stays open until the client gives up.
    };
    if (reply.delayMs <= 0 || reply.action == PanelReply::Action::Never) {
        finish(socket);
        return;
    }
    // The socket is the timer's context: if the client leaves first and the socket is deleted, the
    // call is dropped and never touches it.
    QTimer::singleShot(reply.delayMs, socket, [socket, finish] { finish(socket); });
}

} // namespace palvenor::testing
