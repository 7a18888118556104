#pragma once

#include "channels/binary_messenger.h"
#include "channels/channel_error.h"
#include "channels/channels_export.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace palvenor::channels {

// A decoded method call as the handling side sees it.
struct MethodCall
{
    QString method;
    QVariant arguments;
};

// The handling side's answer to one method call. Copies share one answer:
// the first of success, error or notImplemented is sent, later ones are
// ignored. The answer is queued like every delivery.
class PALVENOR_CHANNELS_EXPORT MethodResult
{
public:
    explicit MethodResult(BinaryMessenger::Reply reply);

    void success(const QVariant &result = {}) const;
    void error(const QString &code, const QString &message, const QVariant &details = {}) const;
    void notImplemented() const;

    bool answered() const;

private:
    struct State;
    bool claim() const;
    std::shared_ptr<State> m_state;
};

// A named method channel on one end of a messenger. The calling side uses
// invokeMethod; the handling side sets a method-call handler.
class PALVENOR_CHANNELS_EXPORT MethodChannel : public QObject
{
    Q_OBJECT
public:
    using MethodCallHandler = std::function<void(const MethodCall &call, const MethodResult &result)>;

    MethodChannel(QString name, BinaryMessenger *messenger, QObject *parent = nullptr);
    ~MethodChannel() override;

    const QString &name() const { return m_name; }

    // Calls the method on the other side. Resolves to its result; throws
    // PlatformException for an error reply, MissingPluginException when
    // nothing handles it, CodecError when the arguments cannot be encoded.
    QCoro::Task<QVariant> invokeMethod(const QString &method, const QVariant &arguments = {});

    // Handles calls that arrive on this end; an empty handler removes it.
    void setMethodCallHandler(MethodCallHandler handler);

private:
    QString m_name;
    QPointer<BinaryMessenger> m_messenger;
    bool m_hasHandler = false;
};

namespace detail {
// Sends one method call and resumes the awaiting coroutine directly in the
// turn in which the reply is delivered (no extra queued hop, so a reply
// keeps its place in the delivery order relative to later events).
// Call it with named values, not braced temporaries: GCC 12 destroys
// aggregate temporaries passed to a coroutine twice.
PALVENOR_CHANNELS_EXPORT QCoro::Task<QVariant> sendMethodCall(QPointer<BinaryMessenger> messenger, QString channel,
                                                              QString method, QVariant arguments);
} // namespace detail

} // namespace palvenor::channels
