#include "core/network/api_client.h"

#include "core/config/build_mode.h"
#include "core/errors/error_message_mapper.h"
#include "core/storage/secure_storage_service.h"
#include "core/utils/panel_text.h"

#include <QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <cctype>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcApi, "palvenor.network")

const QString ApiClient::kTimeoutText = QString::fromUtf8("请求超时，请稍后重试");
const QString ApiClient::kCancelledText = QString::fromUtf8("请求已取消");
const QString ApiClient::kNetworkText = QString::fromUtf8("网络连接失败，请检查网络设置");
const QString ApiClient::kUnknownText = QString::fromUtf8("未知错误");
const QString ApiClient::kNoReplyText = QString::fromUtf8("服务器无响应");
const QString ApiClient::kUnavailableText = QString::fromUtf8("服务器暂时不可用，请稍后重试");
const QString ApiClient::kExpiredText = QString::fromUtf8("登录已过期，请重新登录");
const QString ApiClient::kTooLargeText = QStringLiteral("Reply body larger than 32 MB");

namespace {

// The most the transport holds of a reply that has not been taken yet; the
// body is taken in steps of at most this size as it arrives.
constexpr qint64 kReadChunkBytes = 256 * 1024;

using palvenor::kDevelopmentBuild;

QJsonValue decodeBody(const QByteArray &bytes)
{
    qsizetype first = 0;
    while (first < bytes.size() && std::isspace(static_cast<unsigned char>(bytes.at(first))))
        ++first;
    if (first == bytes.size())
        return QJsonValue(QJsonValue::Undefined);
    const char lead = bytes.at(first);
    QJsonParseError error;
    if (lead == '{' || lead == '[') {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error == QJsonParseError::NoError) {
            if (doc.isObject())
                return doc.object();
            return doc.array();
        }
    } else if (lead == '"' || lead == '-' || (lead >= '0' && lead <= '9') || lead == 't' || lead == 'f' ||
               lead == 'n') {
        // Perhaps a bare JSON scalar ("true", "5", "\"x\"").
        const QJsonDocument wrapped = QJsonDocument::fromJson("[" + bytes + "]", &error);
        if (error.error == QJsonParseError::NoError && wrapped.array().size() == 1)
            return wrapped.array().first();
    }
    // No JSON at all.
    return QString::fromUtf8(bytes);
}

QString bodyText(const QJsonValue &body)
{
    if (body.isObject())
        return QString::fromUtf8(QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact));
    if (body.isArray())
        return QString::fromUtf8(QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact));
    if (body.isString())
        return body.toString();
    return QString::fromUtf8(QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// A failing reply's body in the log: its start only, so that a large body
// neither floods the log nor holds the loop while it is written.
QString logExcerpt(const QString &text)
{
    constexpr qsizetype kLogged = 4096;
    if (text.size() <= kLogged)
        return text;
    const qsizetype cut = paneltext::cutPosition(text, kLogged);
    return text.left(cut) + QStringLiteral("… (%1 more characters)").arg(text.size() - cut);
}

// The "message" of a body that is an object, in text form and cut as every
// panel text is, before the error mapper's patterns run over it and a screen
// lays it out; "" otherwise.
QString messageOf(const QJsonValue &body)
{
    if (!body.isObject())
        return {};
    const QJsonValue m = body.toObject().value(QLatin1String("message"));
    if (m.isUndefined() || m.isNull())
        return {};
    return paneltext::cut(m.isString() ? m.toString() : bodyText(m), paneltext::kLineLimit);
}

ApiClient::FailureKind kindOf(QNetworkReply::NetworkError error)
{
    using E = QNetworkReply::NetworkError;
    switch (error) {
    case E::ConnectionRefusedError:
    case E::RemoteHostClosedError:
    case E::HostNotFoundError:
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::BackgroundRequestNotAllowedError:
    case E::UnknownNetworkError:
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyNotFoundError:
    case E::ProxyTimeoutError:
    case E::ProxyAuthenticationRequiredError:
    case E::UnknownProxyError:
        return ApiClient::FailureKind::connectionError;
    case E::SslHandshakeFailedError:
        return ApiClient::FailureKind::badCertificate;
    case E::OperationCanceledError:
        return ApiClient::FailureKind::cancel;
    case E::TimeoutError:
        return ApiClient::FailureKind::receiveTimeout;
    default:
        return ApiClient::FailureKind::unknown;
    }
}

// Aborts the reply from the event loop rather than from inside one of its
// own signals.
void abortLater(QNetworkReply *reply)
{
    QMetaObject::invokeMethod(
        reply,
        [reply] {
            if (!reply->isFinished())
                reply->abort();
        },
        Qt::QueuedConnection);
}

// The body of a reply as it arrives, held in the pieces the transport hands
// over, so taking more never copies or moves what is already held; joined
// once, at the end.
class BodyBuffer
{
public:
    // From now on at most `bytes` of the body are kept; what comes after is
    // read and dropped (and still counts against the cap).
    void keepAtMost(qint64 bytes) { m_keep = bytes; }

    // Takes what the transport holds of the body. Returns false, reading
    // nothing more, as soon as the body would pass the cap.
    bool take(QNetworkReply *reply)
    {
        for (;;) {
            const qint64 available = reply->bytesAvailable();
            if (available <= 0)
                return true;
            if (m_size + available > ApiClient::kMaxReplyBytes)
                return false;
            QByteArray piece = reply->read(available);
            if (piece.isEmpty())
                return true;
            m_size += piece.size();
            const qint64 room = m_keep - m_kept;
            if (room <= 0)
                continue;
            if (piece.size() > room)
                piece.truncate(room);
            m_kept += piece.size();
            m_pieces.push_back(std::move(piece));
        }
    }

    // What was kept of the body; the pieces are let go one by one as they
    // are copied.
    QByteArray join()
    {
        if (m_pieces.size() == 1)
            return std::exchange(m_pieces.front(), QByteArray());
        QByteArray all;
        all.reserve(m_kept);
        for (QByteArray &piece : m_pieces)
            all.append(std::exchange(piece, QByteArray()));
        clear();
        return all;
    }

    void clear()
    {
        m_pieces.clear();
        m_pieces.shrink_to_fit();
        m_size = 0;
        m_kept = 0;
    }

private:
    std::vector<QByteArray> m_pieces;
    qint64 m_size = 0;
    qint64 m_kept = 0;
    qint64 m_keep = ApiClient::kMaxReplyBytes;
};

} // namespace

ApiClient::ApiClient(SecureStorageService &tokenStore, const QString &baseUrl, QObject *parent)
    : QObject(parent), m_tokenStore(tokenStore), m_baseUrl(baseUrl), m_logging(kDevelopmentBuild)
{
    m_httpClient = std::make_unique<QNetworkAccessManager>();
    // Redirects stay on the panel's origin, so the token never reaches another host.
    m_httpClient->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

ApiClient::~ApiClient() = default;

void ApiClient::log(const QString &line) const
{
    if (m_logging)
        qCDebug(lcApi).noquote() << line;
}

QCoro::Task<ApiReply> ApiClient::get(QString path, QVariantMap queryParameters)
{
    return send(QStringLiteral("GET"), std::move(path), std::move(queryParameters), std::nullopt);
}

QCoro::Task<ApiReply> ApiClient::post(QString path, std::optional<QJsonValue> body)
{
    return send(QStringLiteral("POST"), std::move(path), {}, std::move(body));
}

QCoro::Task<ApiReply> ApiClient::send(QString method, QString path, QVariantMap query, std::optional<QJsonValue> body)
{
    QPointer<ApiClient> self(this);

    QString base = m_baseUrl;
    if (base.endsWith(u'/') && path.startsWith(u'/'))
        base.chop(1);
    QUrl url(base + path);
    if (!query.isEmpty()) {
        QUrlQuery q;
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            q.addQueryItem(it.key(), it.value().toString());
        url.setQuery(q);
    }

    // Request hook: the stored token, as it is, when there is one, and only
    // for the panel it was stored for.
    std::optional<QString> token;
    if (SecureStorageService::originOf(url) == m_tokenStore.panelOrigin()) {
        token = co_await m_tokenStore.read();
        if (!self)
            throw AppException(kCancelledText);
    }

    log(QString::fromUtf8("🌐 ") + method + u' ' + path);

    TransportFailure failure;
    failure.method = method;
    failure.path = path;

    if (!url.isValid() || url.host().isEmpty()) {
        failure.kind = FailureKind::unknown;
        failure.message = QStringLiteral("No host specified in URI ") + url.toString();
        co_await _onError(std::move(failure), token);
        co_return ApiReply{};
    }

    QNetworkRequest request(url);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    request.setMaximumRedirectsAllowed(5);
    if (token && !token->isEmpty()) {
        if (isSendableToken(*token))
            request.setRawHeader("Authorization", token->toUtf8());
        else
            qCWarning(lcApi) << "the stored sign-in token holds a control character; it is not sent";
    }
    // From here on `token` is what the request carries: a request that
    // carries none cannot have its sign-in expire.
    if (!request.hasRawHeader("Authorization"))
        token.reset();

    QByteArray payload;
    if (body) {
        if (body->isObject())
            payload = QJsonDocument(body->toObject()).toJson(QJsonDocument::Compact);
        else if (body->isArray())
            payload = QJsonDocument(body->toArray()).toJson(QJsonDocument::Compact);
        else
            payload = bodyText(*body).toUtf8();
    }

    QNetworkReply *reply = method == QLatin1String("GET")
                               ? m_httpClient->get(request)
                               : m_httpClient->sendCustomRequest(request, method.toLatin1(), payload);
    // The transport holds at most this much that has not been read yet.
    reply->setReadBufferSize(kReadChunkBytes);

    // Our own timers: a transfer that stays silent for the timeout, or that
    // is still running at the deadline, is a timeout (told apart from a
    // cancel by the flag).
    bool timedOut = false;
    bool tooLarge = false;
    bool headersSeen = false;
    bool uploadDone = !body.has_value();
    BodyBuffer received;
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(m_timeout);
    connect(timer, &QTimer::timeout, reply, [reply, &timedOut] {
        if (reply->isFinished())
            return;
        timedOut = true;
        reply->abort();
    });
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    deadline->setInterval(m_deadline);
    connect(deadline, &QTimer::timeout, reply, [reply, &timedOut] {
        if (reply->isFinished())
            return;
        timedOut = true;
        reply->abort();
    });
    auto restart = [timer] { timer->start(); };
    connect(reply, &QNetworkReply::metaDataChanged, timer, [reply, &headersSeen, &tooLarge, &received, restart] {
        headersSeen = true;
        restart();
        // Of a failing reply only the start is kept.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        received.keepAtMost(status >= 200 && status <= 299 ? kMaxReplyBytes : kMaxFailureBodyBytes);
        // A body declared larger than the cap is not read at all.
        bool known = false;
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > kMaxReplyBytes && !reply->isFinished()) {
            tooLarge = true;
            abortLater(reply);
        }
    });
    connect(reply, &QNetworkReply::uploadProgress, timer, [&uploadDone, restart](qint64 sent, qint64 total) {
        if (total >= 0 && sent >= total)
            uploadDone = true;
        restart();
    });
    connect(reply, &QNetworkReply::downloadProgress, timer, [restart](qint64, qint64) { restart(); });
    // The body is taken as it arrives, so the transport holds no more than
    // one chunk besides it, and dropped once it passes the cap.
    connect(reply, &QNetworkReply::readyRead, timer, [reply, &received, &tooLarge] {
        if (tooLarge || reply->isFinished())
            return;
        if (!received.take(reply)) {
            tooLarge = true;
            received.clear();
            abortLater(reply);
        }
    });
    timer->start();
    deadline->start();

    auto finished = qCoro(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        co_await std::move(finished);
    timer->stop();
    deadline->stop();
    reply->deleteLater();
    if (!self)
        throw AppException(kCancelledText);

    if (!tooLarge && reply->isOpen() && !received.take(reply)) {
        tooLarge = true;
        received.clear();
    }
    if (tooLarge) {
        // Whatever the status said: the reply is not read.
        failure.kind = FailureKind::unknown;
        failure.message = kTooLargeText;
        co_await _onError(std::move(failure), token);
        co_return ApiReply{};
    }

    const QByteArray bytes = received.join();
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();

    if (statusAttr.isValid() && !timedOut) {
        const int status = statusAttr.toInt();
        if (status >= 200 && status <= 299 && error == QNetworkReply::NoError) {
            log(QString::fromUtf8("✅ ") + QString::number(status) + u' ' + path);
            co_return ApiReply{status, decodeBody(bytes)};
        }
        if (error == QNetworkReply::NoError || error >= QNetworkReply::ContentAccessDenied ||
            error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError) {
            // A reply with a status outside 200..299 (a refused redirect included).
            failure.kind = FailureKind::badResponse;
            failure.hasReply = true;
            failure.statusCode = status;
            failure.body = decodeBody(bytes);
            failure.message = reply->errorString();
            co_await _onError(std::move(failure), token);
            co_return ApiReply{};
        }
    }

    if (timedOut) {
        failure.kind = !headersSeen ? (uploadDone ? FailureKind::connectionTimeout : FailureKind::sendTimeout)
                                    : FailureKind::receiveTimeout;
    } else {
        failure.kind = kindOf(error);
    }
    failure.message = reply->errorString();
    co_await _onError(std::move(failure), token);
    co_return ApiReply{};
}

QCoro::Task<> ApiClient::_onError(TransportFailure failure, std::optional<QString> sentToken)
{
    QPointer<ApiClient> self(this);
    if (_isAuthenticationError(failure.statusCode, failure.body)) {
        // Only the token that this request carried is deleted: a newer
        // sign-in that happened meanwhile stays, and a request that carried
        // none revokes nothing.
        const bool deleted = co_await m_tokenStore.deleteTokenIf(sentToken);
        if (deleted && self)
            emit sessionExpired();
        throw AuthException(kExpiredText);
    }
    if (self) {
        log(QStringLiteral("❌ ERROR[%1] => PATH: %2")
                .arg(failure.statusCode ? QString::number(*failure.statusCode) : QStringLiteral("null"), failure.path));
        log(QStringLiteral("Message: ") + failure.message);
        if (failure.hasReply && !failure.body.isUndefined())
            log(QStringLiteral("Response Data: ") + logExcerpt(bodyText(failure.body)));
    }
    std::rethrow_exception(_handleTransportError(failure));
}

bool ApiClient::isSendableToken(QStringView token)
{
    if (token.isEmpty())
        return false;
    for (const QChar c : token) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool ApiClient::_isAuthenticationError(std::optional<int> statusCode, const QJsonValue &body)
{
    if (!statusCode)
        return false;
    if (*statusCode == 401)
        return true;
    if (*statusCode != 403)
        return false;
    const QString message = messageOf(body);
    for (const char *word : {"未登录", "登录已过期", "登陆已过期", "token", "Token"}) {
        if (message.contains(QString::fromUtf8(word), Qt::CaseSensitive))
            return true;
    }
    return false;
}

std::exception_ptr ApiClient::_handleTransportError(const TransportFailure &failure)
{
    switch (failure.kind) {
    case FailureKind::connectionTimeout:
    case FailureKind::sendTimeout:
    case FailureKind::receiveTimeout:
        return std::make_exception_ptr(TimeoutException(kTimeoutText));
    case FailureKind::badResponse:
        return _handleResponseError(failure);
    case FailureKind::cancel:
        return std::make_exception_ptr(AppException(kCancelledText));
    case FailureKind::connectionError:
        return std::make_exception_ptr(NetworkException(kNetworkText));
    case FailureKind::badCertificate:
    case FailureKind::unknown:
        break;
    }
    if (failure.error) {
        try {
            std::rethrow_exception(failure.error);
        } catch (const AppException &) {
            return failure.error;
        } catch (...) {
        }
    }
    return std::make_exception_ptr(AppException(failure.message.isEmpty() ? kUnknownText : failure.message));
}

std::exception_ptr ApiClient::_handleResponseError(const TransportFailure &failure)
{
    if (!failure.hasReply)
        return std::make_exception_ptr(ServerException(kNoReplyText));
    const QString message = messageOf(failure.body);
    const int status = failure.statusCode.value_or(0);
    QString key;
    if (!message.isEmpty()) {
        key = ErrorMessageMapper::map(message);
    } else {
        switch (status) {
        case 400:
            key = QStringLiteral("errorBadRequest");
            break;
        case 401:
            key = QStringLiteral("errorPleaseLogin");
            break;
        case 403:
            key = QStringLiteral("errorNoPermission");
            break;
        case 404:
            key = QStringLiteral("errorResourceNotFound");
            break;
        case 408:
            key = QStringLiteral("errorRequestTimeout");
            break;
        case 422:
            key = QStringLiteral("errorValidationFailed");
            break;
        case 429:
            key = QStringLiteral("errorTooManyRequests");
            break;
        case 500:
            key = QStringLiteral("errorServerBusy");
            break;
        case 502:
            key = QStringLiteral("errorGatewayError");
            break;
        case 503:
            key = QStringLiteral("errorServiceUnavailable");
            break;
        case 504:
            key = QStringLiteral("errorGatewayTimeout");
            break;
        default:
            key = QStringLiteral("errorOperationFailed");
            break;
        }
    }
    switch (status) {
    case 400:
    case 422:
        return std::make_exception_ptr(ValidationException(key));
    case 401:
    case 403:
        return std::make_exception_ptr(AuthException(key));
    case 502:
    case 503:
        return std::make_exception_ptr(ServerException(kUnavailableText));
    default:
        return std::make_exception_ptr(ServerException(key));
    }
}
