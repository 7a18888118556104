// A scripted native side for the engine service: answers "connect" and
// "disconnect" on the method channel and sends events on the event channel,
// over the real in-process channels.
#pragma once

#include "channels/event_channel.h"
#include "channels/method_channel.h"

#include <QList>
#include <QVariantMap>

#include <functional>
#include <optional>

// Records each method call, replies through the test's answer function or with plain success, and
// pushes events into the sink that a listener opened. The constructor registers the object on both
// channels, but events have somewhere to go only between onListen and onCancel, so the service
// must be initialized before a test sends any.
class FakeNativeSide : public palvenor::channels::StreamHandler
{
public:
    struct Call
    {
        QString method;
        QVariantMap arguments;
    };

    explicit FakeNativeSide(palvenor::channels::BinaryMessenger *nativeSide)
        : m_method(QStringLiteral("com.palvenor.corvane/method"), nativeSide),
          m_events(QStringLiteral("com.palvenor.corvane/events"), nativeSide)
    {
        m_events.setStreamHandler(this);
        m_method.setMethodCallHandler(
            [this](const palvenor::channels::MethodCall &call, const palvenor::channels::MethodResult &result) {
                // Recorded before the reply, so that answer finds the current call at the end of
                // the list.
                calls.append({call.method, call.arguments.toMap()});
                if (answer)
                    answer(calls.last(), result);
                else
                    result.success(true);
            });
    }

    std::optional<palvenor::channels::ChannelError> onListen(const QVariant &,
                                                             const palvenor::channels::EventSink &events) override
    {
        sink = events;
        ++listens;
        return std::nullopt;
    }
    std::optional<palvenor::channels::ChannelError> onCancel(const QVariant &) override
    {
        sink = {};
        return std::nullopt;
    }

    void sendStatus(const QString &status)
    {
        sink.success(
            QVariantMap{{QStringLiteral("type"), QStringLiteral("statusChanged")}, {QStringLiteral("status"), status}});
    }

    QList<Call> calls;
    // It may keep the result and reply later, which leaves the caller waiting.
    std::function<void(const Call &, const palvenor::channels::MethodResult &)> answer;
    palvenor::channels::EventSink sink;
    // Not lowered by onCancel, so tests compare it with an earlier reading.
    int listens = 0;

private:
    // Declared after the members their handlers use, so the channels are destroyed first.
    palvenor::channels::MethodChannel m_method;
    palvenor::channels::EventChannel m_events;
};
