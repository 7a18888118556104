// The only way to the subscription panel: JSON over HTTP under the panel's
// base URL (start-up gives it, from the environment asset), with the stored
// sign-in token as the raw "Authorization" header (only towards the panel the
// token store keeps it for), timeouts of 30 seconds, a
// cap on the reply body and an overall deadline per request, detection of an
// expired sign-in and the conversion of every failure into the AppException
// family.
#pragma once

#include "core/errors/app_exception.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QVariantMap>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class SecureStorageService;

// A successful reply: its status and its decoded body (an object, a list, a
// scalar; a body that is not JSON as its text; an empty body undefined).
struct ApiReply
{
    int statusCode = 0;
    QJsonValue data;
};

class ApiClient : public QObject
{
    Q_OBJECT
public:
    // Built-in texts of this layer.
    static const QString kTimeoutText;     // "请求超时，请稍后重试"
    static const QString kCancelledText;   // "请求已取消"
    static const QString kNetworkText;     // "网络连接失败，请检查网络设置"
    static const QString kUnknownText;     // "未知错误"
    static const QString kNoReplyText;     // "服务器无响应"
    static const QString kUnavailableText; // "服务器暂时不可用，请稍后重试"
    static const QString kExpiredText;     // "登录已过期，请重新登录"

    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    // The whole request, from sending to the last byte of the reply: two
    // silent-transfer periods. A panel reply is a few kilobytes to a few
    // megabytes; a request that still has not finished after a minute is a
    // stalled or trickling server, and the user gets a timeout to retry.
    static constexpr std::chrono::milliseconds kDefaultDeadline{60000};
    // The largest reply body read. A larger one (declared or received) is
    // dropped and the request fails with kTooLargeText.
    static constexpr qint64 kMaxReplyBytes = qint64(32) * 1024 * 1024;
    static const QString kTooLargeText; // the transport's text for a body over the cap
    // The most kept of a failing reply's body (a status outside 200..299):
    // a panel's error is a message, and a body of megabytes held the window
    // for seconds while it was decoded and mapped. The rest is read and
    // dropped; a body cut this way is not JSON, so the failure is told by
    // its status alone.
    static constexpr qint64 kMaxFailureBodyBytes = 64 * 1024;

    // The failure kinds of the transport.
    enum class FailureKind {
        connectionTimeout,
        sendTimeout,
        receiveTimeout,
        badCertificate,
        badResponse,
        cancel,
        connectionError,
        unknown,
    };

    struct TransportFailure
    {
        FailureKind kind = FailureKind::unknown;
        QString method;
        QString path;
        bool hasReply = false;
        std::optional<int> statusCode;
        QJsonValue body;          // decoded as for ApiReply; undefined without a reply
        QString message;          // the transport's own description
        std::exception_ptr error; // an error carried by a failure of kind unknown
    };

    // `baseUrl`: the panel's base URL (start-up passes `API_BASE_URL` of the
    // environment asset); every path is appended to it.
    ApiClient(SecureStorageService &tokenStore, const QString &baseUrl, QObject *parent = nullptr);
    ~ApiClient() override;

    QString baseUrl() const { return m_baseUrl; }

    // GET base URL + path with the query map; throws the AppException family.
    QCoro::Task<ApiReply> get(QString path, QVariantMap queryParameters = {});
    // POST base URL + path with the body as JSON (no body when absent).
    QCoro::Task<ApiReply> post(QString path, std::optional<QJsonValue> body = std::nullopt);

    // Connect, send and receive timeouts (each a limit on a silent transfer).
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds timeout() const { return m_timeout; }
    // The overall limit of one request, however steadily its bytes arrive.
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    std::chrono::milliseconds deadline() const { return m_deadline; }

    // The request, reply and failure lines; on by default in development builds.
    void setLoggingEnabled(bool enabled) { m_logging = enabled; }

    // Whether a sign-in token can go into the "Authorization" header as it
    // is: not empty, and no control character (C0, DEL, C1), so that it can
    // never end the header line and start another.
    static bool isSendableToken(QStringView token);

    // 401, or 403 whose body's "message" holds one of the expiry words.
    static bool _isAuthenticationError(std::optional<int> statusCode, const QJsonValue &body);
    // The exception for a transport failure (never throws it).
    static std::exception_ptr _handleTransportError(const TransportFailure &failure);
    // The exception for a failing reply (never throws it).
    static std::exception_ptr _handleResponseError(const TransportFailure &failure);

signals:
    // A call made with the signed-in token found its sign-in expired, and
    // that token was the stored one (so it is deleted now). Once per such
    // call; a sign-in or a call without a token never sends it.
    void sessionExpired();

private:
    QCoro::Task<ApiReply> send(QString method, QString path, QVariantMap query, std::optional<QJsonValue> body);
    // The failure hook: expiry detection (deletes the token the request
    // carried, if it is still the stored one), the failure lines and the
    // conversion. Always throws.
    QCoro::Task<> _onError(TransportFailure failure, std::optional<QString> sentToken);
    void log(const QString &line) const;

    SecureStorageService &m_tokenStore;
    QString m_baseUrl;
    std::unique_ptr<QNetworkAccessManager> m_httpClient;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
    std::chrono::milliseconds m_deadline = kDefaultDeadline;
    bool m_logging;
};
