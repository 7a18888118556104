// The mixed inbound: one listening port that speaks HTTP proxy (CONNECT and
// absolute-URI requests), SOCKS4/4a and SOCKS5, and forwards every connection
// straight to the destination the client asked for.
#pragma once

#include "config_check.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;
class QTimer;

namespace standin {

// Bytes carried since start: upload is client -> destination, download the other way.
struct Traffic
{
    qint64 upload = 0;
    qint64 download = 0;
};

class ProxySession : public QObject
{
    Q_OBJECT
public:
    ProxySession(QTcpSocket *client, const QList<ProxyUser> &users, Traffic *traffic, QObject *parent);

    void closeNow();

private:
    enum class Stage {
        Detect,
        Socks5Greeting,
        Socks5Auth,
        Socks5Request,
        Socks4Request,
        HttpHead,
        Connecting,
        Relaying
    };
    enum class Protocol { None, Socks4, Socks5, HttpConnect, HttpPlain };

    void onClientReadyRead();
    void handshake();
    bool handleSocks5Greeting();
    bool handleSocks5Auth();
    bool handleSocks5Request();
    bool handleSocks4Request();
    bool handleHttpHead();
    void connectUpstream(const QString &host, quint16 port);
    void onUpstreamConnected();
    void onUpstreamFailed(int socksReply);
    void pump(QTcpSocket *from, QTcpSocket *to, qint64 *counter);
    void onClientGone();
    void onUpstreamGone();
    void finishIfDone();
    void refuse(const QByteArray &reply);

    QTcpSocket *m_client;
    QTcpSocket *m_upstream = nullptr;
    QTimer *m_connectTimer = nullptr;
    QList<ProxyUser> m_users;
    Traffic *m_traffic;
    Stage m_stage = Stage::Detect;
    Protocol m_protocol = Protocol::None;
    QByteArray m_pending;      // handshake bytes not yet consumed
    QByteArray m_forwardFirst; // bytes for the destination once it is reached
    bool m_finished = false;
};

class MixedInbound : public QObject
{
    Q_OBJECT
public:
    MixedInbound(MixedInboundSettings settings, Traffic *traffic, QObject *parent = nullptr);

    // Empty on success, else the core's wording of the failure
    // ("listen tcp 127.0.0.1:10808: bind: address already in use").
    QString listen();
    quint16 port() const { return m_server.serverPort(); }
    const MixedInboundSettings &settings() const { return m_settings; }
    void closeAllSessions();

private:
    void onNewConnection();

    MixedInboundSettings m_settings;
    Traffic *m_traffic;
    QTcpServer m_server;
};

// Go's wording of a listen address and of a bind failure.
QString goListenAddress(const QString &host, quint16 port, bool inboundStyle);
QString goBindError(const QTcpServer &server);
// Resolves the listen text of a configuration ("127.0.0.1", "::", "localhost", "").
QHostAddress listenAddress(const QString &host);

} // namespace standin
