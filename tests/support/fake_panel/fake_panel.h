// A real HTTP server on 127.0.0.1 that plays the subscription panel. Each
// test says what every path answers (any status, envelope, malformed body,
// delay, a body trickled byte by byte, a body chunked or ended by the close,
// a large body made as it is sent, a dropped connection or no answer at all)
// and reads back what was asked: method, path, query, Authorization header
// and body.
//
// It speaks plain HTTP/1.1 over QTcpServer itself (one request per
// connection, answered with "Connection: close"), because answers that come
// later than the request (delays, never) must outlive the request handler.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace palvenor::testing {

struct PanelRequest
{
    QString method; // "GET", "POST", ...
    QString path;   // without the query
    QUrlQuery query;
    std::optional<QByteArray> authorization; // absent when the header was not sent
    QByteArray contentType;
    QByteArray accept;
    // The name of every header line received, in lower case and in order.
    QList<QByteArray> headerNames;
    QByteArray body;

    // The body parsed as JSON (undefined when it is not JSON).
    QJsonValue json() const;
};

struct PanelReply
{
    enum class Action { Answer, Drop, Never };

    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;
    Action action = Action::Answer;
    // Extra response headers (e.g. Location for a redirect).
    QList<QPair<QByteArray, QByteArray>> headers;
    // Sends no Content-Length: the body ends when the connection closes.
    bool declareLength = true;
    // > 0: the head at once, then the body one byte every trickleMs.
    int trickleMs = 0;
    // Sent with "Transfer-Encoding: chunked" (and no Content-Length).
    bool chunked = false;
    // > 0: the body is this many bytes of filler, made piece by piece as the
    // connection takes them, so a body of any size costs the panel no memory.
    qint64 fillerBytes = 0;

    // Any JSON document as the body.
    static PanelReply json(const QJsonValue &body, int status = 200);
    // The panel's envelope: {"code": code, "message": message, "data": data},
    // each key only when given. An undefined `data` leaves the key out.
    static PanelReply envelope(const QJsonValue &data, std::optional<int> code = std::nullopt,
                               std::optional<QString> message = std::nullopt, int status = 200);
    static PanelReply raw(const QByteArray &body, int status = 200, const QByteArray &contentType = "application/json");
    // `size` bytes of filler (see fillerBytes), with a Content-Length unless
    // made chunked or withoutLength().
    static PanelReply filler(qint64 size, int status = 200, const QByteArray &contentType = "application/json");
    // Closes the connection without an answer.
    static PanelReply drop();
    // Keeps the connection open and never answers.
    static PanelReply never();

    PanelReply after(int ms) const;
    PanelReply trickled(int msPerByte) const;
    PanelReply withoutLength() const;
    PanelReply inChunks() const;
};

using PanelHandler = std::function<PanelReply(const PanelRequest &)>;

class FakePanel : public QObject
{
    Q_OBJECT
public:
    explicit FakePanel(QObject *parent = nullptr);
    ~FakePanel() override;

    // Listens on 127.0.0.1; port 0 picks a free port. Returns the port (0 on failure).
    quint16 listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;

    // What `method` on `path` answers from now on (replacing an earlier one).
    void on(const QString &method, const QString &path, const PanelReply &reply);
    void on(const QString &method, const QString &path, PanelHandler handler);
    void clearRoutes();

    QList<PanelRequest> requests() const { return m_requests; }
    QList<PanelRequest> requestsTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const palvenor::testing::PanelRequest &request);

private:
    void onConnection();
    void handle(QTcpSocket *socket, const PanelRequest &request);

    QTcpServer *m_server = nullptr;
    QHash<QString, PanelHandler> m_routes; // "METHOD path"
    QList<PanelRequest> m_requests;
    quint16 m_port = 0;
};

} // namespace palvenor::testing

Q_DECLARE_METATYPE(palvenor::testing::PanelReply)
