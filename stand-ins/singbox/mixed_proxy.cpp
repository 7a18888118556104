/*
 * Accepts local TCP connections that may speak SOCKS5, SOCKS4, SOCKS4a or HTTP on one port, and
 * relays them to the destination they name. A session gathers handshake bytes in m_pending, and
 * m_stage decides how client input is treated: parsed, held while connecting, or relayed. The
 * parsers end in connectUpstream() or refuse(); once connected, pump() moves bytes in both
 * directions and adds them to the shared Traffic counters. Closing either socket leads to
 * finishIfDone(), which schedules the session's deletion. The inbound owns the listening server
 * and the sessions; free functions turn listen settings into addresses and Go-style error text.
 */
#include "mixed_proxy.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

namespace standin {
namespace {

// Each socket buffers at most this much unread input; a side is not read while
// the other side still has more than kHighWater bytes to send. Together they
// bound a session's memory whatever the two ends do.
constexpr qint64 kChunk = 64 * 1024;
constexpr qint64 kHighWater = 256 * 1024;
// Caps the unparsed handshake in m_pending, and is also the size of m_forwardFirst at which early
// client data is no longer read.
constexpr qsizetype kMaxHandshake = 64 * 1024;
constexpr int kConnectTimeoutMs = 10000;

// Reads a big-endian port; the caller must have checked that at + 1 is inside data. The quint8
// casts matter where char is signed: bytes 01 bb give 443, but an uncast bb would sign-extend and
// turn the result into ffbb.
quint16 readPort(const QByteArray &data, qsizetype at)
{
    return quint16((quint8(data.at(at)) << 8) | quint8(data.at(at + 1)));
}

// Builds a complete reply with an empty body. A non-empty extraHeaders must end in CRLF, since
// Content-Length is appended directly after it.
QByteArray httpReply(const QByteArray &status, const QByteArray &extraHeaders = {})
{
    return "HTTP/1.1 " + status + "\r\n" + extraHeaders + "Content-Length: 0\r\nConnection: close\r\n\r\n";
}

// Splits at the last colon, so the colons inside a bracketed IPv6 address stay in the host:
// "[::1]:443" gives "::1" and 443. A missing port, port 0 and values above 65535 are rejected. The
// outputs are written only on success.
bool splitHostPort(const QString &text, QString *host, quint16 *port)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    // Covers both no colon (-1) and an empty host (0).
    if (colon <= 0)
        return false;
    bool ok = false;
    const uint value = text.mid(colon + 1).toUInt(&ok);
    if (!ok || value == 0 || value > 65535)
        return false;
    QString name = text.left(colon);
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    // Reached with an empty name for input such as "[]:80", which passes the colon check above.
    if (name.isEmpty())
        return false;
    *host = name;
    *port = quint16(value);
    return true;
}

} // namespace

// Takes ownership of the client socket. The traffic pointer is borrowed and must outlive the
// session.
ProxySession::ProxySession(QTcpSocket *client, const QList<ProxyUser> &users, Traffic *traffic, QObject *parent)
    : QObject(parent), m_client(client), m_users(users), m_traffic(traffic)
{
    m_client->setParent(this);
    m_client->setReadBufferSize(kChunk);
    connect(m_client, &QTcpSocket::readyRead, this, &ProxySession::onClientReadyRead);
    // Resumes a download that pump() paused: as the client drains its send queue, more can be
    // taken from the destination. Without this, data already buffered upstream could sit there
    // with no further readyRead to move it.
    connect(m_client, &QTcpSocket::bytesWritten, this, [this] {
        if (m_stage == Stage::Relaying)
            pump(m_upstream, m_client, &m_traffic->download);
    });
    connect(m_client, &QTcpSocket::disconnected, this, &ProxySession::onClientGone);
    // Bytes that arrived before readyRead was connected will not be announced again, so they are
    // picked up from the event loop, after construction has finished.
    if (m_client->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &ProxySession::onClientReadyRead);
}

// Drops both connections at once, discarding unsent data, unlike the disconnectFromHost() paths
// that let queued bytes go out first.
void ProxySession::closeNow()
{
    if (m_upstream)
        m_upstream->abort();
    m_client->abort();
    finishIfDone();
}

void ProxySession::onClientReadyRead()
{
    if (m_stage == Stage::Relaying) {
        pump(m_client, m_upstream, &m_traffic->upload);
        return;
    }
    if (m_stage == Stage::Connecting) {
        // Early data waits in the socket until the destination is reached,
        // unless it would overflow the handshake bound.
        if (m_forwardFirst.size() < kMaxHandshake)
            m_forwardFirst += m_client->read(kMaxHandshake - m_forwardFirst.size());
        return;
    }
    // Asks for one byte more than the limit so that an oversized handshake shows up as size >
    // kMaxHandshake; reading exactly up to the limit could not tell full from too long.
    m_pending += m_client->read(kMaxHandshake - m_pending.size() + 1);
    if (m_pending.size() > kMaxHandshake) {
        refuse({});
        return;
    }
    handshake();
}

// Runs the stage parsers over m_pending until one returns false, which means it needs more bytes,
// has refused the client or has started connecting. A parser short of bytes leaves m_pending
// untouched, so the next readyRead parses the same message again from its start.
void ProxySession::handshake()
{
    bool progressed = true;
    while (progressed && !m_pending.isEmpty()) {
        switch (m_stage) {
        case Stage::Detect:
            // The first byte picks the protocol and is not consumed: 5 and 4 are the SOCKS version
            // bytes, anything else is taken as the start of an HTTP request.
            if (m_pending.at(0) == 0x05)
                m_stage = Stage::Socks5Greeting;
            else if (m_pending.at(0) == 0x04)
                m_stage = Stage::Socks4Request;
            else
                m_stage = Stage::HttpHead;
            break;
        case Stage::Socks5Greeting:
            progressed = handleSocks5Greeting();
            break;
        case Stage::Socks5Auth:
            progressed = handleSocks5Auth();
            break;
        case Stage::Socks5Request:
            progressed = handleSocks5Request();
            break;
        case Stage::Socks4Request:
            progressed = handleSocks4Request();
            break;
        case Stage::HttpHead:
            progressed = handleHttpHead();
            break;
        case Stage::Connecting:
        case Stage::Relaying:
            return;
        }
    }
}

bool ProxySession::handleSocks5Greeting()
{
    // The method count at index 1 gives the message length: 05 02 00 02 offers two methods and
    // needs 2 + 2 bytes.
    if (m_pending.size() < 2)
        return false;
    const int count = quint8(m_pending.at(1));
    if (m_pending.size() < 2 + count)
        return false;
    const QByteArray methods = m_pending.mid(2, count);
    m_pending.remove(0, 2 + count);
    // Method 0 is no authentication, 2 is username and password. With users configured, a client
    // that offers just method 0 is turned away.
    const char wanted = m_users.isEmpty() ? 0x00 : 0x02;
    if (!methods.contains(wanted)) {
        // The explicit length keeps zero bytes in such replies; built from the literal alone, a
        // QByteArray would end at the first zero.
        refuse(QByteArray("\x05\xff", 2));
        return false;
    }
    m_client->write(QByteArray("\x05", 1) + wanted);
    m_stage = m_users.isEmpty() ? Stage::Socks5Request : Stage::Socks5Auth;
    return true;
}

// Layout is version, user length, user, password length, password. For user "ab" and password
// "xyz" the second length sits at index 4, so 5 bytes are needed to read it and 3 + 2 + 3 = 8 for
// the whole message.
bool ProxySession::handleSocks5Auth()
{
    if (m_pending.size() < 2)
        return false;
    const int userLength = quint8(m_pending.at(1));
    if (m_pending.size() < 2 + userLength + 1)
        return false;
    const int passwordLength = quint8(m_pending.at(2 + userLength));
    if (m_pending.size() < 3 + userLength + passwordLength)
        return false;
    const QString user = QString::fromUtf8(m_pending.mid(2, userLength));
    const QString password = QString::fromUtf8(m_pending.mid(3 + userLength, passwordLength));
    m_pending.remove(0, 3 + userLength + passwordLength);
    for (const ProxyUser &known : m_users) {
        if (known.username == user && known.password == password) {
            m_client->write(QByteArray("\x01\x00", 2));
            m_stage = Stage::Socks5Request;
            return true;
        }
    }
    refuse(QByteArray("\x01\x01", 2));
    return false;
}

bool ProxySession::handleSocks5Request()
{
    // Five bytes are enough to read the address type and, for a domain name, its length byte at
    // index 4.
    if (m_pending.size() < 5)
        return false;
    const char command = m_pending.at(1);
    const char type = m_pending.at(3);
    // Becomes the index of the port, just past the address. A domain of 11 characters gives 5 + 11
    // = 16, so 18 bytes must be present before anything is read from it.
    qsizetype addressEnd = 0;
    QString host;
    if (type == 0x01) {
        addressEnd = 4 + 4;
        if (m_pending.size() < addressEnd + 2)
            return false;
        host = QHostAddress(qFromBigEndian<quint32>(m_pending.constData() + 4)).toString();
    } else if (type == 0x03) {
        const int length = quint8(m_pending.at(4));
        addressEnd = 5 + length;
        if (m_pending.size() < addressEnd + 2)
            return false;
        host = QString::fromUtf8(m_pending.mid(5, length));
    } else if (type == 0x04) {
        addressEnd = 4 + 16;
        if (m_pending.size() < addressEnd + 2)
            return false;
        host = QHostAddress(reinterpret_cast<const quint8 *>(m_pending.constData() + 4)).toString();
    } else {
        // An unknown address type has no known length, so the rest of the request cannot be
        // parsed; reply code 8 reports the type as unsupported.
        refuse(QByteArray("\x05\x08\x00\x01\0\0\0\0\0\0", 10));
        return false;
    }
    const quint16 port = readPort(m_pending, addressEnd);
    m_pending.remove(0, addressEnd + 2);
    m_protocol = Protocol::Socks5;
    // Command 1 is CONNECT, the one command served; others get reply code 7.
    if (command != 0x01) {
        refuse(QByteArray("\x05\x07\x00\x01\0\0\0\0\0\0", 10));
        return false;
    }
    connectUpstream(host, port);
    // False even on success: it ends the handshake loop, and bytes left in m_pending wait for
    // onUpstreamConnected().
    return false;
}

bool ProxySession::handleSocks4Request()
{
    // Eight fixed bytes (version, command, port, IPv4 address) plus at least the zero that ends
    // the user id.
    if (m_pending.size() < 9)
        return false;
    const int userEnd = m_pending.indexOf('\0', 8);
    if (userEnd < 0)
        return false;
    const char command = m_pending.at(1);
    const quint16 port = readPort(m_pending, 2);
    const quint32 ip = qFromBigEndian<quint32>(m_pending.constData() + 4);
    QString host = QHostAddress(ip).toString();
    qsizetype consumed = userEnd + 1;
    if (ip > 0 && ip < 256) { // SOCKS4a: the name follows the user id
        const int nameEnd = m_pending.indexOf('\0', consumed);
        if (nameEnd < 0)
            return false;
        host = QString::fromUtf8(m_pending.mid(consumed, nameEnd - consumed));
        consumed = nameEnd + 1;
    }
    m_pending.remove(0, consumed);
    m_protocol = Protocol::Socks4;
    // SOCKS4 carries a user id but no password, so it is refused whenever users are configured.
    if (command != 0x01 || !m_users.isEmpty()) {
        refuse(QByteArray("\x00\x5b\0\0\0\0\0\0", 8));
        return false;
    }
    connectUpstream(host, port);
    return false;
}

bool ProxySession::handleHttpHead()
{
    const qsizetype headEnd = m_pending.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    const QByteArray head = m_pending.left(headEnd);
    // Bytes after the blank line are the start of a request body or early tunnel data; they are
    // kept to be forwarded once connected.
    QByteArray rest = m_pending.mid(headEnd + 4);
    m_pending.clear();

    QList<QByteArray> lines = head.split('\n');
    // Splitting on '\n' leaves a '\r' at the line ends, which trimming removes.
    for (QByteArray &line : lines)
        line = line.trimmed();
    const QList<QByteArray> requestLine = lines.value(0).split(' ');
    if (requestLine.size() != 3) {
        refuse(httpReply("400 Bad Request"));
        return false;
    }
    const QByteArray method = requestLine.at(0);
    const QByteArray target = requestLine.at(1);
    const QByteArray version = requestLine.at(2);

    if (!m_users.isEmpty()) {
        bool authorized = false;
        for (qsizetype i = 1; i < lines.size() && !authorized; ++i) {
            const QByteArray &line = lines.at(i);
            if (!line.toLower().startsWith("proxy-authorization:"))
                continue;
            const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
            if (!value.startsWith("Basic "))
                continue;
            const QByteArray decoded = QByteArray::fromBase64(value.mid(6).trimmed());
            // The first colon separates the two parts, so a password may contain colons: "ab:c:d"
            // is user "ab" with password "c:d".
            const qsizetype colon = decoded.indexOf(':');
            for (const ProxyUser &user : m_users)
                authorized = authorized || (colon >= 0 && user.username == QString::fromUtf8(decoded.left(colon)) &&
                                            user.password == QString::fromUtf8(decoded.mid(colon + 1)));
        }
        if (!authorized) {
            // The reply also ends the connection, so the client has to send its credentials on a
            // new one.
            refuse(httpReply("407 Proxy Authentication Required", "Proxy-Authenticate: Basic realm=\"sing-box\"\r\n"));
            return false;
        }
    }

    QString host;
    quint16 port = 0;
    if (method == "CONNECT") {
        if (!splitHostPort(QString::fromUtf8(target), &host, &port)) {
            refuse(httpReply("400 Bad Request"));
            return false;
        }
        m_protocol = Protocol::HttpConnect;
        // Must be set before input is accepted in the Connecting stage, because
        // onClientReadyRead() appends later bytes behind it.
        m_forwardFirst = rest;
        connectUpstream(host, port);
        return false;
    }

    const QUrl url(QString::fromUtf8(target));
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty()) {
        refuse(httpReply("400 Bad Request"));
        return false;
    }
    host = url.host();
    port = quint16(url.port(80));
    QByteArray path = url.path(QUrl::FullyEncoded).toUtf8();
    if (path.isEmpty())
        path = "/";
    if (url.hasQuery())
        path += '?' + url.query(QUrl::FullyEncoded).toUtf8();

    // One request per destination connection: the destination closes after
    // answering, and the client's connection follows.
    QByteArray request = method + ' ' + path + ' ' + version + "\r\n";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Headers meant for the proxy, including the credentials, are not passed on, and the
        // client's connection headers give way to the "Connection: close" added below.
        const QByteArray name = lines.at(i).left(lines.at(i).indexOf(':')).trimmed().toLower();
        if (name.startsWith("proxy-") || name == "connection" || name == "keep-alive" || lines.at(i).isEmpty())
            continue;
        request += lines.at(i) + "\r\n";
    }
    request += "Connection: close\r\n\r\n";
    m_protocol = Protocol::HttpPlain;
    m_forwardFirst = request + rest;
    connectUpstream(host, port);
    return false;
}

// Starts the connection attempt, which ends in onUpstreamConnected() or onUpstreamFailed(). The
// signals are wired before connectToHost() so that no outcome is missed.
void ProxySession::connectUpstream(const QString &host, quint16 port)
{
    m_stage = Stage::Connecting;
    m_upstream = new QTcpSocket(this);
    m_upstream->setReadBufferSize(kChunk);
    // Keeps this socket from using an application-wide Qt proxy, which could otherwise send the
    // connection elsewhere or back here.
    m_upstream->setProxy(QNetworkProxy::NoProxy);
    connect(m_upstream, &QTcpSocket::connected, this, &ProxySession::onUpstreamConnected);
    connect(m_upstream, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // Errors during relaying are ignored here; the disconnected signal ends the session then.
        if (m_stage != Stage::Connecting)
            return;
        // The values are SOCKS5 reply codes: 5 connection refused, 4 host unreachable, 1 general
        // failure. Other protocols ignore them.
        if (error == QAbstractSocket::ConnectionRefusedError)
            onUpstreamFailed(0x05);
        else if (error == QAbstractSocket::HostNotFoundError || error == QAbstractSocket::NetworkError)
            onUpstreamFailed(0x04);
        else
            onUpstreamFailed(0x01);
    });
    connect(m_upstream, &QTcpSocket::readyRead, this, [this] {
        if (m_stage == Stage::Relaying)
            pump(m_upstream, m_client, &m_traffic->download);
    });
    // The upload counterpart of the client's bytesWritten handler: as the destination accepts
    // data, reading from the client resumes.
    connect(m_upstream, &QTcpSocket::bytesWritten, this, [this] {
        if (m_stage == Stage::Relaying)
            pump(m_client, m_upstream, &m_traffic->upload);
    });
    connect(m_upstream, &QTcpSocket::disconnected, this, &ProxySession::onUpstreamGone);
    m_connectTimer = new QTimer(this);
    m_connectTimer->setSingleShot(true);
    connect(m_connectTimer, &QTimer::timeout, this, [this] {
        if (m_stage == Stage::Connecting)
            onUpstreamFailed(0x04);
    });
    m_connectTimer->start(kConnectTimeoutMs);
    m_upstream->connectToHost(host, port);
}

void ProxySession::onUpstreamConnected()
{
    m_connectTimer->stop();
    switch (m_protocol) {
    case Protocol::Socks5: {
        QByteArray reply("\x05\x00\x00\x01", 4);
        const quint32 ip = m_upstream->localAddress().toIPv4Address();
        reply.append(char(ip >> 24)).append(char(ip >> 16)).append(char(ip >> 8)).append(char(ip));
        const quint16 port = m_upstream->localPort();
        reply.append(char(port >> 8)).append(char(port));
        m_client->write(reply);
        break;
    }
    case Protocol::Socks4:
        m_client->write(QByteArray("\x00\x5a\0\0\0\0\0\0", 8));
        break;
    case Protocol::HttpConnect:
        m_client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        break;
    // No reply of our own: the destination's response is the answer the client expects.
    case Protocol::HttpPlain:
    case Protocol::None:
        break;
    }
    // Set after the success reply is queued, so relayed bytes cannot precede it, and before pump()
    // is called, since the socket handlers relay only in this stage.
    m_stage = Stage::Relaying;
    // What the client sent after its handshake goes first, then the relay runs.
    m_forwardFirst += m_pending;
    m_pending.clear();
    if (!m_forwardFirst.isEmpty()) {
        m_traffic->upload += m_upstream->write(m_forwardFirst);
        m_forwardFirst.clear();
    }
    // Input already buffered in the client socket may not trigger another readyRead, so the first
    // transfer is started by hand.
    pump(m_client, m_upstream, &m_traffic->upload);
    if (m_client->state() != QAbstractSocket::ConnectedState)
        onClientGone();
}

// Answers in the client's protocol, then drops the attempt. The session object survives the calls
// below even if refuse() finds it finished, because deletion is deferred to the event loop.
void ProxySession::onUpstreamFailed(int socksReply)
{
    m_connectTimer->stop();
    switch (m_protocol) {
    case Protocol::Socks5:
        refuse(QByteArray("\x05", 1) + char(socksReply) + QByteArray("\x00\x01\0\0\0\0\0\0", 8));
        break;
    case Protocol::Socks4:
        refuse(QByteArray("\x00\x5b\0\0\0\0\0\0", 8));
        break;
    case Protocol::HttpConnect:
    case Protocol::HttpPlain:
    case Protocol::None:
        refuse(httpReply("502 Bad Gateway"));
        break;
    }
    m_upstream->abort();
    finishIfDone();
}

// Moves data until the source is empty or the target has kHighWater bytes queued. Input left
// unread fills the source's limited buffer, which makes TCP slow the sender. A chunk may be added
// just below the mark, so the queue stays under 256 + 64 = 320 KiB.
void ProxySession::pump(QTcpSocket *from, QTcpSocket *to, qint64 *counter)
{
    if (!from || !to || to->state() != QAbstractSocket::ConnectedState)
        return;
    while (from->bytesAvailable() > 0 && to->bytesToWrite() < kHighWater) {
        const QByteArray chunk = from->read(qMin(from->bytesAvailable(), kChunk));
        if (chunk.isEmpty())
            break;
        *counter += to->write(chunk);
    }
}

// While relaying, the destination connection is allowed to drain and its own disconnected signal
// completes the cleanup. In earlier stages nobody is left to serve, so the attempt is aborted.
void ProxySession::onClientGone()
{
    if (m_upstream && m_stage == Stage::Relaying) {
        // Hand over what the client sent before it left, then let the
        // destination connection close once it is written.
        if (m_upstream->state() == QAbstractSocket::ConnectedState) {
            const QByteArray rest = m_client->readAll();
            m_traffic->upload += m_upstream->write(rest);
            m_upstream->disconnectFromHost();
        }
    } else if (m_upstream) {
        m_upstream->abort();
    }
    finishIfDone();
}

// Mirror of onClientGone(): what the destination sent last is still readable after it disconnects
// and is queued for the client before that side closes.
void ProxySession::onUpstreamGone()
{
    if (m_stage != Stage::Relaying) {
        finishIfDone();
        return;
    }
    if (m_client->state() == QAbstractSocket::ConnectedState) {
        const QByteArray rest = m_upstream->readAll();
        m_traffic->download += m_client->write(rest);
        m_client->disconnectFromHost();
    }
    finishIfDone();
}

// Ends the session from the client's side; an empty reply closes without a word.
// disconnectFromHost() lets the queued reply go out first.
void ProxySession::refuse(const QByteArray &reply)
{
    if (!reply.isEmpty() && m_client->state() == QAbstractSocket::ConnectedState)
        m_client->write(reply);
    // Any stage but the parsing ones would do to stop handshake(); this one also keeps further
    // client input from being parsed.
    m_stage = Stage::Connecting;
    m_client->disconnectFromHost();
    finishIfDone();
}

// Called from each closing path, possibly several times; m_finished stops repeats. The object goes
// through deleteLater() because the callers are often handlers of sockets it owns.
void ProxySession::finishIfDone()
{
    if (m_finished)
        return;
    const bool clientDone = m_client->state() == QAbstractSocket::UnconnectedState;
    const bool upstreamDone = !m_upstream || m_upstream->state() == QAbstractSocket::UnconnectedState;
    if (clientDone && upstreamDone) {
        m_finished = true;
        deleteLater();
    } else if (clientDone && m_upstream && m_stage != Stage::Relaying) {
        m_upstream->abort();
        m_finished = true;
        deleteLater();
    }
}

MixedInbound::MixedInbound(MixedInboundSettings settings, Traffic *traffic, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_traffic(traffic)
{
    connect(&m_server, &QTcpServer::newConnection, this, &MixedInbound::onNewConnection);
}

// Returns an empty string on success, otherwise text such as "listen tcp :1080: bind: address
// already in use".
QString MixedInbound::listen()
{
    if (m_server.listen(listenAddress(m_settings.listen), m_settings.port))
        return {};
    return QStringLiteral("listen %1: %2")
        .arg(goListenAddress(m_settings.listen, m_settings.port, true), goBindError(m_server));
}

void MixedInbound::closeAllSessions()
{
    // The list is a snapshot and sessions are deleted later, so closing them inside the loop does
    // not invalidate it.
    for (ProxySession *session : findChildren<ProxySession *>(Qt::FindDirectChildrenOnly))
        session->closeNow();
}

void MixedInbound::onNewConnection()
{
    // One newConnection signal may cover several waiting clients, so the queue is drained until it
    // returns null. The sessions are children of this object but delete themselves when done.
    while (QTcpSocket *client = m_server.nextPendingConnection())
        new ProxySession(client, m_settings.users, m_traffic, this);
}

// Names other than "localhost" are not resolved; the text must be a literal IP address. An empty
// host listens on all interfaces.
QHostAddress listenAddress(const QString &host)
{
    if (host.isEmpty())
        return QHostAddress::Any;
    if (host == QLatin1String("localhost"))
        return QHostAddress::LocalHost;
    if (host == QLatin1String("::"))
        return QHostAddress::Any; // dual stack, as Go listens on [::]
    return QHostAddress(host);
}

QString goListenAddress(const QString &host, quint16 port, bool inboundStyle)
{
    if (host.isEmpty())
        return QStringLiteral("tcp :%1").arg(port);
    if (inboundStyle && host == QLatin1String("0.0.0.0"))
        return QStringLiteral("tcp4 0.0.0.0:%1").arg(port);
    if (host.contains(QLatin1Char(':')))
        return QStringLiteral("tcp [%1]:%2").arg(host).arg(port);
    return QStringLiteral("tcp %1:%2").arg(host).arg(port);
}

// Meaningful only after a failed listen(). Errors without a mapping fall back to Qt's own text.
QString goBindError(const QTcpServer &server)
{
    switch (server.serverError()) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("bind: address already in use");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("bind: permission denied");
    case QAbstractSocket::SocketAddressNotAvailableError:
        return QStringLiteral("bind: cannot assign requested address");
    default:
        return server.errorString();
    }
}

} // namespace standin
