/*
 * Turns the byte link into method calls that can be awaited. sendMethodCall() encodes the call,
 * sends it and suspends until the reply arrives, then decodes it into a value or an exception;
 * EventChannel uses it too for listen and cancel. On the receiving end setMethodCallHandler()
 * decodes the call and passes the handler a MethodResult, which sends back one answer at most.
 */
#include "channels/method_channel.h"

#include "channels/standard_codec.h"

#include <QLoggingCategory>

#include <coroutine>
#include <optional>

Q_LOGGING_CATEGORY(lcChannels, "palvenor.channels")

namespace palvenor::channels {

// Shared by all copies of a MethodResult, so a handler may keep a copy, answer on a later turn,
// and still be held to one answer.
struct MethodResult::State
{
    BinaryMessenger::Reply reply;
    bool answered = false;
};

MethodResult::MethodResult(BinaryMessenger::Reply reply) : m_state(std::make_shared<State>())
{
    m_state->reply = std::move(reply);
}

// True for the first answer only. Each answering method asks here before it encodes anything.
bool MethodResult::claim() const
{
    if (m_state->answered) {
        qCWarning(lcChannels) << "a method call was answered twice; the later answer is dropped";
        return false;
    }
    m_state->answered = true;
    return true;
}

bool MethodResult::answered() const
{
    return m_state->answered;
}

void MethodResult::success(const QVariant &result) const
{
    if (!claim())
        return;
    QByteArray bytes;
    try {
        bytes = StandardMethodCodec::encodeSuccessEnvelope(result);
    } catch (const CodecError &e) {
        qCWarning(lcChannels) << "cannot encode a method result:" << e.what();
        // The claim is already taken, so calling error() here would be refused; the envelope is
        // built directly and the caller gets an answer instead of waiting on.
        bytes =
            StandardMethodCodec::encodeErrorEnvelope({QStringLiteral("ENCODE_ERROR"), QString::fromUtf8(e.what()), {}});
    }
    m_state->reply(bytes);
}

void MethodResult::error(const QString &code, const QString &message, const QVariant &details) const
{
    if (!claim())
        return;
    QByteArray bytes;
    try {
        bytes = StandardMethodCodec::encodeErrorEnvelope({code, message, details});
    } catch (const CodecError &e) {
        qCWarning(lcChannels) << "cannot encode error details:" << e.what();
        bytes = StandardMethodCodec::encodeErrorEnvelope({code, message, {}});
    }
    m_state->reply(bytes);
}

void MethodResult::notImplemented() const
{
    if (!claim())
        return;
    m_state->reply(QByteArray());
}

namespace {

// Meeting point of the reply callback and the suspended coroutine. bytes has no value until a
// reply exists; an empty byte array counts as a reply.
struct PendingReply
{
    std::optional<QByteArray> bytes;
    std::coroutine_handle<> waiter;
};

struct ReplyAwaiter
{
    std::shared_ptr<PendingReply> pending;

    bool await_ready() const noexcept { return pending->bytes.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { pending->waiter = handle; }
    QByteArray await_resume() const { return *pending->bytes; }
};

} // namespace

namespace detail {

QCoro::Task<QVariant> sendMethodCall(QPointer<BinaryMessenger> messenger, QString channel, QString method,
                                     QVariant arguments)
{
    MethodCall call;
    call.method = method;
    call.arguments = arguments;
    const QByteArray message = StandardMethodCodec::encodeMethodCall(call);
    auto pending = std::make_shared<PendingReply>();
    if (messenger) {
        messenger->send(channel, message, [pending](const QByteArray &reply) {
            // Stored before the resume, since await_resume() reads it at once.
            pending->bytes = reply;
            if (auto waiter = std::exchange(pending->waiter, {}))
                waiter.resume();
        });
    } else {
        // With the messenger gone nothing suspends: await_ready() is already true, and the empty
        // reply leads to the exception below.
        pending->bytes = QByteArray();
    }

    // A named awaiter: GCC 12 mishandles temporaries inside co_await.
    ReplyAwaiter awaiter{pending};
    const QByteArray reply = co_await awaiter;
    if (reply.isEmpty()) {
        throw MissingPluginException(
            QStringLiteral("No implementation found for method %1 on channel %2").arg(call.method, channel));
    }
    co_return StandardMethodCodec::decodeEnvelope(reply);
}

} // namespace detail

MethodChannel::MethodChannel(QString name, BinaryMessenger *messenger, QObject *parent)
    : QObject(parent), m_name(std::move(name)), m_messenger(messenger)
{
}

MethodChannel::~MethodChannel()
{
    // A channel used only for calls must leave alone a handler that another object set under this
    // name.
    if (m_hasHandler && m_messenger)
        m_messenger->setMessageHandler(m_name, {});
}

QCoro::Task<QVariant> MethodChannel::invokeMethod(const QString &method, const QVariant &arguments)
{
    QPointer<BinaryMessenger> messenger = m_messenger;
    QString channel = m_name;
    QString name = method;
    QVariant args = arguments;
    // Not a coroutine itself: sendMethodCall() takes its parameters by value and keeps them in its
    // frame, so the caller's references need to last only for this call.
    return detail::sendMethodCall(messenger, channel, name, args);
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler)
{
    if (!m_messenger)
        return;
    m_hasHandler = bool(handler);
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    // Copied so that the callback can log the name without reading the channel object.
    const QString name = m_name;
    m_messenger->setMessageHandler(
        m_name, [handler = std::move(handler), name](const QByteArray &message, const BinaryMessenger::Reply &reply) {
            MethodCall call;
            try {
                call = StandardMethodCodec::decodeMethodCall(message);
            } catch (const CodecError &e) {
                qCWarning(lcChannels) << "malformed method call on" << name << ":" << e.what();
                reply(StandardMethodCodec::encodeErrorEnvelope(
                    {QStringLiteral("BAD_MESSAGE"), QString::fromUtf8(e.what()), {}}));
                return;
            }
            handler(call, MethodResult(reply));
        });
}

} // namespace palvenor::channels
